#pragma once

#include <string_view>

// How the study's rules part a name into words, the way a person reads it: a
// folder's name or a file's stem is parted at '_', and each part that is not
// a BIDS entity again at '-', '.' and spaces. So "rest-closed_run1" holds
// rest, closed and run1; "sub-01_task-faces" holds sub-01 and task-faces;
// "P03_scan1" holds P03 and scan1.

// Whether text is a BIDS entity: a key that BIDS defines, a '-' and a value
// of letters and digits (task-faces, ses-baseline, run-01). Another
// "word-word" (rest-closed, a-b) is two words.
bool isBidsEntity(std::string_view text);

// Whether c parts two words of a name.
inline bool isWordSeparator(char c) {
    return c == '_' || c == '-' || c == '.' || c == ' ';
}

// Calls visit(word, entity) with each word of name, in order, and whether it
// is an entity; empty words (of "a__b") are none. Within a part, a BIDS key
// and the word after its '-' are one entity: sub-01-bold holds sub-01 and
// bold.
template <typename Visit> void forEachWordAndKindOf(std::string_view name, Visit visit) {
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('_', start);
        end = end == std::string_view::npos ? name.size() : end;
        const std::string_view part = name.substr(start, end - start);
        for (std::size_t i = 0; i < part.size();) {
            if (isWordSeparator(part[i])) {
                ++i;
                continue;
            }
            std::size_t j = i; // the word is [i, j)
            while (j < part.size() && !isWordSeparator(part[j])) {
                ++j;
            }
            if (j < part.size() && part[j] == '-') {
                std::size_t k = j + 1; // the word after the '-' is [j + 1, k)
                while (k < part.size() && !isWordSeparator(part[k])) {
                    ++k;
                }
                if (k > j + 1 && isBidsEntity(part.substr(i, k - i))) {
                    visit(part.substr(i, k - i), true);
                    i = k;
                    continue;
                }
            }
            visit(part.substr(i, j - i), false);
            i = j;
        }
        start = end + 1;
    }
}

// The same, the words alone.
template <typename Visit> void forEachWordOf(std::string_view name, Visit visit) {
    forEachWordAndKindOf(name, [&visit](std::string_view word, bool) { visit(word); });
}
