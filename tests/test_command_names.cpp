// What the list tool says of a command, an option or words it does not know.
#include "prtvtc_list/command_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A suggestion depends on the edit distance and on how long the word is: two steps are near enough
// for the four letters of "mqqe", but not for the three of "chk", which lacks two letters of
// "check". A word near no command gets the whole list of commands instead.
TEST(Commands, SlipsOfTheFingersAreNamed) {
    struct Row {
        const char *word;
        const char *message;
    };
    const Row rows[] = {
        {"mkae", "'mkae' is not a prtvtc-list command; did you mean 'make'?"},
        {"chekc", "'chekc' is not a prtvtc-list command; did you mean 'check'?"},
        {"chk", "'chk' is not a prtvtc-list command, nor a file or folder; the commands are "
                "check, make, protocols, report and help"},
        {"mak", "'mak' is not a prtvtc-list command; did you mean 'make'?"},
        {"mqqe", "'mqqe' is not a prtvtc-list command; did you mean 'make'?"},
        {"mqq", "'mqq' is not a prtvtc-list command, nor a file or folder; the commands are "
                "check, make, protocols, report and help"},
        {"hlep", "'hlep' is not a prtvtc-list command; did you mean 'help'?"},
        {"protocol", "'protocol' is not a prtvtc-list command; did you mean 'protocols'?"},
        {"frobnicate", "'frobnicate' is not a prtvtc-list command, nor a file or folder; the "
                       "commands are check, make, protocols, report and help"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(unknownCommandMessage(row.word), row.message);
    }
    // Two neighbouring letters swapped count as one step; as two replacements they would make 2.
    EXPECT_EQ(editDistance("mkae", "make"), 1U);
    EXPECT_EQ(editDistance("", "make"), 4U);
    // After the common "che", q and u are replaced by c and k and the last e is dropped: three
    // steps.
    EXPECT_EQ(editDistance("cheque", "check"), 3U);
    EXPECT_TRUE(isCommandName("make"));
    // Command names are matched with their case.
    EXPECT_FALSE(isCommandName("Make"));
}

// A near miss is answered with the one option meant, any other word with all the options handed
// in. A value after an equals sign is left out of the message, so "--split_by=subject" is reported
// as '--split_by' and still finds '--split-by'.
TEST(Commands, AMisspeltOptionIsNamedWithTheOneMeant) {
    const std::vector<std::string> options = {"--help", "--output", "--split-by", "--verbose"};
    struct Row {
        const char *word;
        const char *message;
    };
    const Row rows[] = {
        {"--splitby", "'--splitby' is not an option of make; did you mean '--split-by'?"},
        {"--split_by=subject", "'--split_by' is not an option of make; did you mean "
                               "'--split-by'?"},
        {"--ouptut", "'--ouptut' is not an option of make; did you mean '--output'?"},
        {"--verbos", "'--verbos' is not an option of make; did you mean '--verbose'?"},
        {"--frobnicate", "'--frobnicate' is not an option of make; its options are --help, "
                         "--output, --split-by and --verbose (prtvtc-list help make tells what "
                         "each does)"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(unknownOptionMessage(row.word, "make", options), row.message);
    }
    // For the program itself the closing hint is "prtvtc-list --help", not "prtvtc-list help" and
    // a command's name. Two options are joined by "and" without a comma.
    EXPECT_EQ(unknownOptionMessage("--x", "prtvtc-list", {"--help", "--version"}),
              "'--x' is not an option of prtvtc-list; its options are --help and --version "
              "(prtvtc-list --help tells what each does)");
}

TEST(Commands, WordsAfterAPathAreTakenForAPathWithASpace) {
    struct Row {
        // The whole command line after the program's name, with the command first.
        std::vector<std::string> arguments;
        // The words left over from arguments, in the same order.
        std::vector<std::string> unexpected;
        const char *message; // "" for CLI11's own
    };
    // The suggested path joins the word before the leftovers to them with spaces: "My" was taken
    // as the path, so "Study" and "list.txt" follow it inside the quotes. That word may also be an
    // option's value, as "my" is after --output. The message is empty when an option stands before
    // the leftover word, when the leftover is itself an option, when another argument parts the
    // leftovers, or when there are none.
    const Row rows[] = {
        {{"make", "C:\\Studies\\Mein", "K\u00f6ln"},
         {"K\u00f6ln"},
         "'K\u00f6ln' was not expected: a path with a space goes in double quotes: "
         "\"C:\\Studies\\Mein K\u00f6ln\""},
        {{"check", "My", "Study", "list.txt"},
         {"Study", "list.txt"},
         "'Study list.txt' were not expected: a path with a space goes in double quotes: \"My "
         "Study list.txt\""},
        {{"make", "a", "--output", "my", "list.txt"},
         {"list.txt"},
         "'list.txt' was not expected: a path with a space goes in double quotes: \"my "
         "list.txt\""},
        // The same word twice: the words left over are the last.
        {{"make", "x", "x"},
         {"x"},
         "'x' was not expected: a path with a space goes in double "
         "quotes: \"x x\""},
        // Not after a path, or not words of one.
        {{"make", "a", "--absolute", "b"}, {"b"}, ""},
        {{"make", "a", "--no-such-option"}, {"--no-such-option"}, ""},
        {{"make", "a", "b", "--verbose", "c"}, {"b", "c"}, ""},
        {{"make", "a"}, {}, ""},
    };
    for (const Row &row : rows) {
        // The last argument labels a failure, so a row needs at least one: back() on an empty
        // vector is undefined.
        EXPECT_EQ(unexpectedWordsMessage(row.arguments, row.unexpected), row.message)
            << row.arguments.back();
    }
}

} // namespace
