/*
 * Builds the text of two notes and returns it for the caller to say; the two functions share no
 * state.
 */
#include "prtvtc_list/protocols/condition_notes.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/words_in_a_row.h"

#include <map>

std::string conditionsAlikeNote(const std::vector<std::string> &conditions) {
    // Keyed by the folded name, with the spellings kept as given: Famous, famous and house make
    // one entry of two and one of one. Names must be distinct, since a repeated one would count as
    // alike.
    std::map<std::string, std::vector<std::string>> byFolded;
    for (const std::string &condition : conditions) {
        byFolded[foldedAscii(condition)].push_back(condition);
    }
    std::vector<std::string> groups;
    for (const auto &[folded, alike] : byFolded) {
        if (alike.size() > 1) {
            groups.push_back(wordsInARow(alike));
        }
    }
    if (groups.empty()) {
        return {};
    }
    return "the conditions " + wordsInARow(groups, "; ") +
           " differ only in the case of their letters: each is a condition of its own in every "
           "PRT file; if they are one, write them alike";
}

std::string oneConditionNote(const std::string &column, const std::string &condition,
                             const std::string &file, const std::vector<std::string> &candidates) {
    const std::string said =
        file + " has no " + column + " column, so its PRT file holds one condition, " + condition;
    if (candidates.empty()) {
        return said + "; no other column looks like one that names conditions";
    }
    // A sole candidate is named outright, while two or more leave COLUMN for the user to fill in.
    // front() relies on the return above for an empty list.
    const std::string option =
        "--condition " + (candidates.size() == 1 ? candidates.front() : std::string("COLUMN"));
    return said + "; columns that could name them instead: " + wordsInARow(candidates, ", ") +
           " (" + option + ", with --replace to replace the PRT files written now)";
}
