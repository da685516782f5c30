// The list tool's small parts: its filters, its order, its commands, and the
// hints it gives on a mangled list.
#include "prtvtc_list/check/check_command.h"
#include "prtvtc_list/check/list_hints.h"
#include "prtvtc_list/command_names.h"
#include "prtvtc_list/first_steps.h"
#include "prtvtc_list/natural_order.h"
#include "prtvtc_list/path_filter.h"
#include "prtvtc_list/text_wrap.h"
#include "prtvtc_list/tool_platform.h"

#include "tests/support/list_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A list whose reading fails part-way is no list check can vouch for: exit 2,
// with what was read, wherever the failure comes.
TEST(CheckCommand, StopsWithStatus2WhenReadingFails) {
    const std::string three = "3\r\na.prt a.vtc\r\nb.prt b.vtc\r\nc.prt c.vtc\r\n";
    const std::string one = "1\r\na.prt a.vtc\r\n";
    struct Row {
        const std::string &list;
        std::size_t failAt;
        const char *complaint;
    };
    const Row rows[] = {
        {three, 0, "prtvtc-list: Not able to read the PRT-VTC file list. (list.txt)\n"},
        {three, three.find("b.prt"),
         "prtvtc-list: reading the list failed after 1 of 3 pairs (list.txt)\n"},
        {three, three.find("c.vtc") + 2,
         "prtvtc-list: reading the list failed after 2 of 3 pairs (list.txt)\n"},
        {three, three.size(),
         "prtvtc-list: reading the list failed after its 3 counted pairs (list.txt)\n"},
        {one, one.size(),
         "prtvtc-list: reading the list failed after its 1 counted pair (list.txt)\n"},
    };
    for (const Row &row : rows) {
        FailingByteSource source(row.list, row.failAt);
        CheckOptions options;
        options.list = "list.txt";
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = checkList(source, "/no/such/folder/list.txt", options);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << row.failAt;
        EXPECT_EQ(err, row.complaint) << row.failAt;
        EXPECT_EQ(out.find("ready"), std::string::npos) << "no account of a list half read";
    }
}

TEST(PathPatterns, MatchWithinAndAcrossFolders) {
    struct Row {
        const char *pattern;
        const char *path;
        bool matches;
    };
    const Row rows[] = {
        {"*_THPGLMF2c.vtc", "sub-01/func/run1_THPGLMF2c.vtc", true}, // no '/': the name alone
        {"*_THPGLMF2c.vtc", "sub-01/func/run1_THPGLMF2c_x.vtc", false},
        {"*_thpglmf2C.VTC", "run1_THPGLMF2c.vtc", true},
        {"old/**", "old/sub-01/run1.vtc", true},
        {"old/**", "sub-01/old/run1.vtc", false},
        {"**/old/**", "sub-01/old/run1.vtc", true},
        {"**/run1.vtc", "run1.vtc", true}, // "**/" is no folder too
        {"**/run1.vtc", "a/b/run1.vtc", true},
        {"sub-*/run?.vtc", "sub-01/run1.vtc", true},
        {"sub-*/run?.vtc", "sub-01/run10.vtc", false},
        {"sub-*/run?.vtc", "sub-01/x/run1.vtc", false},    // '*' stays within a folder
        {"sub-0?/*", "sub-0/a.vtc", false},                // '?' is one character,
        {"sub-01?run1/*.vtc", "sub-01/run1/a.vtc", false}, // never '/'
        {"sub-01?run1/*.vtc", "sub-01_run1/a.vtc", true},
        {"s*/*.vtc", "s/a.vtc", true},
        {"a/*", "a/", true},
        {"a/*", "a", false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(matchesPattern(row.pattern, row.path), row.matches)
            << row.pattern << " on " << row.path;
    }
}

TEST(PathPatterns, IncludeAndExcludeTogether) {
    PathFilter filter;
    EXPECT_TRUE(filter.takes("anything.vtc"));
    filter.exclude = {"old/**"};
    EXPECT_TRUE(filter.takes("new/run1.vtc"));
    EXPECT_FALSE(filter.takes("old/run1.vtc"));
    filter.include = {"*_b.vtc", "*_c.vtc"};
    EXPECT_TRUE(filter.takes("new/run1_c.vtc"));
    EXPECT_FALSE(filter.takes("new/run1_a.vtc"));
    EXPECT_FALSE(filter.takes("old/run1_b.vtc"));
}

TEST(NaturalOrder, NumbersAsNumbersFolderByFolder) {
    std::vector<std::string> paths = {"sub-10/run1.vtc", "sub-2/run10.vtc", "sub-2/run2.vtc",
                                      "sub-2/Run1.vtc",  "sub-2/run01.vtc", "sub-2_old/run1.vtc",
                                      "sub-2/a/run3.vtc"};
    std::vector<std::string> sorted = paths;
    sortNaturally(sorted);
    std::sort(paths.begin(), paths.end(), naturallyBefore);
    EXPECT_EQ(sorted, paths);
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "sub-2/a/run3.vtc", "sub-2/Run1.vtc", "sub-2/run01.vtc", "sub-2/run2.vtc",
                         "sub-2/run10.vtc", "sub-2_old/run1.vtc", "sub-10/run1.vtc"}));
    EXPECT_FALSE(naturallyBefore("run1", "run1"));
    // A run of digits sorts where a digit would among other characters.
    EXPECT_TRUE(naturallyBefore("a!", "a1"));
    EXPECT_TRUE(naturallyBefore("a1", "a_"));
    EXPECT_TRUE(naturallyBefore("a9", "a10"));
    EXPECT_TRUE(naturallyBefore("a/b", "a!b"));
    EXPECT_TRUE(naturallyBefore("a007", "a8"));
    EXPECT_TRUE(naturallyBefore("a0", "a00")); // equal numbers, then byte by byte
    EXPECT_TRUE(naturallyBefore("run", "run1"));
    EXPECT_FALSE(naturallyBefore("run1", "run"));
}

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
    EXPECT_EQ(editDistance("mkae", "make"), 1U);
    EXPECT_EQ(editDistance("", "make"), 4U);
    EXPECT_EQ(editDistance("cheque", "check"), 3U);
    EXPECT_TRUE(isCommandName("make"));
    EXPECT_FALSE(isCommandName("Make"));
}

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
    EXPECT_EQ(unknownOptionMessage("--x", "prtvtc-list", {"--help", "--version"}),
              "'--x' is not an option of prtvtc-list; its options are --help and --version "
              "(prtvtc-list --help tells what each does)");
}

TEST(Commands, WordsAfterAPathAreTakenForAPathWithASpace) {
    struct Row {
        std::vector<std::string> arguments;
        std::vector<std::string> unexpected;
        const char *message; // "" for CLI11's own
    };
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
        EXPECT_EQ(unexpectedWordsMessage(row.arguments, row.unexpected), row.message)
            << row.arguments.back();
    }
}

// Lines a console window 80 columns wide shows whole.
void expectFitsAConsole(const std::string &text) {
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); start < text.size();
         start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        EXPECT_LE(columnsOf(line), kConsoleWidth) << line;
        if (end == std::string::npos) {
            break;
        }
    }
}

TEST(Commands, OpenedAloneItSaysHowToUseIt) {
    for (const bool window : {true, false}) {
        const std::string text = introduction(window);
        for (const char *said :
             {"prtvtc-list make FOLDER", "prtvtc-list check LIST", "prtvtc-list protocols FOLDER",
              "prtvtc-list FOLDER", "A path with a space goes in double quotes"}) {
            EXPECT_NE(text.find(said), std::string::npos) << said;
        }
        // A drop is what a window of its own is for; at a prompt there is none.
        for (const char *said : {"Drop a study folder onto this program", "Drop a list onto it"}) {
            EXPECT_EQ(text.find(said) != std::string::npos, window) << said;
        }
        expectFitsAConsole(text);
    }
}

TEST(Commands, ADropSaysWhatToDropAndWhatComesNext) {
    struct Row {
        const char *name;
        const char *kind; // nullptr: it may be a list
    };
    const Row rows[] = {
        {"run1.prt", "a PRT file"},
        {"RUN1.PRT", "a PRT file"},
        {"run5.prt.txt", "a PRT file"},
        {"sub-01_task-a_bold.vtc", "a VTC file"},
        {"anatomy.vmr", "a VMR file"},
        {"sub-01_task-a_events.tsv", "a BIDS events file"},
        {"prtvtcfilelist.txt", nullptr},
        {"list", nullptr},
        {"prt", nullptr},
    };
    for (const Row &row : rows) {
        const std::string message = notADropMessage(row.name);
        if (row.kind == nullptr) {
            EXPECT_EQ(message, "") << row.name;
            continue;
        }
        // Explorer drops files onto a program; elsewhere the command is typed.
        const std::string instead =
            takesDroppedFiles() ? "drop the study's folder onto prtvtc-list"
                                : "prtvtc-list FOLDER, with the study's folder, makes its list";
        std::string unwrapped = message;
        std::replace(unwrapped.begin(), unwrapped.end(), '\n', ' ');
        EXPECT_EQ(unwrapped.rfind(std::string(row.name) + " is " + row.kind + ": " + instead, 0),
                  0U)
            << message;
        expectFitsAConsole(message);
    }
    const std::string list = "C:\\Studies\\Faces\\prtvtcfilelist.txt";
    const std::string ready = stepAfterDrop(list, 0, "Faces");
    EXPECT_EQ(ready.rfind("Next: in the host, open the VMR document", 0), 0U) << ready;
    EXPECT_NE(ready.find("\"Protocol to VTC linker\""), std::string::npos) << ready;
    EXPECT_EQ(ready.substr(ready.size() - list.size()), list);
    expectFitsAConsole(ready);
    // What to do after a list with problems: dropped onto the program (a
    // console of its own), drop it again; typed, as here, type the command
    // again with the path as given, in quotes where a shell would split it.
    struct Given {
        const char *path;
        const char *typed;
    };
    const Given given[] = {
        {"Faces", "  prtvtc-list Faces\n"},
        {"../lab 2", "  prtvtc-list \"../lab 2\"\n"},
        {"tab\tbed/list.txt", "  prtvtc-list \"tab\tbed/list.txt\"\n"},
    };
    for (const Given &row : given) {
        const std::string mend = stepAfterDrop(list, 1, row.path);
        EXPECT_EQ(mend, hasConsoleOfItsOwn() ? "Mend what is named above, then drop it onto "
                                               "prtvtc-list again. The list:\n" +
                                                   list
                                             : "Mend what is named above, then run it again:\n" +
                                                   std::string(row.typed) + "The list: " + list);
        expectFitsAConsole(mend);
    }
}

TEST(ConsoleText, WrapsAtSpacesWithinTheWidth) {
    struct Row {
        const char *text;
        std::size_t width;
        const char *wrapped;
    };
    const Row rows[] = {
        {"one two three", 13, "one two three"},
        {"one two three", 12, "one two\nthree"},
        {"one two three", 7, "one two\nthree"},
        {"one two three", 6, "one\ntwo\nthree"},
        {"  indented words here", 10, "  indented\n  words\n  here"},
        {"a C:\\a-very-long-path b", 5, "a\nC:\\a-very-long-path\nb"},
        {"first line\nsecond line", 6, "first\nline\nsecond\nline"},
        {"K\u00f6ln K\u00f6ln", 9, "K\u00f6ln K\u00f6ln"}, // characters, not bytes
        {"K\u00f6ln K\u00f6ln", 8, "K\u00f6ln\nK\u00f6ln"},
        {"", 5, ""},
        {"ends\n", 5, "ends\n"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(wrappedText(row.text, row.width), row.wrapped) << row.text;
    }
    EXPECT_EQ(columnsOf("\u7814\u7a76/K\u00f6ln"), 7U);
}

TEST(ListHints, TellWhatMangledTheList) {
    struct Row {
        const char *prt;
        const char *vtc;
        std::vector<std::string> hints; // "PRT: " or "VTC: " and the reason's first words
    };
    const Row rows[] = {
        {"a.prt", "a.vtc", {}},
        {"a.PRT", "a.Vtc", {}},
        {"notes", "a.vtc", {}},
        {"a.vtc", "a.prt", {"PRT: columns swapped"}},
        {"a.VTC", "b.vtc", {"PRT: the PRT path names a .vtc file: a path missing"}},
        {"a.prt", "b.PRT", {"VTC: the VTC path names a .prt file: a path missing"}},
        {"a.vtc", "notes", {"PRT: the PRT path names a .vtc file: a path with a space"}},
        {"C:\\My", "Study\\run1.prt", {"VTC: the VTC path names a .prt file: a path with a space"}},
        {"a.prt,a.vtc", "b.prt,b.vtc", {"PRT: paths joined", "VTC: paths joined"}},
        {"a.prt;a.vtc", "b.prt", {"PRT: paths joined"}},
        {"a,b.prt", "a.vtc", {}},
        {"\u201CC:\\My", "Study\\run1.prt\u201D", {"PRT: curly quotes", "VTC: curly quotes"}},
        {"\u2018a.prt\u2019", "a.vtc", {"PRT: curly quotes"}},
        {"\u2018a.prt", "a.vtc", {"PRT: curly quotes"}}, // each of them alone
        {"a.prt", "a.vtc\u2019", {"VTC: curly quotes"}},
        {"\u201Ca.prt", "a.vtc", {"PRT: curly quotes"}},
        {"a.prt", "a.vtc\u201D", {"VTC: curly quotes"}},
    };
    for (const Row &row : rows) {
        std::vector<std::string> hints;
        for (const PathHint &hint : hintsForPair(row.prt, row.vtc, {})) {
            hints.push_back((hint.aboutVtc ? "VTC: " : "PRT: ") + hint.reason);
        }
        ASSERT_EQ(hints.size(), row.hints.size()) << row.prt << " " << row.vtc;
        for (std::size_t i = 0; i < hints.size(); ++i) {
            EXPECT_EQ(hints[i].rfind(row.hints[i], 0), 0U) << hints[i];
        }
    }
    // Paths that name files are named so.
    const struct {
        const char *prt;
        const char *vtc;
        PathsThere there;
        std::size_t hints;
    } named[] = {
        {"\u201CPilot\u201D/a.prt", "\u201CPilot\u201D/a.vtc", {true, true}, 0},
        {"\u201CPilot\u201D/a.prt", "\u201CPilot\u201D/a.vtc", {true, false}, 1},
        {"\u201CPilot\u201D/a.prt", "\u201CPilot\u201D/a.vtc", {false, true}, 1},
        {"x.prt,y/a.prt", "x.vtc;y/a.vtc", {true, true}, 0},
        {"x.prt,y/a.prt", "x.vtc;y/a.vtc", {false, true}, 1},
        {"a.vtc", "a.prt", {true, true}, 1}, // columns swapped, all the same
    };
    for (const auto &row : named) {
        EXPECT_EQ(hintsForPair(row.prt, row.vtc, row.there).size(), row.hints)
            << row.prt << " " << row.vtc << " " << row.there.prt << row.there.vtc;
    }
    EXPECT_EQ(hintForMissing("C:\\My", PathKind::Prt).rfind("; it names no .prt file", 0), 0U);
    EXPECT_EQ(hintForMissing("a.prt", PathKind::Prt), "");
    // A name an editor gave .txt is no piece of a path split at a space.
    EXPECT_EQ(hintForMissing("faces_run2.prt.txt", PathKind::Prt), "");
    EXPECT_EQ(hintForMissing("faces_run2.VTC.TXT", PathKind::Vtc), "");
    EXPECT_NE(hintForMissing("faces_run2.vtc.txt", PathKind::Prt), "");
}

TEST(ListHints, TellWhatElseWasGivenAsAList) {
    const struct {
        const char *name;
        const char *firstToken;
        NotAListKind kind;
    } rows[] = {
        {"run1.PRT", "FileVersion:", NotAListKind::Prt},
        {"run1.prt.txt", "FileVersion:", NotAListKind::Prt},
        {"list.txt", "FileVersion:", NotAListKind::Prt}, // renamed, told by what it holds
        {"list.txt", "fileversion:2", NotAListKind::Prt},
        {"run1.vtc", "\x03", NotAListKind::Vtc},
        {"prtvtcfilelist.html", "<!DOCTYPE", NotAListKind::Page},
        {"saved.txt", "<html>", NotAListKind::Page},
        {"runs.csv", "prt,vtc", NotAListKind::SpreadsheetHeader},
        {"runs.csv", "\"VTC\";\"PRT\"", NotAListKind::SpreadsheetHeader},
        {"runs.csv", "PRT", NotAListKind::SpreadsheetHeader},
        {"runs.csv", "prt_path", NotAListKind::SpreadsheetHeader},
        // Paths where the count belongs, and what names no column.
        {"list.txt", "prt/run1.prt", NotAListKind::Unknown},
        {"list.txt", "vtc\\run1.vtc", NotAListKind::Unknown},
        {"list.txt", "prtvtc.d", NotAListKind::Unknown},
        {"list.txt", "two", NotAListKind::Unknown},
        {"list.txt", "", NotAListKind::Unknown},
        {"list.txt", "11,a.prt,b.vtc", NotAListKind::Unknown},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(notAListKindOf(row.name, row.firstToken), row.kind)
            << row.name << " " << row.firstToken;
    }
}

} // namespace
