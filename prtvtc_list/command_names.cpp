/*
 * Recognises command words and builds the messages for words that do not fit.
 * unknownCommandMessage measures a word against the table of commands with editDistance and
 * suggests the nearest when it is close enough, else lists the commands. unexpectedWordsMessage
 * rebuilds a path that was split at its spaces, or returns an empty string when the words do not
 * look like one.
 */
#include "prtvtc_list/command_names.h"

#include "prtvtc_list/words_in_a_row.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr const char *kCommands[] = {"check", "make", "protocols", "report", "help"};

} // namespace

bool isCommandName(const std::string &word) {
    return std::find(std::begin(kCommands), std::end(kCommands), word) != std::end(kCommands);
}

// Fills the table row by row: current[j] is the cost of turning the first i bytes of a into the
// first j bytes of b.
std::size_t editDistance(const std::string &a, const std::string &b) {
    // Rows of the table of distances between prefixes, three kept for the swaps.
    std::vector<std::size_t> before(b.size() + 1);
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
            // Two neighbours swapped cost one edit, counted from two rows up and two columns back:
            // "mkae" to "make" gives 1, where substitutions alone give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // Afterwards before holds the last row and previous the one just filled, which is why the
        // result is read from previous; current keeps old values that the next round overwrites.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

std::string unknownCommandMessage(const std::string &word) {
    const char *nearest = nullptr;
    std::size_t distance = 0;
    for (const char *command : kCommands) {
        const std::size_t d = editDistance(word, command);
        // On a tie the command listed earlier stays.
        if (nearest == nullptr || d < distance) {
            nearest = command;
            distance = d;
        }
    }
    std::string message = "'" + word + "' is not a prtvtc-list command";
    // Two slips in a word of four letters or more; one in a shorter word.
    if (distance <= (word.size() >= 4 ? 2U : 1U)) {
        return message + "; did you mean '" + nearest + "'?";
    }
    return message + ", nor a file or folder; the commands are " +
           wordsInARow({std::begin(kCommands), std::end(kCommands)});
}

std::string unexpectedWordsMessage(const std::vector<std::string> &arguments,
                                   const std::vector<std::string> &unexpected) {
    // The words stand together, after the path they were meant to end.
    const auto first =
        std::find_end(arguments.begin(), arguments.end(), unexpected.begin(), unexpected.end());
    const auto isOption = [](const std::string &word) { return word.empty() || word[0] == '-'; };
    // The test against begin() has to come before *(first - 1) is read, as there must be a word in
    // front to join the others to. An option in front or among the words means they are no split
    // path.
    if (unexpected.empty() || first == arguments.end() || first == arguments.begin() ||
        isOption(*(first - 1)) || std::any_of(unexpected.begin(), unexpected.end(), isOption)) {
        return {};
    }
    std::string words;
    for (const std::string &word : unexpected) {
        words += (words.empty() ? "" : " ") + word;
    }
    return "'" + words + "' " + (unexpected.size() == 1 ? "was" : "were") +
           " not expected: a path with a space goes in double quotes: \"" + *(first - 1) + " " +
           words + "\"";
}
