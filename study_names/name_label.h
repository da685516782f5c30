#pragma once

#include <string>
#include <string_view>

// The label a name carries: a folder's name (S01, sub-01, ses-2, Subject_03)
// or one piece of a file's name (run1, run-01). A BIDS entity "key-value"
// (name_words.h) is of kind key with that value (sub-01, ses-pre); run and
// one letter is the run of that letter (runA, RunB); another name
// that ends in digits is of the kind that the part before its digits names,
// without a '-', '_', '.' or space at its end (S01, ses2, Subject_03, and 007
// of no kind). A value of digits alone is compared as a number, so S1 is S01
// and run-1 is run-01; letters are compared without regard to case.
struct NameLabel {
    std::string kind;  // folded
    std::string value; // folded; digits without their leading zeros
    bool operator==(const NameLabel &other) const {
        return kind == other.kind && value == other.value;
    }
};

// False for a name that carries no label (prt, Mueller, S01_pre, bold).
bool labelOf(std::string_view name, NameLabel &label);

// The same, as views into name, neither folded: for readers of many names.
bool labelPartsOf(std::string_view name, std::string_view &kind, std::string_view &value);
// The same for a word whose being an entity (name_words.h) is known.
bool labelPartsOfWord(std::string_view name, bool entity, std::string_view &kind,
                      std::string_view &value);

// A name in a form that two names share exactly when they are the same: the
// label of a labelled name, the folded text of another. So S1 and S01 are one
// name, Mueller and MUELLER another.
std::string comparableName(std::string_view name);

// A labelled name's kind in a form that two names of one kind share (S01 and
// S02); "" for a name without a label.
std::string comparableKind(std::string_view name);

// A name compared as text alone, for names that a study writes in two ways
// that carry one label: where sub-1 and sub-001 both stand, they are two.
std::string comparableText(std::string_view name);
