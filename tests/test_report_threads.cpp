// The report reads a list's files on threads beside check, and makes and
// compares its rows while check goes on: the page it writes, and what it
// says, must be the same on any number of threads, byte for byte.
#include "prtvtc_list/report/report_command.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A protocol of two conditions, its times shifted by shift ms; lasting
// longer where last is given, without scrambled where lacking is true.
std::string protocol(int shift, int last = 0, bool lacking = false) {
    std::string text = "FileVersion: 2\r\n\r\nResolutionOfTime: msec\r\n\r\nNrOfConditions: " +
                       std::string(lacking ? "1" : "2") + "\r\n\r\nfamous\r\n2\r\n";
    text += std::to_string(10000 + shift) + " " + std::to_string(12000 + shift) + "\r\n";
    const int end = last > 0 ? last : 36500 + shift;
    text += std::to_string(end - 2000) + " " + std::to_string(end) + "\r\nColor: 230 159 0\r\n";
    if (!lacking) {
        text += "\r\nscrambled\r\n1\r\n" + std::to_string(20000 + shift) + " " +
                std::to_string(22000 + shift) + "\r\nColor: 86 180 233\r\n";
    }
    return text;
}

// Many runs of two tasks, more than one thread reads at a time and more than
// check looks at on one, with a run of every kind the page tells apart
// spread among them: one design shared by a task's runs, runs of their own,
// one that lasts far longer, one that lacks a condition, two that share
// another run's content, a PRT file that does not read as one, one that is
// not there, a folder where a PRT file should be, one PRT file named by two
// spellings of its path, a VTC file that is not there, a large file named as
// a PRT file.
class ReportOfManyRuns : public testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> lines;
        for (int subject = 1; subject <= kSubjects; ++subject) {
            const std::string number = (subject < 10    ? "00"
                                        : subject < 100 ? "0"
                                                        : "") +
                                       std::to_string(subject);
            const std::string func = "sub-" + number + "/func/";
            fs::create_directories(folder_.path() / func);
            for (int run = 1; run <= 2; ++run) {
                for (const char *task : {"faces", "motor"}) {
                    const std::string name =
                        "sub-" + number + "_task-" + task + "_run-" + std::to_string(run);
                    const std::string prt = func + name + "_events.prt";
                    const std::string vtc = func + name + "_bold.vtc";
                    // motor: one design for every subject; faces: each its own.
                    std::string content = std::string(task) == "motor"
                                              ? protocol(run * 100)
                                              : protocol(1000 + subject * 7 + run);
                    if (std::string(task) == "faces" && subject == 40 && run == 1) {
                        content = protocol(0, 400000); // far longer than the others
                    } else if (std::string(task) == "faces" && subject == 77 && run == 2) {
                        content = protocol(5, 0, true); // lacks scrambled
                    } else if (std::string(task) == "faces" && (subject == 90 || subject == 120)) {
                        content = protocol(1000 + 3 * 7 + run); // sub-003's
                    } else if (std::string(task) == "faces" && subject == 55 && run == 2) {
                        content = "FileVersion: 2\r\nNrOfConditions: 1\r\nfamous\r\n2\r\n10 20\r\n";
                    }
                    std::string listedPrt = prt;
                    if (std::string(task) == "motor" && subject == 60 && run == 1) {
                        listedPrt = "missing/" + name + "_events.prt";
                    } else if (std::string(task) == "motor" && subject == 61 && run == 2) {
                        fs::create_directories(folder_.path() / prt);
                        content.clear();
                    } else if (std::string(task) == "faces" && subject == 62 && run == 1) {
                        listedPrt = "./" + prt; // the same file as its own pair names again
                        lines.push_back(prt + " " + vtc);
                    }
                    if (!content.empty()) {
                        folder_.write(prt, content);
                    }
                    if (!(std::string(task) == "motor" && subject == 130 && run == 2)) {
                        folder_.write(vtc, "VTC");
                    }
                    lines.push_back(listedPrt + " " + vtc);
                }
            }
        }
        // Last, a file far too large for a PRT file named as one: the thread
        // that reads it is still at it when the others are done.
        folder_.write("large.vtc", std::string(std::size_t{17} * 1024 * 1024, 'v'));
        lines.push_back("large.vtc sub-001/func/sub-001_task-faces_run-1_bold.vtc");
        std::string list = std::to_string(lines.size()) + "\r\n";
        for (const std::string &line : lines) {
            list += line + "\r\n";
        }
        list_ = folder_.write("prtvtcfilelist.txt", list);
    }

    // The exit status, what was said and the page, on so many threads; the
    // page is removed again, so that each run writes it anew.
    std::string reportedOn(unsigned threads) const {
        ReportOptions options;
        options.list = list_;
        options.threads = threads;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = runReport(options);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        const fs::path page = folder_.path() / "prtvtcfilelist.html";
        std::ostringstream bytes;
        bytes << std::ifstream(page, std::ios::binary).rdbuf();
        fs::remove(page);
        return std::to_string(status) + "\n" + out + err + "\n" + bytes.str();
    }

    static constexpr int kSubjects = 150;
    TempFolder folder_;
    std::string list_;
};

TEST_F(ReportOfManyRuns, WritesOnThreadsThePageItWritesOnOne) {
    const std::string alone = reportedOn(1);
    // The page holds what the study was made to hold.
    for (const char *said :
         {"Wrote ", "602 pairs, 594 ready, 8 with problems", "the PRT file does not exist",
          "the VTC file does not exist", "the PRT file cannot be read (",
          "the PRT file cannot be read: line 5", "lasts 400 s, far longer than the task",
          "lacks condition scrambled, which most of the task",
          "same content as sub-090/func/sub-090_task-faces_run-1_events.prt",
          "have protocols of the same content: one design for all", "larger than 16 MiB",
          "id='pair-602'"}) {
        EXPECT_NE(alone.find(said), std::string::npos) << said << " in\n" << alone.substr(0, 4000);
    }
    EXPECT_EQ(reportedOn(8), alone);
    EXPECT_EQ(reportedOn(3), alone);
    EXPECT_EQ(reportedOn(2), alone);
}

TEST_F(ReportOfManyRuns, NamesOnThreadsWhoseRunsTheTemplatesSay) {
    folder_.write("prtvtc-list.patterns",
                  "# prtvtc-list patterns\nstudy\t.\n"
                  "sub-{subject}/func/*_task-{task}_run-{run}_bold.vtc\t"
                  "sub-{subject}/func/*_task-{task}_run-{run}_events.prt\n");
    const std::string alone = reportedOn(1);
    for (const char *said : {">subject 001, task faces, run 1<", ">subject 150, task motor, run 2<",
                             "by the templates in prtvtc-list.patterns"}) {
        EXPECT_NE(alone.find(said), std::string::npos) << said << " in\n" << alone.substr(0, 4000);
    }
    EXPECT_EQ(reportedOn(8), alone);
    EXPECT_EQ(reportedOn(3), alone);
}

} // namespace
