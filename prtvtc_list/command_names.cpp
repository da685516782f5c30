/*
 * Builds the messages for a command line that makes no sense: an unknown command, an unknown
 * option, or a path the shell split at its spaces. The first two look for a near name through
 * nearestOf, which measures with editDistance, and list the choices when nothing is near. The
 * split path is pieced together again and shown in quotes.
 */
#include "prtvtc_list/command_names.h"

#include "prtvtc_list/words_in_a_row.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr const char *kCommands[] = {"check", "make", "protocols", "report", "help"};

} // namespace

// Compares exactly, so "Make" is no command; unknownCommandMessage then suggests make, one
// substitution away.
bool isCommandName(const std::string &word) {
    return std::find(std::begin(kCommands), std::end(kCommands), word) != std::end(kCommands);
}

// Works on bytes, so a letter of two bytes in UTF-8 can count twice. For mkae and make, the swap
// at i = 3, j = 3 takes before[1] + 1 = 1, where substitutions alone would give 2.
std::size_t editDistance(const std::string &a, const std::string &b) {
    // Rows of the table of distances between prefixes, three kept for the swaps.
    std::vector<std::size_t> before(b.size() + 1);
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    // Row 0: an empty prefix of a needs j insertions to become the first j bytes of b.
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // Moves the rows down by one without copying. The finished row ends up in previous, which
        // is why the result is read there, and current gets the oldest row, which the next pass
        // overwrites completely.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

namespace {

// The name nearest to word when it is near enough to be a slip of the
// fingers (two slips in a word of four letters or more, one in a shorter
// word), else empty.
std::string nearestOf(const std::string &word, const std::vector<std::string> &names) {
    const std::string *nearest = nullptr;
    std::size_t distance = 0;
    for (const std::string &name : names) {
        const std::size_t d = editDistance(word, name);
        // The strict comparison keeps the earlier name on a tie, so the order of names decides.
        if (nearest == nullptr || d < distance) {
            nearest = &name;
            distance = d;
        }
    }
    return nearest != nullptr && distance <= (word.size() >= 4 ? 2U : 1U) ? *nearest
                                                                          : std::string();
}

} // namespace

std::string unknownCommandMessage(const std::string &word) {
    const std::vector<std::string> commands(std::begin(kCommands), std::end(kCommands));
    const std::string nearest = nearestOf(word, commands);
    std::string message = "'" + word + "' is not a prtvtc-list command";
    if (!nearest.empty()) {
        return message + "; did you mean '" + nearest + "'?";
    }
    return message + ", nor a file or folder; the commands are " + wordsInARow(commands);
}

std::string unknownOptionMessage(const std::string &word, const std::string &command,
                                 const std::vector<std::string> &options) {
    // Without an '=' find gives npos and substr keeps the whole word.
    const std::string typed = word.substr(0, word.find('='));
    const std::string nearest = nearestOf(typed, options);
    const std::string message = "'" + typed + "' is not an option of " + command;
    if (!nearest.empty()) {
        return message + "; did you mean '" + nearest + "'?";
    }
    const std::string help =
        command == "prtvtc-list" ? "prtvtc-list --help" : "prtvtc-list help " + command;
    return message + "; its options are " + wordsInARow(options, " and ") + " (" + help +
           " tells what each does)";
}

std::string unexpectedWordsMessage(const std::vector<std::string> &arguments,
                                   const std::vector<std::string> &unexpected) {
    // The words stand together, after the path they were meant to end.
    const auto first =
        std::find_end(arguments.begin(), arguments.end(), unexpected.begin(), unexpected.end());
    // An empty word counts as an option, which also keeps word[0] from being read where there is
    // no letter.
    const auto isOption = [](const std::string &word) { return word.empty() || word[0] == '-'; };
    // The order matters: first - 1 may be read only once first is known to lie past the beginning.
    // Words that do not stand together in arguments are not found and give no message.
    if (unexpected.empty() || first == arguments.end() || first == arguments.begin() ||
        isOption(*(first - 1)) || std::any_of(unexpected.begin(), unexpected.end(), isOption)) {
        return {};
    }
    std::vector<std::string> path{*(first - 1)};
    path.insert(path.end(), unexpected.begin(), unexpected.end());
    return unquotedPathMessage(path);
}

// words must not be empty, as front() is read. The pieces are joined with single spaces, however
// many the shell dropped.
std::string unquotedPathMessage(const std::vector<std::string> &words) {
    std::string after;
    for (std::size_t i = 1; i < words.size(); ++i) {
        after += (i == 1 ? "" : " ") + words[i];
    }
    return "'" + after + "' " + (words.size() == 2 ? "was" : "were") +
           " not expected: a path with a space goes in double quotes: \"" + words.front() + " " +
           after + "\"";
}
