/*
 * Runs the whole linking pass against a recording host and compares what it logged, which host
 * calls it made and which VTC headers it saved. A test first sets how the host answers and which
 * list the user chooses, then calls runProtocolLinking() once, then looks at the records; settings
 * made after the call would have no effect. Most single lists go through ListFiles, where one body
 * serves several tables of cases. In these tests the return value is false only when no VMR is
 * open, so any other failure has to be read from the log.
 */
#include "tests/support/linking_run_fixture.h"

#include <string>

namespace {

TEST_F(LinkingRun, LinksEveryListedPairAndSavesItsVtc) {
    // The separators differ on purpose: two spaces, a tab, and a line end between the PRT and the
    // VTC of the third pair. Any run of white space parts two tokens, and a pair need not stand on
    // one line.
    chooseList("3\n"
               "C:\\studies\\s1\\prt\\run1.prt  C:\\studies\\s1\\vtc\\run1.vtc\n"
               "prt/run2.prt\tvtc/run2.vtc\n"
               "D:\\mixed/prt\\run3.prt\n   /data/s1/run3.vtc\n");

    EXPECT_TRUE(runProtocolLinking());

    // The log repeats each VTC path as the list has it and shortens the PRT to its file name,
    // whichever slash comes before it.
    EXPECT_EQ(host.log, runLog(joined({{"Number of PRT-VTC pairs: 3"},
                                       linked("C:\\studies\\s1\\vtc\\run1.vtc", "run1.prt"),
                                       linked("vtc/run2.vtc", "run2.prt"),
                                       linked("/data/s1/run3.vtc", "run3.prt"),
                                       account(3, 3),
                                       {kSucceeded}})));
    // Only the relative vtc/run2.vtc is put into the list's folder for the host. The dialog comes
    // after the check for a VMR, and each pair is finished before the next begins.
    EXPECT_EQ(host.calls, joined({{"zrShowLogTab", "zrGetCurrentVMR", kDialog},
                                  linkCalls("C:\\studies\\s1\\vtc\\run1.vtc"),
                                  linkCalls(inListFolder("vtc/run2.vtc")),
                                  linkCalls("/data/s1/run3.vtc")}));
    // Stops here if a save is missing, before the three elements are indexed.
    ASSERT_EQ(host.saved.size(), 3U);
    expectSavedHeader(host.saved[0], "run1.prt");
    expectSavedHeader(host.saved[1], "run2.prt");
    expectSavedHeader(host.saved[2], "run3.prt");
    // A run that succeeds reports in the log alone and opens no message box.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(LinkingRun, StopsWithAMessageWhenNoVmrIsOpen) {
    host.vmrAvailable = false;
    // A list that would link is ready, so the early stop can only come from the missing VMR.
    chooseList("1 a.prt a.vtc");

    // The one outcome here that returns false.
    EXPECT_FALSE(runProtocolLinking());

    EXPECT_EQ(host.messages, Lines{"This plugin requires that a VMR document is available and "
                                   "selected in Stellomir ZR."});
    // Compared without runLog, because this run ends right after the message and writes no closing
    // line.
    EXPECT_EQ(host.log, (Lines{kStarted, "Protocol linker> No VMR present, action cancelled."}));
    // No dialog among the calls: the user is not asked for a list that could not be used.
    EXPECT_EQ(host.calls, (Lines{"zrShowLogTab", "zrGetCurrentVMR", "zrMessageBox"}));
}

TEST_F(LinkingRun, EndsQuietlyWhenTheUserCancelsTheFileChoice) {
    // No list was chosen, which the host treats as a cancelled dialog. That is the user's decision
    // and no failure, so the result is true.
    EXPECT_TRUE(runProtocolLinking());

    EXPECT_EQ(host.log, runLog({"Cancelled further operations."}));
    EXPECT_EQ(host.calls, (Lines{"zrShowLogTab", "zrGetCurrentVMR", kDialog}));
}

TEST_F(LinkingRun, GoesOnAfterAFailedLinkButWithholdsTheSuccessLine) {
    // Results are looked up by the path the host receives. These paths are absolute, so they are
    // the same as in the list.
    host.linkResults["C:\\vtc\\missing.vtc"] = 0;
    host.linkResults["C:\\vtc\\odd.vtc"] = 2; // only exactly 1 means linked
    chooseList("3\nC:\\prt\\a.prt C:\\vtc\\missing.vtc\nC:\\prt\\b.prt C:\\vtc\\odd.vtc\n"
               "C:\\prt\\c.prt C:\\vtc\\c.vtc\n");

    EXPECT_TRUE(runProtocolLinking());

    // Each failed link gets its own line, and the account repeats it with its place in the list.
    // With 1 of 3 linked, the success line is absent.
    EXPECT_EQ(
        host.log,
        runLog(joined({{"Number of PRT-VTC pairs: 3", "\nLinking C:\\vtc\\missing.vtc to VMR...",
                        "Did not succeed in linking.", "\nLinking C:\\vtc\\odd.vtc to VMR...",
                        "Did not succeed in linking."},
                       linked("C:\\vtc\\c.vtc", "c.prt"),
                       account(1, 3, {"1, C:\\vtc\\missing.vtc", "2, C:\\vtc\\odd.vtc"})})));
    // A VTC that was not linked must not be saved, so only the third pair leaves a header.
    ASSERT_EQ(host.saved.size(), 1U);
    EXPECT_EQ(host.saved[0].path, "C:\\vtc\\c.vtc");
    expectSavedHeader(host.saved[0], "c.prt");
}

TEST_F(LinkingRun, SkipsAPairWhoseHeaderCannotBeReadAndSaysSo) {
    // The list has the relative b.vtc, but the host knows the file by its full path, so the
    // setting needs that path too.
    host.unreadableHeaders.insert(inListFolder("b.vtc"));
    chooseList("2\na.prt a.vtc\nb.prt b.vtc\n");

    EXPECT_TRUE(runProtocolLinking());

    // The log keeps the short b.vtc of the list although the host was given the full path.
    EXPECT_EQ(host.log, runLog(joined({{"Number of PRT-VTC pairs: 2"},
                                       linked("a.vtc", "a.prt"),
                                       {"\nLinking b.vtc to VMR...",
                                        "Not able to retrieve VTC header information."},
                                       account(1, 2, {"2, b.vtc"})})));
    // The second pair is linked first and fails only when its header is fetched, so its calls end
    // with zrGetVTCOfCurrentVMR and nothing is written back to that VTC.
    EXPECT_EQ(host.calls, joined({{"zrShowLogTab", "zrGetCurrentVMR", kDialog},
                                  linkCalls(inListFolder("a.vtc")),
                                  {"zrLinkVTCToCurrentVMR " + inListFolder("b.vtc") + " 1",
                                   "zrGetVTCOfCurrentVMR"}}));
}

TEST_F(LinkingRun, ReportsAListFileThatCannotBeOpened) {
    // A path in the test's own folder where no file was written, so opening it fails for a known
    // reason.
    host.chosenListFile = (folder.path() / "no such list.txt").string();

    // Still true: a list that cannot be opened is reported in the log, not by the return value.
    EXPECT_TRUE(runProtocolLinking());

    // The second line names the file and says why, in the C run-time's words.
    EXPECT_EQ(host.log, runLog({"Not able to open the PRT-VTC file list.",
                                *host.chosenListFile + ": No such file or directory"}));
    EXPECT_TRUE(host.saved.empty());
}

TEST_F(LinkingRun, TakesADialogPathThatFillsTheWholeBufferAsEndingAtItsLastByte) {
    // A list whose full path is 255 characters, the most the buffer can hold.
    const std::string prefix = (folder.path() / "").string();
    // Joining with an empty name leaves a separator at the end of the prefix. The name needs room
    // for at least one letter and .txt; with a longer prefix the unsigned subtraction below would
    // wrap round to a huge length.
    ASSERT_LT(prefix.size() + 5, 255U);
    // The letters fill what the prefix and the four characters of .txt leave free. A prefix of 60
    // characters, for example, gives 191 letters: 60 + 191 + 4 = 255.
    const std::string listPath =
        folder.write(std::string(255 - prefix.size() - 4, 'l') + ".txt", "1 a.prt a.vtc");
    ASSERT_EQ(listPath.size(), 255U);
    // Raw bytes instead of a string, because the point is a buffer without a terminator.
    std::vector<char> bytes(listPath.begin(), listPath.end());
    bytes.push_back('X'); // the 256th byte, where a terminator belongs
    host.rawDialogBytes = bytes;

    EXPECT_TRUE(runProtocolLinking());

    // The list was found and read, so the X did not become part of its path and nothing was read
    // past the buffer's end.
    EXPECT_EQ(host.log, runLog(joined({{"Number of PRT-VTC pairs: 1"},
                                       linked("a.vtc", "a.prt"),
                                       account(1, 1),
                                       {kSucceeded}})));
}

// The shared body of the ListFiles tables, here and in tests/test_hostile_lists.cpp. True is
// expected even for a refused list, since what went wrong belongs in the log.
TEST_P(ListFiles, EndAsTheListDeserves) {
    const ListCase &c = GetParam();
    chooseList(c.list);

    EXPECT_TRUE(runProtocolLinking());

    // The whole log is compared, so an extra line fails the test as much as a missing one.
    EXPECT_EQ(host.log, runLog(c.log));
    // Saves are compared in order, each as a VTC and the protocol name in its header. An empty
    // list means that nothing may be saved.
    EXPECT_EQ(savedProtocolNames(), c.saved);
}

// 251 letters and the 9 characters of \run1.prt make 260, the longest token accepted. The file
// name in it is short, so only the path limit is tested.
const std::string k260CharacterPrt = std::string(251, 'd') + "\\run1.prt";
// 251 letters and the 4 characters of .prt make 255, the longest name that fits the header.
const std::string k255CharacterName = std::string(251, 'n') + ".prt";

// The count is a token like a path and has the same limit of 260 characters: 259 zeros and a 1 are
// accepted as 1, while 259 zeros and 12 are one character too long and refused. One sign is
// allowed, so +1 is 1 but +-2 is no number. 2147483647 is accepted and 2147483648 is not. A count
// of 0 is a success with nothing to do. Text after the last counted pair is mentioned but does no
// harm to the result; white space, or anything behind a Ctrl+Z, is not mentioned. Half a pair at
// the end counts as not there.
INSTANTIATE_TEST_SUITE_P(
    Counts, ListFiles,
    testing::Values(
        ListCase{"an empty list",
                 "0\n",
                 joined({{"Number of PRT-VTC pairs: 0"}, account(0, 0), {kSucceeded}}),
                 {}},
        ListCase{"a negative count",
                 "-2\na.prt a.vtc\n",
                 {"Number of PRT-VTC pairs: -2", kBadCount},
                 {}},
        ListCase{"a count of 0, the list's one byte",
                 "0",
                 joined({{"Number of PRT-VTC pairs: 0"}, account(0, 0), {kSucceeded}}),
                 {}},
        ListCase{"a plus sign before a minus sign and 0",
                 "+-0\na.prt a.vtc\n",
                 {"Number of PRT-VTC pairs: 0", kBadCount},
                 {}},
        ListCase{"a plus sign before a minus sign and 2",
                 "+-2\na.prt a.vtc\nb.prt b.vtc\n",
                 {"Number of PRT-VTC pairs: 0", kBadCount},
                 {}},
        ListCase{"a count that is no number",
                 "two a.prt a.vtc",
                 {"Number of PRT-VTC pairs: 0", kBadCount},
                 {}},
        ListCase{"a count with trailing letters",
                 "2x a.prt a.vtc",
                 {"Number of PRT-VTC pairs: 0", kBadCount},
                 {}},
        ListCase{"a count longer than a path, in leading zeros",
                 std::string(259, '0') + "12 a.prt a.vtc",
                 {"Number of PRT-VTC pairs: 0", kBadCount},
                 {}},
        ListCase{"a count as long as a path may be",
                 std::string(259, '0') + "1 a.prt a.vtc",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("a.vtc", "a.prt"),
                         account(1, 1),
                         {kSucceeded}}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"a count that overflows an int",
                 "2147483648 a.prt a.vtc",
                 {"Number of PRT-VTC pairs: 0", kBadCount},
                 {}},
        ListCase{"an empty file", "", {"Number of PRT-VTC pairs: 0", kBadCount}, {}},
        ListCase{"a count with a plus sign",
                 "+1 a.prt a.vtc",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("a.vtc", "a.prt"),
                         account(1, 1),
                         {kSucceeded}}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"the largest count",
                 "2147483647 a.prt a.vtc",
                 joined({{"Number of PRT-VTC pairs: 2147483647"},
                         linked("a.vtc", "a.prt"),
                         {"The PRT-VTC file list ends after 1 of 2147483647 pairs."},
                         account(1, 2147483647)}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"more pairs than counted",
                 "1 a.prt a.vtc b.prt b.vtc",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("a.vtc", "a.prt"),
                         {kGoesOn},
                         account(1, 1),
                         {kSucceeded}}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"trailing words after the last pair",
                 "1\r\na.prt a.vtc\r\n\r\n  made by hand\r\n",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("a.vtc", "a.prt"),
                         {kGoesOn},
                         account(1, 1),
                         {kSucceeded}}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"a count of 0 followed by pairs",
                 "0\r\na.prt a.vtc\r\n",
                 joined({{"Number of PRT-VTC pairs: 0", kGoesOn}, account(0, 0), {kSucceeded}}),
                 {}},
        ListCase{"an open quote after the last pair",
                 "1 a.prt a.vtc \"b.prt",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("a.vtc", "a.prt"),
                         {kGoesOn},
                         account(1, 1),
                         {kSucceeded}}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"an exact count, then only separators",
                 "2\r\na.prt a.vtc\r\nb.prt b.vtc\r\n \t\r\n\n\v\f",
                 joined({{"Number of PRT-VTC pairs: 2"},
                         linked("a.vtc", "a.prt"),
                         linked("b.vtc", "b.prt"),
                         account(2, 2),
                         {kSucceeded}}),
                 {{"a.vtc", "a.prt"}, {"b.vtc", "b.prt"}}},
        ListCase{"an exact count, then words after a Ctrl+Z",
                 "1\r\na.prt a.vtc\r\n\x1A c.prt c.vtc",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("a.vtc", "a.prt"),
                         account(1, 1),
                         {kSucceeded}}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"a list that ends inside a pair",
                 "3\na.prt a.vtc\nb.prt\n",
                 joined({{"Number of PRT-VTC pairs: 3"},
                         linked("a.vtc", "a.prt"),
                         {"The PRT-VTC file list ends after 1 of 3 pairs."},
                         account(1, 3)}),
                 {{"a.vtc", "a.prt"}}}));

INSTANTIATE_TEST_SUITE_P(
    Tokens, ListFiles,
    testing::Values(ListCase{"a PRT path of 261 characters",
                             "2\n" + std::string(261, 'p') + " a.vtc\nb.prt b.vtc\n",
                             joined({{"Number of PRT-VTC pairs: 2", kTooLong},
                                     linked("b.vtc", "b.prt"),
                                     account(1, 2, {"1, a.vtc"})}),
                             {{"b.vtc", "b.prt"}}},
                    ListCase{"a VTC path of 261 characters",
                             "2\na.prt " + std::string(261, 'v') + "\nb.prt b.vtc\n",
                             joined({{"Number of PRT-VTC pairs: 2", kTooLong},
                                     linked("b.vtc", "b.prt"),
                                     account(1, 2, {"1"})}),
                             {{"b.vtc", "b.prt"}}},
                    ListCase{"a PRT path of exactly 260 characters",
                             "1\n" + k260CharacterPrt + " a.vtc\n",
                             joined({{"Number of PRT-VTC pairs: 1"},
                                     linked("a.vtc", "run1.prt"),
                                     account(1, 1),
                                     {kSucceeded}}),
                             {{"a.vtc", "run1.prt"}}},
                    ListCase{"a protocol name that just fits the header",
                             "1\nC:\\" + k255CharacterName + " a.vtc\n",
                             joined({{"Number of PRT-VTC pairs: 1"},
                                     linked("a.vtc", k255CharacterName),
                                     account(1, 1),
                                     {kSucceeded}}),
                             {{"a.vtc", k255CharacterName}}},
                    ListCase{
                        "a protocol name one byte too long for the header",
                        "1\nC:\\x" + k255CharacterName + " a.vtc\n",
                        joined({{"Number of PRT-VTC pairs: 1", "\nLinking a.vtc to VMR...",
                                 "Protocol file name too long for the VTC header; pair skipped."},
                                account(0, 1, {"1, a.vtc"})}),
                        {}},
                    ListCase{"a PRT path without a file name",
                             "2\nC:\\prt\\ a.vtc\nprt/ b.vtc\n",
                             joined({{"Number of PRT-VTC pairs: 2", "\nLinking a.vtc to VMR...",
                                      "No protocol file name in the PRT path; pair skipped.",
                                      "\nLinking b.vtc to VMR...",
                                      "No protocol file name in the PRT path; pair skipped."},
                                     account(0, 2, {"1, a.vtc", "2, b.vtc"})}),
                             {}},
                    ListCase{"a control byte in a path",
                             bytes("2\na\x01.prt a.vtc\nb.prt b\0.vtc\n"),
                             joined({{"Number of PRT-VTC pairs: 2",
                                      "Control character in the PRT-VTC file list; pair skipped.",
                                      "Control character in the PRT-VTC file list; pair skipped."},
                                     account(0, 2, {"1, a.vtc", "2"})}),
                             {}}));

// The byte-order mark in front of the count is skipped, and a CR counts as white space. The mark
// is a literal of its own because a hex escape takes in every hex digit that follows: \xBF2 would
// be read as one escape. A Ctrl+Z ends the list wherever it stands. After the last pair it changes
// nothing, but before it the second pair is never read, so the run ends after 1 of 2 and without
// the success line.
INSTANTIATE_TEST_SUITE_P(
    TextConventions, ListFiles,
    testing::Values(ListCase{"a byte-order mark and CR LF line ends",
                             "\xEF\xBB\xBF"
                             "2\r\na.prt\ta.vtc\r\nb.prt b.vtc\r\n",
                             joined({{"Number of PRT-VTC pairs: 2"},
                                     linked("a.vtc", "a.prt"),
                                     linked("b.vtc", "b.prt"),
                                     account(2, 2),
                                     {kSucceeded}}),
                             {{"a.vtc", "a.prt"}, {"b.vtc", "b.prt"}}},
                    ListCase{"a Ctrl+Z after the last pair",
                             "1\r\na.prt a.vtc\r\n\x1A",
                             joined({{"Number of PRT-VTC pairs: 1"},
                                     linked("a.vtc", "a.prt"),
                                     account(1, 1),
                                     {kSucceeded}}),
                             {{"a.vtc", "a.prt"}}},
                    ListCase{"a Ctrl+Z before the last pair",
                             "2\na.prt a.vtc\x1A b.prt b.vtc",
                             joined({{"Number of PRT-VTC pairs: 2"},
                                     linked("a.vtc", "a.prt"),
                                     {"The PRT-VTC file list ends after 1 of 2 pairs."},
                                     account(1, 2)}),
                             {{"a.vtc", "a.prt"}}}));

// Logged once and then no more pairs are read, unlike the faults that skip a single pair.
const char kUnterminated[] = "Unterminated quote in the PRT-VTC file list; reading stopped.";

// Quotes are taken off before a path is used or measured, so 260 characters between them still
// fit. A closing quote ends the token, so "a.prt""a.vtc" is two. A quote must close on its own
// line; if not, the list is given up there, and even the well-formed "c.prt" line after it is not
// read. An empty pair of quotes is a token with nothing in it, so a.vtc stays the VTC of that
// pair. The path of 259 characters fits as listed but not once the list's folder is put in front.
INSTANTIATE_TEST_SUITE_P(
    QuotedPaths, ListFiles,
    testing::Values(
        ListCase{"quoted paths with spaces",
                 "1\n\"C:\\My Study\\prt\\run 1.prt\" \"C:\\My Study\\vtc\\run 1.vtc\"\n",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("C:\\My Study\\vtc\\run 1.vtc", "run 1.prt"),
                         account(1, 1),
                         {kSucceeded}}),
                 {{"C:\\My Study\\vtc\\run 1.vtc", "run 1.prt"}}},
        ListCase{"a quoted relative path",
                 "1\nprt/a.prt \"vtc dir/run 2.vtc\"",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("vtc dir/run 2.vtc", "a.prt"),
                         account(1, 1),
                         {kSucceeded}}),
                 {{"vtc dir/run 2.vtc", "a.prt"}}},
        ListCase{"a tab inside quotes",
                 "1\n\"a\tb.prt\" a.vtc",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("a.vtc", "a\tb.prt"),
                         account(1, 1),
                         {kSucceeded}}),
                 {{"a.vtc", "a\tb.prt"}}},
        ListCase{"quoted tokens back to back",
                 "1 \"a.prt\"\"a.vtc\"",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("a.vtc", "a.prt"),
                         account(1, 1),
                         {kSucceeded}}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"a quote left open at the end of its line",
                 "3\na.prt a.vtc\n\"b.prt b.vtc\n\"c.prt\" c.vtc\n",
                 joined({{"Number of PRT-VTC pairs: 3"},
                         linked("a.vtc", "a.prt"),
                         {kUnterminated},
                         account(1, 3)}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"a quote left open at the end of the list",
                 "2\na.prt a.vtc\nb.prt \"b.vtc",
                 joined({{"Number of PRT-VTC pairs: 2"},
                         linked("a.vtc", "a.prt"),
                         {kUnterminated},
                         account(1, 2)}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"an empty quoted PRT path",
                 "1\n\"\" a.vtc",
                 joined({{"Number of PRT-VTC pairs: 1", "\nLinking a.vtc to VMR...",
                          "No protocol file name in the PRT path; pair skipped."},
                         account(0, 1, {"1, a.vtc"})}),
                 {}},
        ListCase{"a quoted path of exactly 260 characters",
                 "1\n\"" + k260CharacterPrt + "\" a.vtc",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("a.vtc", "run1.prt"),
                         account(1, 1),
                         {kSucceeded}}),
                 {{"a.vtc", "run1.prt"}}},
        ListCase{"a quoted path of 261 characters",
                 "2\n\"x" + k260CharacterPrt + "\" a.vtc b.prt b.vtc",
                 joined({{"Number of PRT-VTC pairs: 2", kTooLong},
                         linked("b.vtc", "b.prt"),
                         account(1, 2, {"1, a.vtc"})}),
                 {{"b.vtc", "b.prt"}}},
        ListCase{"a relative path too long once in the list's folder",
                 "2\na.prt " + std::string(259, 'v') + " b.prt b.vtc",
                 joined({{"Number of PRT-VTC pairs: 2", kTooLong},
                         linked("b.vtc", "b.prt"),
                         account(1, 2, {"1, " + std::string(259, 'v')})}),
                 {{"b.vtc", "b.prt"}}}));

// Only the VTC paths reach the host, so the four forms are tried on them: a drive letter, a server
// share, relative with either slash, and a leading slash.
TEST_F(LinkingRun, SendsTheHostRelativePathsInTheListsFolderAndOthersAsListed) {
    chooseList("5\n"
               "C:\\prt\\1.prt C:\\study\\1.vtc\n"
               "\"C:\\My prt\\2.prt\" \"\\\\server\\my share\\2.vtc\"\n"
               "3.prt \"sub dir\\3.vtc\"\n"
               "4.prt sub/4.vtc\n"
               "5.prt /data/5.vtc\n");

    EXPECT_TRUE(runProtocolLinking());

    // Three paths go out unchanged. The other two get the list's folder in front, with their own
    // slashes kept.
    EXPECT_EQ(host.calls, joined({{"zrShowLogTab", "zrGetCurrentVMR", kDialog},
                                  linkCalls("C:\\study\\1.vtc"),
                                  linkCalls("\\\\server\\my share\\2.vtc"),
                                  linkCalls(inListFolder("sub dir\\3.vtc")),
                                  linkCalls(inListFolder("sub/4.vtc")),
                                  linkCalls("/data/5.vtc")}));
    // The start line and the count are entries 0 and 1, and each linked pair adds two lines, so
    // the second pair begins at 4 and the third at 6.
    EXPECT_EQ(host.log[4], "\nLinking \\\\server\\my share\\2.vtc to VMR...");
    EXPECT_EQ(host.log[6], "\nLinking sub dir\\3.vtc to VMR..."); // as listed, without quotes
    EXPECT_EQ(host.log.back(), kFinished);
    // The success line comes just before the closing line, which ends the log.
    EXPECT_EQ(host.log[host.log.size() - 2], kSucceeded);
}

// 25 pairs not linked of 26: the account names the first 20 and counts the rest,
// and keeps no more of them than that.
TEST_F(LinkingRun, AccountsForMoreThanTwentyFailuresInFewLines) {
    std::string list = "26\n";
    Lines notLinked;
    // Starts at 1 because the account numbers pairs by their place in the list, from 1.
    for (int i = 1; i <= 25; ++i) {
        const std::string vtc = "C:\\vtc\\missing" + std::to_string(i) + ".vtc";
        // 0 makes the link fail. The path is absolute, so the host looks it up exactly as listed.
        host.linkResults[vtc] = 0;
        list += "a.prt " + vtc + "\n";
        // Pairs 21 to 25 fail too but are not expected by name.
        if (i <= 20) {
            notLinked.push_back(std::to_string(i) + ", " + vtc);
        }
    }
    // The only pair that links stands last, which shows that the run goes on after 25 failures in
    // a row.
    list += "b.prt C:\\vtc\\b.vtc\n";
    chooseList(list);

    EXPECT_TRUE(runProtocolLinking());

    // 25 failures less the 20 named leave the 5 in the closing count. There is no success line
    // between it and the end.
    const Lines expectedEnd =
        joined({account(1, 26, notLinked), {"...and 5 more pairs not linked.", kFinished}});
    // Without enough lines, the iterator below would point before the start of the log, which is
    // undefined.
    ASSERT_GE(host.log.size(), expectedEnd.size());
    // Only the tail is compared; the lines before it are those of the 26 link attempts.
    EXPECT_EQ(
        Lines(host.log.end() - static_cast<std::ptrdiff_t>(expectedEnd.size()), host.log.end()),
        expectedEnd);
}

} // namespace
