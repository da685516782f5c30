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

namespace name_words_detail {

// Whether a word is "run" in any case: with a number after it ("Run 1",
// "run_01") it is one run label.
inline bool isRunWord(std::string_view word) {
    const auto lower = [](char c) { return static_cast<char>(c | 0x20); };
    return word.size() == 3 && lower(word[0]) == 'r' && lower(word[1]) == 'u' &&
           lower(word[2]) == 'n';
}

inline bool isNumber(std::string_view word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace name_words_detail

// Calls visit(word, entity) with each word of name, in order, and whether it
// is an entity; empty words (of "a__b") are none. Within a part, a BIDS key
// and the word after its '-' are one entity: sub-01-bold holds sub-01 and
// bold. "run" and a number after one '_', '.' or space are one word, a run
// label as run1 is: "faces Run 1" holds faces and Run 1.
template <typename Visit> void forEachWordAndKindOf(std::string_view name, Visit visit) {
    std::string_view run; // a "run" not visited yet: a number may follow it
    const auto emit = [&](std::string_view word, bool entity) {
        if (!run.empty()) {
            const bool joins = !entity && name_words_detail::isNumber(word) &&
                               word.data() == run.data() + run.size() + 1;
            if (joins) {
                visit(std::string_view(run.data(), run.size() + 1 + word.size()), false);
                run = {};
                return;
            }
            visit(run, false);
            run = {};
        }
        if (!entity && name_words_detail::isRunWord(word)) {
            run = word;
            return;
        }
        visit(word, entity);
    };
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
                    emit(part.substr(i, k - i), true);
                    i = k;
                    continue;
                }
            }
            emit(part.substr(i, j - i), false);
            i = j;
        }
        start = end + 1;
    }
    if (!run.empty()) {
        visit(run, false);
    }
}

// The same, the words alone.
template <typename Visit> void forEachWordOf(std::string_view name, Visit visit) {
    forEachWordAndKindOf(name, [&visit](std::string_view word, bool) { visit(word); });
}
