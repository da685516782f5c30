// A file the tool writes (the list that make writes), when writing it fails part-way.
#include "prtvtc_list/tool_platform.h"
#include "prtvtc_list/whole_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file. The tests
// compare with non-empty text, so a missing list still fails them.
std::string contentsOf(const fs::path &path) {
    std::string bytes;
    std::FILE *file = openForReading(path);
    if (file != nullptr) {
        char buffer[4096];
        // Only the count fread returned is appended, as the last block may not fill the buffer.
        // Zero ends the loop at the end of the file or on an error.
        for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, read);
        }
        static_cast<void>(std::fclose(file));
    }
    return bytes;
}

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

    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // reason after it free.
    EXPECT_EQ(error.rfind("cannot write " + list.u8string() + ": ", 0), 0U) << error;
    EXPECT_EQ(contentsOf(list), old);
    EXPECT_FALSE(fs::exists(file.backup()));
}

TEST(WholeFile, LeavesNoTemporaryFileBehind) {
    const TempFolder folder;
    const fs::path list = folder.path() / "prtvtcfilelist.txt";
    {
        WholeFile file(kListKind);
        std::string error;
        ASSERT_TRUE(file.prepare(list, error)) << error;
        file.failWritesAfter(0);
        WholeFile::Outcome outcome = WholeFile::Outcome::Written;
        EXPECT_FALSE(file.commit("1\r\na.prt a.vtc\r\n", outcome, error));
    }
    // Checked once the block has destroyed file. No list existed beforehand, so any entry would be
    // a leftover.
    EXPECT_TRUE(fs::is_empty(folder.path()));
    {
        WholeFile file(kListKind);
        std::string error;
        ASSERT_TRUE(file.prepare(list, error)) << error;
        // Starts as Replaced so that the check for Written shows commit set it.
        WholeFile::Outcome outcome = WholeFile::Outcome::Replaced;
        EXPECT_TRUE(file.commit("1\r\na.prt a.vtc\r\n", outcome, error)) << error;
        EXPECT_EQ(outcome, WholeFile::Outcome::Written);
    }
    EXPECT_EQ(contentsOf(list), "1\r\na.prt a.vtc\r\n");
    // The one entry is the list just read.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

} // namespace
