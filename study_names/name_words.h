#pragma once

#include <cstddef>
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

// The length of the date that name begins with (2023-05-01, 2023_05_01,
// 2023.05.01 or 20230501), alone or before a separator and more
// (2023-05-01_1430); 0 where it begins with none. A date is one word.
std::size_t dateLengthAt(std::string_view name);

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
// label as run1 is: "faces Run 1" holds faces and Run 1; and so is a date:
// "2023-01-20_pre" holds 2023-01-20 and pre.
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
    for (std::size_t i = 0; i < name.size();) {
        if (isWordSeparator(name[i])) {
            ++i;
            continue;
        }
        if (const std::size_t date = dateLengthAt(name.substr(i)); date != 0) {
            if (!run.empty()) {
                visit(run, false); // a date is no run's number
                run = {};
            }
            visit(name.substr(i, date), false);
            i += date;
            continue;
        }
        std::size_t j = i; // the word is [i, j)
        while (j < name.size() && !isWordSeparator(name[j])) {
            ++j;
        }
        if (j < name.size() && name[j] == '-') {
            std::size_t k = j + 1; // the word after the '-' is [j + 1, k)
            while (k < name.size() && !isWordSeparator(name[k])) {
                ++k;
            }
            if (k > j + 1 && isBidsEntity(name.substr(i, k - i))) {
                emit(name.substr(i, k - i), true);
                i = k;
                continue;
            }
        }
        emit(name.substr(i, j - i), false);
        i = j;
    }
    if (!run.empty()) {
        visit(run, false);
    }
}

// The same, the words alone.
template <typename Visit> void forEachWordOf(std::string_view name, Visit visit) {
    forEachWordAndKindOf(name, [&visit](std::string_view word, bool) { visit(word); });
}
