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

// Calls visit(word) with each word of name, in order; empty words (of "a__b")
// are none.
template <typename Visit> void forEachWordOf(std::string_view name, Visit visit) {
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('_', start);
        end = end == std::string_view::npos ? name.size() : end;
        const std::string_view part = name.substr(start, end - start);
        if (isBidsEntity(part)) {
            visit(part);
        } else {
            for (std::size_t from = 0, to = 0; to <= part.size(); ++to) {
                if (to == part.size() || isWordSeparator(part[to])) {
                    if (to > from) {
                        visit(part.substr(from, to - from));
                    }
                    from = to + 1;
                }
            }
        }
        start = end + 1;
    }
}
