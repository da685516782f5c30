/*
 * Recognises two shapes in a name: a BIDS entity (key-value) and a date at its start. An entity
 * needs a key from a fixed list, matched without regard to ASCII case, and a value of ASCII
 * letters and digits. The functions keep no state and work on the view they are given.
 */
#include "study_names/name_words.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether key, folded, is one of the keys of the entities that BIDS
// defines: a "word-word" of another key is no entity but two words of a lab's
// name. Every name's every word asks, so the keys are told apart by their
// first letter first.
bool isBidsKeyFolded(std::string_view key) {
    const auto any = [key](std::initializer_list<std::string_view> keys) {
        return std::any_of(keys.begin(), keys.end(),
                           [key](std::string_view candidate) { return candidate == key; });
    };
    // Reads key[0], so key must not be empty; isBidsKey sees to that and to the lower case.
    switch (key[0]) {
    case 'a':
        return any({"acq", "atlas"});
    case 'c':
        return any({"ce", "chunk", "cohort"});
    case 'd':
        return any({"den", "desc", "dir"});
    case 'e':
        return key == "echo";
    case 'f':
        return any({"flip", "from"});
    case 'h':
        return key == "hemi";
    case 'i':
        return key == "inv";
    case 'l':
        return key == "label";
    case 'm':
        return any({"mod", "mode", "model", "mt"});
    case 'n':
        return key == "nuc";
    case 'p':
        return any({"part", "proc"});
    case 'r':
        return any({"rec", "recording", "res", "roi", "run"});
    case 's':
        return any({"sample", "seg", "ses", "space", "split", "stain", "sub", "subset"});
    case 't':
        return any({"task", "to", "tracer", "tracksys", "trc"});
    case 'v':
        return key == "voi";
    default:
        return false;
    }
}

bool isBidsKey(std::string_view key) {
    // Size of the buffer below, and checked before it is filled. A longer key added to the list
    // needs a larger number here, or it is never found.
    constexpr std::size_t kLongestKey = 9; // recording
    if (key.empty() || key.size() > kLongestKey) {
        return false;
    }
    char lower[kLongestKey] = {};
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return isBidsKeyFolded(std::string_view(lower, key.size()));
}

} // namespace

bool isBidsEntity(std::string_view text) {
    const std::size_t dash = text.find('-');
    // No '-', nothing before it or nothing after it: task, -01 and task- are no entities.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == text.size()) {
        return false;
    }
    const std::string_view value = text.substr(dash + 1);
    return isBidsKey(text.substr(0, dash)) &&
           std::all_of(value.begin(), value.end(), isLetterOrDigit) &&
           std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(dash),
                       isLetterOrDigit);
}

// Gives the length of a date that starts the name, 8 for 20240131 and 10 for 2024-01-31, or 0 for
// none.
std::size_t dateLengthAt(std::string_view name) {
    const auto digitsAt = [&name](std::size_t at, std::size_t count, int &number) {
        // Tested before any character is read, so a name that ends too soon is simply no date.
        if (at + count > name.size()) {
            return false;
        }
        number = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (name[i] < '0' || name[i] > '9') {
                return false;
            }
            number = number * 10 + (name[i] - '0');
        }
        return true;
    };
    int year = 0;
    int month = 0;
    int day = 0;
    if (!digitsAt(0, 4, year) || year < 1900 || year > 2099) {
        return 0;
    }
    std::size_t at = 4;
    // '\0' stands for a date written without separators; at then stays at 4 for the month.
    const char separator =
        at < name.size() && std::string_view("-_.").find(name[at]) != std::string_view::npos
            ? name[at]
            : '\0';
    at += separator != '\0' ? 1 : 0;
    if (!digitsAt(at, 2, month) || month < 1 || month > 12) {
        return 0;
    }
    at += 2;
    // The second separator must be the first one again, so 2024-01_31 and 2024-0131 are refused.
    if (separator != '\0') {
        if (at >= name.size() || name[at] != separator) {
            return 0;
        }
        ++at;
    }
    if (!digitsAt(at, 2, day) || day < 1 || day > 31) {
        return 0;
    }
    at += 2;
    // The end is tested first, so name[at] is never read past it. A further digit, as in
    // 202401315, makes the whole run of digits no date.
    return at == name.size() || isWordSeparator(name[at]) ? at : 0;
}
