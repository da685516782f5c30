// The hints check gives on a mangled list, and on a file given as a list that
// is none.
#include "prtvtc_list/check/list_hints.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Two tables drive hintsForPair: the first passes an empty PathsThere and compares each hint's
// opening words, the second varies what is there and compares only the number of hints. Single
// calls of hintForMissing follow.
TEST(ListHints, TellWhatMangledTheList) {
    struct Row {
        const char *prt;
        const char *vtc;
        std::vector<std::string> hints; // "PRT: " or "VTC: " and the reason's first words
    };
    // Extensions count in either case, and a name with none, such as notes, gives no hint by
    // itself. An unquoted C:\My Study\run1.prt falls apart at its space into C:\My and
    // Study\run1.prt, so a .prt name turns up as the VTC path. A comma alone does not mean joined
    // paths: a,b.prt passes, a.prt,a.vtc does not.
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
            // The parentheses matter: + binds tighter than ?:, so without them the reason would be
            // added to the PRT prefix only.
            hints.push_back((hint.aboutVtc ? "VTC: " : "PRT: ") + hint.reason);
        }
        // The loop below uses one index for both vectors, so unequal sizes must end the test here.
        ASSERT_EQ(hints.size(), row.hints.size()) << row.prt << " " << row.vtc;
        // rfind from position 0 can match only at the very start, so a result of 0 means the hint
        // begins with the expected words.
        for (std::size_t i = 0; i < hints.size(); ++i) {
            EXPECT_EQ(hints[i].rfind(row.hints[i], 0), 0U) << hints[i];
        }
    }
    // Paths that name files are named so.
    const struct {
        const char *prt;
        const char *vtc;
        // The first three rows repeat one pair and differ only here: curly quotes give no hint
        // when both files are there, and one when either is not.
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
    // The kind asked for decides: a .vtc.txt name passes as a VTC path but gets a hint as a PRT
    // path.
    EXPECT_NE(hintForMissing("faces_run2.vtc.txt", PathKind::Prt), "");
}

TEST(ListHints, TellWhatElseWasGivenAsAList) {
    const struct {
        const char *name;
        // Weighed along with the name: list.txt tells nothing by itself, yet FileVersion: makes it
        // Prt. Column names are recognised through quotes and beside a comma or semicolon, while
        // prt/run1.prt, prtvtc.d and an empty token stay Unknown.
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
