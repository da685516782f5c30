/*
 * Chooses by code page number alone, without calling Windows, which conversion flags to pass and
 * whether the used-default output may be requested.
 */
#include "host_interface/code_page_flags.h"

WideToCodePageFlags wideToCodePageFlags(unsigned codePage) {
    constexpr unsigned kUtf7 = 65000;
    constexpr unsigned kUtf8 = 65001;
    constexpr unsigned kGb18030 = 54936;
    constexpr unsigned kSymbol = 42;
    switch (codePage) {
    case kUtf8:
        return {kErrorInvalidChars, false};
    case kGb18030:
        return {kErrorInvalidChars, true};
    case kUtf7:
        return {0, false};
    case kSymbol:
    case 50220: // ISO-2022 Japanese and Korean, and ISCII
    case 50221:
    case 50222:
    case 50225:
    case 50227:
    case 50229:
        return {0, true};
    // Ordinary code pages such as 1252 end here, with best fit turned off and the default
    // character reported.
    default:
        // ISCII: 57002 to 57011
        return codePage >= 57002 && codePage <= 57011 ? WideToCodePageFlags{0, true}
                                                      : WideToCodePageFlags{kNoBestFitChars, true};
    }
}
