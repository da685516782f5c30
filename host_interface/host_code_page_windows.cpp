/*
 * Converts between UTF-8 and the process's ANSI code page by way of UTF-16. Text the host is to
 * use goes through hostTextFromUtf8, which reports a character the code page lacks, while
 * hostTextForDisplay lets Windows substitute one. Where the ANSI code page is itself UTF-8,
 * hostTextFromUtf8 copies the bytes unchanged.
 */
#include "host_interface/host_code_page.h"

#include "host_interface/code_page_flags.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <vector>

static_assert(kNoBestFitChars == WC_NO_BEST_FIT_CHARS && kErrorInvalidChars == WC_ERR_INVALID_CHARS,
              "the flags are Windows' own");

namespace {

// Each byte of UTF-8 gives at most one UTF-16 code unit.
std::vector<wchar_t> wideFrom(UINT codePage, const char *text, std::size_t length) {
    // The extra unit keeps the buffer from being empty when the text is. A failed conversion
    // returns 0 units, so the caller gets an empty vector.
    std::vector<wchar_t> wide(length + 1);
    const int units = MultiByteToWideChar(codePage, 0, text, static_cast<int>(length), wide.data(),
                                          static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(units));
    return wide;
}

} // namespace

unsigned hostCodePage() {
    return GetACP();
}

bool hostCodePageHasLeadBytes() {
    CPINFO info{};
    // UTF-8 as the ANSI code page has a MaxCharSize of 4 and so counts as having no lead bytes.
    return GetCPInfo(CP_ACP, &info) != 0 && info.MaxCharSize == 2;
}

bool isHostLeadByte(unsigned char c) {
    return IsDBCSLeadByte(c) != 0;
}

HostText hostTextFromUtf8(const char *utf8, std::size_t length, char *out, std::size_t capacity,
                          std::size_t *written) {
    // Windows' conversion calls fail on a length of 0, so empty text must not reach them.
    if (length == 0 || GetACP() == CP_UTF8) {
        if (length >= capacity) {
            return HostText::TooLong;
        }
        std::memcpy(out, utf8, length);
        out[length] = '\0';
        if (written != nullptr) {
            *written = length;
        }
        return HostText::Converted;
    }
    wchar_t wide[1100];
    // As a byte gives at most one unit, the 1099 bytes let through here cannot overflow the 1100
    // units.
    if (length >= sizeof wide / sizeof wide[0]) {
        return HostText::TooLong;
    }
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8, static_cast<int>(length), wide,
                                          static_cast<int>(sizeof wide / sizeof wide[0]));
    const WideToCodePageFlags flags = wideToCodePageFlags(GetACP());
    BOOL usedDefault = FALSE;
    const int bytes =
        WideCharToMultiByte(CP_ACP, flags.flags, wide, units, out, static_cast<int>(capacity - 1),
                            nullptr, flags.tellsUsedDefault ? &usedDefault : nullptr);
    // Every failure other than a short buffer is reported as text the code page cannot hold.
    if (bytes == 0) {
        return GetLastError() == ERROR_INSUFFICIENT_BUFFER ? HostText::TooLong
                                                           : HostText::OutsideCodePage;
    }
    out[bytes] = '\0';
    if (written != nullptr) {
        *written = static_cast<std::size_t>(bytes);
    }
    // When the question was not asked, usedDefault is still FALSE. When it is set, out already
    // holds the text with the default character in it, so a caller must go by the result and not
    // by out.
    return usedDefault ? HostText::OutsideCodePage : HostText::Converted;
}

void toHostSeparators(char * /*path*/) {}

bool utf8FromHostText(const std::string &text, std::string &utf8) {
    const std::vector<wchar_t> wide = wideFrom(CP_ACP, text.data(), text.size());
    // Empty text also gives no units and is no failure; only text with bytes and no units is.
    if (wide.empty() != text.empty()) {
        return false;
    }
    const int units = static_cast<int>(wide.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    utf8.assign(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), bytes, nullptr, nullptr);
    return true;
}

std::string hostTextForDisplay(const std::string &utf8) {
    const std::vector<wchar_t> wide = wideFrom(CP_UTF8, utf8.data(), utf8.size());
    const int units = static_cast<int>(wide.size());
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), units, text.data(), bytes, nullptr, nullptr);
    return text;
}
