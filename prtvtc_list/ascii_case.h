#pragma once

#include <cstring>
#include <string>
#include <string_view>

// The list tool compares names without regard to the case of ASCII letters
// only: the case of other letters depends on a locale, and a file system may
// see it otherwise.

template <typename Char> Char foldedLetter(Char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

inline std::string foldedAscii(std::string_view text) {
    std::string folded(text);
    for (char &c : folded) {
        c = foldedLetter(c);
    }
    return folded;
}

// True when text ends in suffix, which is in lower case, in any case.
template <typename Char>
bool endsWithFolded(const std::basic_string<Char> &text, const char *suffix) {
    const std::size_t length = std::strlen(suffix);
    if (text.size() < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (foldedLetter(text[text.size() - length + i]) != static_cast<Char>(suffix[i])) {
            return false;
        }
    }
    return true;
}
