/*
 * Splits a name into the kind and value of its label, and builds from them strings that can be
 * compared with ==. The splitting is done in labelPartsOfWord on views; labelOf then folds copies
 * of the two parts. The comparable forms start with L, K or T, so that a label, a kind and plain
 * text never equal each other.
 */
#include "study_names/name_label.h"

#include "study_names/name_words.h"
#include "study_names/unicode_fold.h"

#include <algorithm>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// False for empty text, where all_of alone is true: value.size() - 1 below must not wrap.
template <typename Test> bool allOf(std::string_view text, Test test) {
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

std::string foldedText(std::string_view text) {
    return foldedName(text);
}

// A run numbered by a letter, as some labs write them: runA, RunB (runs is
// no run).
bool isLetteredRun(std::string_view name) {
    if (name.size() != 4) {
        return false;
    }
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    const char letter = lower(name[3]);
    return lower(name[0]) == 'r' && lower(name[1]) == 'u' && lower(name[2]) == 'n' &&
           letter >= 'a' && letter <= 'z' && letter != 's';
}

} // namespace

bool labelPartsOf(std::string_view name, std::string_view &kind, std::string_view &value) {
    return labelPartsOfWord(name, isBidsEntity(name), kind, value);
}

// The entity test goes first, as an entity's value may be letters (ses-pre). Subject_03 takes the
// last branch: its digits start at 8, and Subject_ loses its '_'. When false is returned, kind and
// value are left as they were.
bool labelPartsOfWord(std::string_view name, bool entity, std::string_view &kind,
                      std::string_view &value) {
    if (entity) {
        const std::size_t dash = name.find('-');
        kind = name.substr(0, dash);
        value = name.substr(dash + 1);
    } else if (isLetteredRun(name)) {
        kind = name.substr(0, 3);
        value = name.substr(3);
    } else {
        std::size_t digits = name.size();
        while (digits > 0 && isDigit(name[digits - 1])) {
            --digits;
        }
        if (digits == name.size()) {
            return false; // prt, vtc, protocols, bold: no label
        }
        value = name.substr(digits);
        kind = name.substr(0, digits);
        while (!kind.empty() &&
               std::string_view("-_. ").find(kind.back()) != std::string_view::npos) {
            kind.remove_suffix(1);
        }
    }
    if (allOf(value, isDigit)) {
        // Leaves at least one digit: 007 becomes 7, and 000 becomes 0, as npos is cut to size - 1
        // = 2.
        value.remove_prefix(std::min(value.find_first_not_of('0'), value.size() - 1));
    }
    return true;
}

bool labelOf(std::string_view name, NameLabel &label) {
    std::string_view kind;
    std::string_view value;
    if (!labelPartsOf(name, kind, value)) {
        return false;
    }
    label.kind = foldedText(kind);
    label.value = foldedText(value);
    return true;
}

std::string comparableName(std::string_view name) {
    NameLabel label;
    if (!labelOf(name, label)) {
        return comparableText(name);
    }
    // No name holds a NUL, so that kind and value cannot run into each other.
    return "L" + label.kind + '\0' + label.value;
}

std::string comparableKind(std::string_view name) {
    NameLabel label;
    // The K keeps the empty kind of 007 apart from the "" of a name without a label.
    return labelOf(name, label) ? "K" + label.kind : std::string();
}

std::string comparableText(std::string_view name) {
    return "T" + foldedText(name);
}
