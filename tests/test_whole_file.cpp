// A file the tool writes (the list that make writes), when writing it fails part-way.
#include "prtvtc_list/tool_platform.h"
#include "prtvtc_list/whole_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives an empty string for a file that cannot be opened, just as for an empty one, so the checks
// compare it with texts that are not empty.
std::string contentsOf(const fs::path &path) {
    std::string bytes;
    std::FILE *file = openForReading(path);
    if (file != nullptr) {
        char buffer[4096];
        // Only the count that was read is appended, since the last read seldom fills the buffer. A
        // count of 0 ends the loop, at the file's end or on a read error alike.
        for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, read);
        }
        static_cast<void>(std::fclose(file));
    }
    return bytes;
}

// The new text is longer than the 10 bytes let through, so commit fails with the writing begun.
// The old list must then hold its old bytes, and no backup may appear, because nothing was
// replaced.
TEST(WholeFile, AFailurePartWayLeavesTheOldListAsItWas) {
    const TempFolder folder;
    const std::string old = "1\r\nS01/run1.prt S01/run1.vtc\r\n";
    const fs::path list = folder.write("prtvtcfilelist.txt", old);
    WholeFile file(kListKind);
    std::string error;
    ASSERT_TRUE(file.prepare(list, error)) << error;
    file.failWritesAfter(10);

    WholeFile::Outcome outcome = WholeFile::Outcome::Written;
    EXPECT_FALSE(file.commit("2\r\nS01/run1.prt S01/run1.vtc\r\nS01/run2.prt S01/run2.vtc\r\n",
                             outcome, error));

    // rfind from position 0 finds the text only at the very start, so this checks the prefix and
    // leaves the reason after the colon open.
    EXPECT_EQ(error.rfind("cannot write " + list.u8string() + ": ", 0), 0U) << error;
    EXPECT_EQ(contentsOf(list), old);
    EXPECT_FALSE(fs::exists(file.backup()));
}

// Takes one file name through a failed commit and then a good one. The folder starts out empty, so
// whatever is found in it afterwards was left by WholeFile.
TEST(WholeFile, LeavesNoTemporaryFileBehind) {
    const TempFolder folder;
    const fs::path list = folder.path() / "prtvtcfilelist.txt";
    {
        // The block ends this object's life before the folder is looked at, so a temporary file
        // removed only by its destructor counts as removed.
        WholeFile file(kListKind);
        std::string error;
        ASSERT_TRUE(file.prepare(list, error)) << error;
        file.failWritesAfter(0);
        WholeFile::Outcome outcome = WholeFile::Outcome::Written;
        EXPECT_FALSE(file.commit("1\r\na.prt a.vtc\r\n", outcome, error));
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
    {
        WholeFile file(kListKind);
        std::string error;
        ASSERT_TRUE(file.prepare(list, error)) << error;
        // Starts as another value than the one expected, so the check below passes only if commit
        // sets it.
        WholeFile::Outcome outcome = WholeFile::Outcome::Replaced;
        EXPECT_TRUE(file.commit("1\r\na.prt a.vtc\r\n", outcome, error)) << error;
        EXPECT_EQ(outcome, WholeFile::Outcome::Written);
    }
    EXPECT_EQ(contentsOf(list), "1\r\na.prt a.vtc\r\n");
    // One entry is the list itself, which leaves no room for a temporary file or a backup.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// A text written in pieces, as the report writes its page: the file is
// replaced only where it differs from what is there, told side by side
// across the reads of either file.
TEST(WholeFile, APieceByPieceTextReplacesOnlyAFileThatDiffers) {
    const std::string text = "1\r\na.prt a.vtc\r\n";
    // 70003 bytes, more than a 64 KiB buffer of 65536 holds, so that the one byte that differs in
    // the last row comes after a first read of that size.
    const std::string large = "1\r\n" + std::string(70000, 'p');
    struct Row {
        const char *what;
        bool before;
        std::string old;
        std::vector<std::string> pieces;
        WholeFile::Outcome outcome;
    };
    const Row rows[] = {
        {"no file before", false, "", {"1\r\n", "a.prt a.vtc\r\n"}, WholeFile::Outcome::Written},
        {"the same bytes", true, text, {"1\r\n", "a.prt a.vtc\r\n"}, WholeFile::Outcome::Unchanged},
        {"as long, but other", true, "1\r\na.prt b.vtc\r\n", {text}, WholeFile::Outcome::Replaced},
        {"the old one is shorter",
         true,
         text,
         {text, "b.prt b.vtc\r\n"},
         WholeFile::Outcome::Replaced},
        {"the old one is longer", true, text + "\r\n", {text}, WholeFile::Outcome::Replaced},
        {"the same past a read's end",
         true,
         large + "X",
         {large, "X"},
         WholeFile::Outcome::Unchanged},
        {"other past a read's end", true, large + "X", {large, "Y"}, WholeFile::Outcome::Replaced},
    };
    for (const Row &row : rows) {
        const TempFolder folder;
        const fs::path list = folder.path() / "prtvtcfilelist.txt";
        if (row.before) {
            // The old file has to be there before prepare and the first append, since the new text
            // is compared with it.
            folder.write("prtvtcfilelist.txt", row.old);
        }
        WholeFile file(kListKind);
        std::string error;
        ASSERT_TRUE(file.prepare(list, error)) << row.what << ": " << error;
        std::string whole;
        for (const std::string &piece : row.pieces) {
            EXPECT_TRUE(file.append(piece.data(), piece.size(), error)) << row.what << error;
            whole += piece;
        }
        WholeFile::Outcome outcome = WholeFile::Outcome::Written;
        EXPECT_TRUE(file.commitAppended(outcome, error)) << row.what << ": " << error;
        EXPECT_EQ(outcome, row.outcome) << row.what;
        EXPECT_EQ(contentsOf(list), whole) << row.what;
        // A backup goes with a replacement alone: a first write has nothing to keep, and an
        // unchanged file is left as it is. Where there is one, it holds the old bytes.
        EXPECT_EQ(fs::exists(file.backup()), row.outcome == WholeFile::Outcome::Replaced)
            << row.what;
        if (row.outcome == WholeFile::Outcome::Replaced) {
            EXPECT_EQ(contentsOf(file.backup()), row.old) << row.what;
        }
    }
}

TEST(WholeFile, APieceThatCannotBeWrittenLeavesTheOldFileAsItWas) {
    const TempFolder folder;
    const std::string old = "1\r\nS01/run1.prt S01/run1.vtc\r\n";
    const fs::path list = folder.write("prtvtcfilelist.txt", old);
    {
        WholeFile file(kListKind);
        std::string error;
        ASSERT_TRUE(file.prepare(list, error)) << error;
        file.failWritesAfter(10);
        // The first piece is 3 bytes and fits under the limit of 10. The second has 27 and would
        // bring the total to 30, so the failure comes from append itself and no commit is reached.
        EXPECT_TRUE(file.append("2\r\n", 3, error)) << error;
        EXPECT_FALSE(file.append("S01/run1.prt S01/run1.vtc\r\n", 27, error));
        EXPECT_EQ(error.rfind("cannot write " + list.u8string() + ": ", 0), 0U) << error;
    }
    EXPECT_EQ(contentsOf(list), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

} // namespace
