#pragma once

// The flags of a conversion from UTF-16 into a Windows code page, chosen so
// that no character ever becomes a similar one of that code page (a best
// fit would name another file). Windows refuses WC_NO_BEST_FIT_CHARS, and
// fails the conversion, for the code pages that take no flags and for UTF-8
// and GB18030, which take WC_ERR_INVALID_CHARS alone; UTF-7 and UTF-8 also
// refuse to tell whether a default character was used. Plain numbers, so
// that every target's tests can pin them.
struct WideToCodePageFlags {
    unsigned long flags;
    bool tellsUsedDefault; // whether to ask if a default character was used
};

constexpr unsigned long kNoBestFitChars = 0x400;   // WC_NO_BEST_FIT_CHARS
constexpr unsigned long kErrorInvalidChars = 0x80; // WC_ERR_INVALID_CHARS

WideToCodePageFlags wideToCodePageFlags(unsigned codePage);
