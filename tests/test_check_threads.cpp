// check looks at a long list's files on threads: what it says must be what
// it says on one thread, word for word and in the same order.
#include "prtvtc_list/check/check_command.h"

#include "list_format/byte_source.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const char *const kPrt = "FileVersion: 2\r\n\r\nNrOfConditions: 0\r\n";

// A list of many pairs, long enough to be looked at in several batches on
// threads, with a problem of every kind spread among ready pairs.
class LongListOfEveryProblem : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.path() / "sub-01");
        std::filesystem::create_directories(folder_.path() / "sub-02");
        folder_.write("faces.prt", kPrt);
        folder_.write("cut.prt",
                      "FileVersion: 2\r\nNrOfConditions: 1\r\n\r\nfaces\r\n2\r\n10 20\r\n");
        folder_.write("sub-02/faces.prt", kPrt);
        folder_.write("empty.vtc", "");
        std::filesystem::create_directories(folder_.path() / "folder.vtc");
        std::vector<std::string> lines;
        for (int i = 0; i < kPairs; ++i) {
            const std::string vtc = "sub-01/run" + std::to_string(i) + ".vtc";
            folder_.write(vtc, "VTC");
            lines.push_back("faces.prt " + vtc);
        }
        // A problem every few hundred pairs, so that each batch holds some.
        const char *const problems[] = {
            "faces.prt missing.vtc",             // the VTC file is not there
            "faces.prt empty.vtc",               // it holds nothing
            "faces.prt folder.vtc",              // it is a folder
            "nowhere.prt sub-01/run1.vtc",       // no PRT file, and the same VTC file twice
            "cut.prt sub-01/run2.vtc",           // a PRT file that cannot be read
            "sub-02/faces.prt sub-01/run3.vtc",  // another subject's protocol
            "\"faces.prt\",\"sub-01/run4.vtc\"", // a spreadsheet's row
            ("\xE2\x80\x9C"
             "faces.prt\xE2\x80\x9D sub-01/run6.vtc"), // curly quotes
        };
        std::size_t place = 150;
        for (const char *problem : problems) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place), problem);
            place += 270;
        }
        // Paths the plugin cannot use: one too long for it, a PRT path without a name.
        lines.insert(lines.begin() + 100, "faces.prt " + std::string(300, 'v') + ".vtc");
        lines.insert(lines.begin() + 200, "sub-01/ sub-01/run11.vtc");
        // The last pair of the first batch, where a look not taken is missed.
        lines.insert(lines.begin() + 1023, "nowhere.prt sub-01/run9.vtc");
        // The last pair of the second stretch that is asked whose its PRT file is.
        lines.insert(lines.begin() + 2048, "sub-02/faces.prt sub-01/run10.vtc");
        // A comment shifts the pairs after it: near the end, it shifts few.
        lines.insert(lines.end() - 3, "# a comment");
        // The count says two more than there are: the list ends early.
        std::string list = std::to_string(lines.size() + 2) + "\r\n";
        for (const std::string &line : lines) {
            list += line + "\r\n";
        }
        list_ = folder_.write("prtvtcfilelist.txt", list);
    }

    // What check says of the list on so many threads, out and err.
    std::string checkedOn(unsigned threads) const {
        CheckOptions options;
        options.list = list_;
        options.threads = threads;
        FileByteSource source(list_.c_str());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = checkList(source, list_, options);
        const std::string out = testing::internal::GetCapturedStdout();
        return std::to_string(status) + "\n" + out + testing::internal::GetCapturedStderr();
    }

    static constexpr int kPairs = 2400;
    TempFolder folder_;
    std::string list_;
};

TEST_F(LongListOfEveryProblem, SaysOnThreadsWhatItSaysOnOne) {
    const std::string alone = checkedOn(1);
    // The list holds what it was made to hold: each kind of finding is there.
    for (const char *said :
         {"the VTC file does not exist", "the VTC file is empty", "the VTC file cannot be read",
          "the PRT file does not exist", "the same VTC file is in", "the PRT file cannot be read",
          "folder says sub-02", "as a spreadsheet saved as CSV writes them", "curly quotes",
          "is a comment", "missing: the list ends", "a path is longer than 260 characters",
          "the PRT path has no file name"}) {
        EXPECT_NE(alone.find(said), std::string::npos) << said << " in\n" << alone;
    }
    EXPECT_NE(
        alone.find("line 2050, pair 2049, sub-02/faces.prt: the PRT file's folder says sub-02"),
        std::string::npos)
        << alone;
    EXPECT_EQ(checkedOn(8), alone);
    EXPECT_EQ(checkedOn(3), alone);
}

// The same list with the templates that made it beside it: each pair is
// judged by them on the threads, and told in the list's order.
TEST_F(LongListOfEveryProblem, JudgesByTemplatesOnThreadsAsOnOne) {
    folder_.write("prtvtc-list.patterns",
                  "# prtvtc-list patterns\nstudy\t.\nsub-01/run{run}.vtc\tfaces.prt\n");
    const std::string alone = checkedOn(1);
    for (const char *said :
         {"line 1025, pair 1024, nowhere.prt: the templates in prtvtc-list.patterns give its run "
          "the PRT file that faces.prt reads, not this one",
          "line 153, pair 152, faces.prt: its VTC file matches none of the VTC templates",
          "the VTC file does not exist"}) {
        EXPECT_NE(alone.find(said), std::string::npos) << said << " in\n" << alone;
    }
    // The pair at the end of the second stretch is judged too.
    EXPECT_NE(alone.find("line 2050, pair 2049, sub-02/faces.prt: the templates"),
              std::string::npos)
        << alone;
    EXPECT_EQ(checkedOn(8), alone);
    EXPECT_EQ(checkedOn(3), alone);
}

} // namespace
