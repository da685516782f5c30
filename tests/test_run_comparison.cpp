// What the report says of a task's runs: the marks beside each run and the
// notes said once for a task, worked out from PRT files on disk as the page's
// own reading finds them.
#include "prtvtc_list/report/report_model.h"
#include "prtvtc_list/report/report_page.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Interval {
    long start;
    long end;
};
struct Condition {
    std::string name;
    std::vector<Interval> intervals;
};

std::string prtText(const std::vector<Condition> &conditions, const char *unit = "msec") {
    std::string text = std::string("FileVersion: 2\r\nResolutionOfTime: ") + unit +
                       "\r\nNrOfConditions: " + std::to_string(conditions.size()) + "\r\n";
    for (const Condition &condition : conditions) {
        text +=
            "\r\n" + condition.name + "\r\n" + std::to_string(condition.intervals.size()) + "\r\n";
        for (const Interval &interval : condition.intervals) {
            text += std::to_string(interval.start) + " " + std::to_string(interval.end) + "\r\n";
        }
    }
    return text;
}

// A protocol of one condition whose one interval starts at start ms and ends
// at seconds: as many contents as starts.
std::string lasting(long seconds, long start = 0) {
    return prtText({{"A", {{start, seconds * 1000}}}});
}

// A list's runs, each with its PRT file in a folder of the test's own,
// compared as the report compares them.
class Runs {
public:
    // A run of subject's run label of task, whose PRT file is name with text
    // (a file already written under name is named again, as make's shared
    // protocol is); no text and no file of that name: a file that is missing.
    std::size_t add(const std::string &subject, const std::string &task, const std::string &run,
                    const std::string &name, const std::string *text) {
        const std::filesystem::path path = folder_.path() / name;
        if (text != nullptr && !std::filesystem::exists(path)) {
            std::filesystem::create_directories(path.parent_path());
            folder_.write(name, *text);
        }
        ReportRow row;
        row.run.pair = static_cast<int>(report.rows.size()) + 1;
        row.run.line = row.run.pair + 1;
        row.run.prt = name;
        row.owner.subject = subject;
        row.owner.task = task;
        row.owner.run = run;
        row.whose = ownerText(row.owner);
        row.ready = true;
        row.file = report.library.add(path.string());
        report.rows.push_back(std::move(row));
        return report.rows.size() - 1;
    }
    std::size_t add(const std::string &subject, const std::string &task, const std::string &run,
                    const std::string &text) {
        return add(subject, task, run,
                   subject + "_" + task + "_" + run + "_" + std::to_string(report.rows.size()) +
                       ".prt",
                   &text);
    }
    // A folder of that name, listed as a PRT file.
    std::size_t addFolder(const std::string &name) {
        std::filesystem::create_directories(folder_.path() / name);
        return add("01", "faces", "1", name, nullptr);
    }

    void compare() {
        report.library.readShare();
        report.library.settle();
        compareRuns(report);
    }

    // What the run is told, one mark a line.
    std::string marks(std::size_t row) const {
        std::string text;
        for (const std::string &said : report.rows[row].differences) {
            text += (text.empty() ? "" : "\n") + said;
        }
        return text;
    }
    std::vector<std::string> allMarks() const {
        std::vector<std::string> said;
        for (std::size_t i = 0; i < report.rows.size(); ++i) {
            said.push_back(marks(i));
        }
        return said;
    }
    std::vector<std::string> notes() const {
        std::vector<std::string> said;
        for (const ReportSection &section : report.sections) {
            said.insert(said.end(), section.notes.begin(), section.notes.end());
        }
        return said;
    }

    Report report;

private:
    TempFolder folder_;
};

TEST(RunComparison, TellsIntervalsThatOverlapNotThoseThatTouch) {
    struct Row {
        const char *unit;
        std::vector<Interval> intervals;
        const char *said;
    };
    const Row rows[] = {
        {"Volumes", {{1, 10}, {11, 20}}, ""}, // volume 10 ends where volume 11 begins
        {"Volumes", {{1, 10}, {10, 20}}, "condition A: intervals overlap (0–10 and 9–20 volumes)"},
        {"msec", {{1000, 2000}, {2000, 3000}}, ""},
        {"msec", {{1000, 2500}, {2000, 3000}}, "condition A: intervals overlap (1–2.5 and 2–3 s)"},
        // Found in time's order, however the file lists them; each counted.
        {"msec",
         {{8000, 9000}, {1000, 2500}, {2000, 3000}, {8500, 9500}},
         "condition A: intervals overlap (1–2.5 and 2–3 s), and 1 more"},
        {"Volumes", {{5, 5}, {5, 5}}, "condition A: intervals overlap (4–5 and 4–5 volumes)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.said);
        Runs runs;
        runs.add("01", "faces", "1", prtText({{"A", row.intervals}}, row.unit));
        runs.compare();
        EXPECT_EQ(runs.marks(0), row.said);
    }
    // Each condition alone: intervals of two conditions may cover one moment.
    Runs twoConditions;
    twoConditions.add("01", "faces", "1",
                      prtText({{"A", {{1000, 2500}}}, {"B", {{2000, 3000}, {2500, 4000}}}}));
    twoConditions.compare();
    EXPECT_EQ(twoConditions.marks(0), "condition B: intervals overlap (2–3 and 2.5–4 s)");
}

TEST(RunComparison, MostRunsIsMoreThanHalfOfThem) {
    struct Row {
        const char *description;
        std::vector<std::vector<std::string>> conditionsOfRuns;
        std::vector<std::string> said;       // by run
        std::vector<std::string> conditions; // those most runs have
    };
    const std::string hasB = "has condition B, which most of the task's runs do not";
    const std::string lacksB = "lacks condition B, which most of the task's runs have";
    const std::vector<Row> rows = {
        {"a condition in half the runs marks none",
         {{"A", "B"}, {"A", "B"}, {"A"}, {"A"}},
         {"", "", "", ""},
         {"A"}},
        {"two runs that disagree", {{"A"}, {"B"}}, {"", ""}, {}},
        {"each has one that the others lack",
         {{"A", "B"}, {"A", "C"}, {"A", "D"}},
         {hasB, "has condition C, which most of the task's runs do not",
          "has condition D, which most of the task's runs do not"},
         {"A"}},
        {"one lacks what two have", {{"A", "B"}, {"A", "B"}, {"A"}}, {"", "", lacksB}, {"A", "B"}},
        {"one lacks two",
         {{"A", "B", "C"}, {"A", "B", "C"}, {"A", "B", "C"}, {"A"}},
         {"", "", "", "lacks conditions B and C, which most of the task's runs have"},
         {"A", "B", "C"}},
        {"one has one more", {{"A"}, {"A", "B"}, {"A"}}, {"", hasB, ""}, {"A"}},
        {"one has two more",
         {{"A"}, {"A"}, {"A", "B", "C"}},
         {"", "", "has conditions B and C, which most of the task's runs do not"},
         {"A"}},
        // A condition written twice in one file is one of its conditions.
        {"one has one twice",
         {{"A", "B", "B"}, {"A", "C"}, {"A", "C"}},
         {"lacks condition C, which most of the task's runs have\n"
          "has condition B, which most of the task's runs do not",
          "", ""},
         {"A", "C"}},
        {"both at once",
         {{"A", "C"}, {"A", "C"}, {"A", "B"}},
         {"", "",
          "lacks condition C, which most of the task's runs have\n"
          "has condition B, which most of the task's runs do not"},
         {"A", "C"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.description);
        Runs runs;
        long shift = 0; // each run a content of its own
        for (const std::vector<std::string> &names : row.conditionsOfRuns) {
            std::vector<Condition> conditions;
            for (const std::string &name : names) {
                conditions.push_back({name, {{1000 + shift, 2000 + shift}}});
            }
            runs.add("0" + std::to_string(runs.report.rows.size() + 1), "faces", "1",
                     prtText(conditions));
            shift += 10;
        }
        runs.compare();
        EXPECT_EQ(runs.allMarks(), row.said);
        ASSERT_EQ(runs.report.sections.size(), 1U);
        EXPECT_EQ(runs.report.sections[0].conditions, row.conditions);
        // The runs the summary counts as odd: those with a mark.
        EXPECT_EQ(runs.report.sections[0].odd,
                  static_cast<std::size_t>(
                      std::count_if(row.said.begin(), row.said.end(),
                                    [](const std::string &said) { return !said.empty(); })));
    }
}

// The summary's conditions of a task: none when no condition is in most of
// its runs, which is not the same as none read.
TEST(RunComparison, TheSummarySaysWhenNoConditionIsInMostRuns) {
    Runs runs;
    runs.add("01", "faces", "1", prtText({{"A", {{1000, 2000}}}}));
    runs.add("02", "faces", "1", prtText({{"B", {{1000, 2000}}}}));
    runs.add("01", "motor", "1", "missing.prt", nullptr);
    runs.compare();
    const std::string page = reportPage(runs.report);
    EXPECT_NE(page.find("</td><td>none that most of its runs have</td>"), std::string::npos);
    EXPECT_NE(page.find("Task motor</a></td><td>1</td><td>none read</td>"), std::string::npos);
}

TEST(RunComparison, AConditionWithoutIntervalsHasNone) {
    const auto run = [](long shift, bool rest) {
        return prtText(
            {{"A", {{1000 + shift, 2000 + shift}}},
             {"Rest", rest ? std::vector<Interval>{{3000, 4000}} : std::vector<Interval>{}}});
    };
    Runs everyEmpty;
    for (long shift : {0, 10, 20}) {
        everyEmpty.add("0" + std::to_string(shift), "faces", "1", run(shift, false));
    }
    everyEmpty.compare();
    EXPECT_EQ(everyEmpty.allMarks(), std::vector<std::string>(3, ""));

    Runs oneEmpty;
    oneEmpty.add("01", "faces", "1", run(0, true));
    oneEmpty.add("02", "faces", "1", run(10, true));
    oneEmpty.add("03", "faces", "1", run(20, false));
    oneEmpty.add("04", "faces", "1", run(30, false));
    oneEmpty.compare();
    // Two of four with intervals of Rest are not most.
    EXPECT_EQ(oneEmpty.allMarks(), std::vector<std::string>(4, ""));

    Runs lacking;
    lacking.add("01", "faces", "1", run(0, true));
    lacking.add("02", "faces", "1", run(10, true));
    lacking.add("03", "faces", "1", run(20, false));
    lacking.compare();
    EXPECT_EQ(
        lacking.allMarks(),
        (std::vector<std::string>{
            "", "", "no intervals of condition Rest, where most of the task's runs have some"}));

    Runs lackingTwo;
    for (long shift : {0, 10}) {
        lackingTwo.add("0" + std::to_string(shift), "faces", "1",
                       prtText({{"A", {{1000 + shift, 2000 + shift}}},
                                {"Cue", {{2500, 2600}}},
                                {"Rest", {{3000, 4000}}}}));
    }
    lackingTwo.add("03", "faces", "1", prtText({{"A", {{1000, 2000}}}, {"Cue", {}}, {"Rest", {}}}));
    lackingTwo.compare();
    EXPECT_EQ(lackingTwo.allMarks(),
              (std::vector<std::string>{
                  "", "",
                  "no intervals of conditions Cue and Rest, where most of the task's runs have "
                  "some"}));
}

TEST(RunComparison, ALengthFarFromTheMedianIsTold) {
    struct Row {
        std::vector<long> seconds;
        std::vector<std::string> said;
    };
    const std::vector<Row> rows = {
        {{100, 100, 140, 400},
         {"", "", "", "lasts 400 s, far longer than the task's other runs (120 s, the median)"}},
        {{100, 300, 100},
         {"", "lasts 300 s, far longer than the task's other runs (100 s, the median)", ""}},
        {{100, 100, 150}, {"", "", ""}}, // 1.5 times is not more than 1.5 times
        {{100, 100, 151},
         {"", "", "lasts 151 s, far longer than the task's other runs (100 s, the median)"}},
        {{100, 400}, {"", ""}}, // of two, neither is the odd one
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.seconds.back());
        Runs runs;
        for (const long seconds : row.seconds) {
            const long start = static_cast<long>(runs.report.rows.size()) * 10;
            runs.add("0" + std::to_string(start), "faces", "1", lasting(seconds, start));
        }
        runs.compare();
        EXPECT_EQ(runs.allMarks(), row.said);
    }
    // Protocols without intervals last nothing: where most runs' do, no run
    // is far longer than a median of nothing.
    Runs noIntervals;
    const std::string none = prtText({{"A", {}}});
    noIntervals.add("01", "faces", "1", "protocols/none.prt", &none);
    noIntervals.add("02", "faces", "1", "protocols/none.prt", &none);
    noIntervals.add("03", "faces", "1", lasting(10));
    noIntervals.compare();
    EXPECT_EQ(noIntervals.allMarks(), std::vector<std::string>(3, ""));
}

TEST(RunComparison, AnUnreadableRunJoinsItsTasksMostCommonUnit) {
    Runs runs;
    const std::string volumes = prtText({{"A", {{1, 10}}}}, "Volumes");
    runs.add("01", "faces", "1", volumes);
    runs.add("02", "faces", "1", prtText({{"A", {{1, 12}}}}, "Volumes"));
    runs.add("03", "faces", "1", lasting(20));
    const std::string garbage = "3\r\na.prt a.vtc\r\n";
    const std::size_t unreadable = runs.add("04", "faces", "1", garbage);
    const std::size_t missing = runs.add("05", "faces", "1", "missing.prt", nullptr);
    runs.compare();
    const Report &report = runs.report;
    ASSERT_EQ(report.sections.size(), 2U);
    EXPECT_EQ(report.sections[0].unit, PrtTimeUnit::Volumes);
    EXPECT_EQ(report.sections[0].rows, (std::vector<std::size_t>{0, 1, unreadable, missing}));
    EXPECT_EQ(report.sections[1].unit, PrtTimeUnit::Milliseconds);
    EXPECT_EQ(runs.marks(unreadable), "its PRT file cannot be read: line 1: not a PRT file: it "
                                      "does not start with FileVersion:");
}

TEST(RunComparison, ATasksNameInAnyCaseIsOneTask) {
    Runs runs;
    runs.add("01", "Faces", "1", lasting(10, 0));
    runs.add("02", "faces", "1", lasting(10, 10));
    runs.add("03", "FACES", "1", lasting(10, 20));
    runs.add("01", "motor", "1", lasting(10, 30));
    runs.compare();
    ASSERT_EQ(runs.report.sections.size(), 2U);
    EXPECT_EQ(runs.report.sections[0].task, "Faces"); // as first written
    EXPECT_EQ(runs.report.sections[0].rows, (std::vector<std::size_t>{0, 1, 2}));
}

TEST(RunComparison, AnEmptyFileAndAFolderAreToldAsSuch) {
    Runs runs;
    const std::string empty;
    runs.add("01", "faces", "1", "empty.prt", &empty);
    runs.addFolder("folder.prt");
    runs.compare();
    EXPECT_EQ(runs.marks(0), "its PRT file cannot be read: the file is empty");
    EXPECT_EQ(runs.marks(1), "its PRT file cannot be read (Is a directory)");
}

// One file named by several pairs is read once and is one file, however
// many runs it serves: make's protocol for a task's every run.
TEST(RunComparison, OneFileForSeveralRunsIsNoCopy) {
    Runs runs;
    const std::string shared = lasting(100);
    for (const char *subject : {"01", "02", "03"}) {
        runs.add(subject, "faces", "1", "protocols/faces.prt", &shared);
    }
    runs.compare();
    EXPECT_EQ(runs.report.library.files().size(), 1U);
    EXPECT_EQ(runs.report.library.contents().size(), 1U);
    EXPECT_EQ(runs.report.library.contents()[0].files, 1U);
    EXPECT_EQ(runs.allMarks(), std::vector<std::string>(3, ""));
    EXPECT_EQ(runs.notes(), std::vector<std::string>{});
}

// However the list spells its path, a file is one file, read once.
TEST(RunComparison, AFileNamedTwoWaysIsOneFile) {
    Runs runs;
    const std::string shared = lasting(100);
    runs.add("01", "faces", "1", "protocols/faces.prt", &shared);
    runs.add("02", "faces", "1", "protocols/./faces.prt", &shared);
    runs.add("03", "faces", "1", "protocols//faces.prt", &shared);
    runs.add("04", "faces", "1", lasting(100, 10));
    runs.add("05", "faces", "1", lasting(100, 20));
    runs.add("06", "faces", "1", lasting(100, 30));
    runs.add("07", "faces", "1", lasting(100, 40));
    runs.compare();
    const auto &files = runs.report.library.files();
    ASSERT_EQ(files.size(), 7U);
    EXPECT_EQ(files[1].same, 0);
    EXPECT_EQ(files[2].same, 0);
    EXPECT_EQ(files[3].same, 3);
    EXPECT_EQ(files[1].content, files[0].content);
    EXPECT_EQ(runs.report.library.contents()[0].files, 1U);
    // Three of seven runs on one file: no copy, where three copies would be.
    EXPECT_EQ(runs.allMarks(), std::vector<std::string>(7, ""));

    // With a copy of it too, its runs are told the copy, never their own file.
    Runs withCopy;
    withCopy.add("01", "faces", "1", "protocols/faces.prt", &shared);
    withCopy.add("02", "faces", "1", "protocols/./faces.prt", &shared);
    withCopy.add("03", "faces", "1", lasting(100, 10));
    withCopy.add("04", "faces", "1", lasting(100, 20));
    withCopy.add("05", "faces", "1", lasting(100, 30));
    withCopy.add("06", "faces", "1", "copy.prt", &shared);
    withCopy.compare();
    EXPECT_EQ(withCopy.report.library.contents()[0].files, 2U);
    const std::string ofCopy =
        "same content as copy.prt, the PRT file of pair 6 (06, task faces, run 1)";
    EXPECT_EQ(withCopy.allMarks(),
              (std::vector<std::string>{ofCopy, ofCopy, "", "", "",
                                        "same content as protocols/faces.prt, the PRT file of pair "
                                        "1 (01, task faces, run 1)"}));
}

TEST(RunComparison, RunsOfTwoTasksWithOneContentAreCopies) {
    Runs runs;
    runs.add("01", "faces", "1", lasting(100));
    runs.add("01", "motor", "1", lasting(100));
    runs.compare();
    EXPECT_EQ(
        runs.allMarks(),
        (std::vector<std::string>{
            "same content as 01_motor_1_1.prt, the PRT file of pair 2 (01, task motor, run 1)",
            "same content as 01_faces_1_0.prt, the PRT file of pair 1 (01, task faces, run 1)"}));
    // A task's design on a run of another task: that run is the copy.
    Runs design;
    for (const char *subject : {"01", "02", "03"}) {
        design.add(subject, "faces", "1", lasting(100));
    }
    design.add("01", "motor", "1", lasting(100));
    design.add("02", "motor", "1", lasting(200));
    design.add("03", "motor", "1", lasting(210));
    design.compare();
    EXPECT_EQ(
        design.allMarks(),
        (std::vector<std::string>{
            "", "", "",
            "same content as 01_faces_1_0.prt, the PRT file of pair 1 (01, task faces, run 1)", "",
            ""}));
    EXPECT_EQ(design.notes(),
              std::vector<std::string>{
                  "3 runs of run 1 have protocols of the same content: one design for all"});
}

// Whether a content that several runs share is the task's design or a copy,
// the task's runs say together.
TEST(RunComparison, CopiesAndDesignsAreDecidedOverTheTask) {
    struct Run {
        const char *subject;
        const char *run;
        long content; // runs of one number share one content
    };
    struct Row {
        const char *description;
        std::vector<Run> runs;
        std::vector<std::size_t> copies; // the runs told the copy
        std::vector<std::string> notes;
    };
    const std::vector<Row> rows = {
        {"each subject's own timings, one run 1 a copy of another's",
         {{"01", "1", 1},
          {"01", "2", 2},
          {"02", "1", 3},
          {"02", "2", 4},
          {"03", "1", 1},
          {"03", "2", 5}},
         {0, 4},
         {}},
        {"one design for every run",
         {{"01", "1", 1}, {"01", "2", 1}, {"02", "1", 1}, {"02", "2", 1}},
         {},
         {"4 runs of runs 1 and 2 have protocols of the same content: one design for all"}},
        {"a design for each run",
         {{"01", "2", 2}, {"01", "1", 1}, {"02", "2", 2}, {"02", "1", 1}},
         {},
         {"2 runs of run 2 have protocols of the same content: one design for all",
          "2 runs of run 1 have protocols of the same content: one design for all"}},
        {"counterbalanced versions",
         {{"01", "1", 1},
          {"01", "2", 2},
          {"02", "1", 1},
          {"02", "2", 2},
          {"03", "1", 2},
          {"03", "2", 1},
          {"04", "1", 2},
          {"04", "2", 1}},
         {},
         {"4 runs of runs 1 and 2 have protocols of the same content: one design for all",
          "4 runs of runs 1 and 2 have protocols of the same content: one design for all"}},
        {"two of five share: a copy",
         {{"01", "1", 1}, {"02", "1", 1}, {"03", "1", 2}, {"04", "1", 3}, {"05", "1", 4}},
         {0, 1},
         {}},
        {"two of four share: a copy, as half is not more than half",
         {{"01", "1", 1}, {"02", "1", 1}, {"03", "1", 2}, {"04", "1", 3}},
         {0, 1},
         {}},
        {"two of three share: the design, one run of its own",
         {{"01", "1", 1}, {"02", "1", 1}, {"03", "1", 2}},
         {},
         {"2 runs of run 1 have protocols of the same content: one design for all"}},
        {"a content that only one subject's runs share is a copy among designs",
         {{"01", "1", 3},
          {"01", "2", 3},
          {"02", "1", 1},
          {"02", "2", 2},
          {"03", "1", 1},
          {"03", "2", 2}},
         {0, 1},
         {"2 runs of run 1 have protocols of the same content: one design for all",
          "2 runs of run 2 have protocols of the same content: one design for all"}},
        // A list cut by subject: its runs alone say.
        {"one subject's runs, two of three alike",
         {{"01", "1", 1}, {"01", "2", 1}, {"01", "3", 2}},
         {},
         {"2 runs of runs 1 and 2 have protocols of the same content: one design for all"}},
        {"one subject's runs, two of four alike",
         {{"01", "1", 1}, {"01", "2", 1}, {"01", "3", 2}, {"01", "4", 3}},
         {0, 1},
         {}},
        // One run listed twice, with two files of one content: no copy of
        // another run's protocol.
        {"one run twice", {{"01", "1", 1}, {"01", "1", 1}, {"02", "1", 2}}, {}, {}},
        // The design's runs as their labels are written: a lab's carry their
        // word, numbers are said as runs; one label written two ways is said once.
        {"a lab's run labels",
         {{"01", "run1", 1}, {"01", "run2", 1}, {"02", "run1", 1}, {"02", "run2", 1}},
         {},
         {"4 runs of run1 and run2 have protocols of the same content: one design for all"}},
        {"numbers and a lab's labels",
         {{"01", "1", 1}, {"01", "runB", 1}, {"02", "1", 1}, {"02", "runB", 1}},
         {},
         {"4 runs of run 1 and runB have protocols of the same content: one design for all"}},
        {"one label in two cases",
         {{"01", "run1", 1}, {"02", "RUN1", 1}},
         {},
         {"2 runs of run1 have protocols of the same content: one design for all"}},
        {"runs without labels",
         {{"01", "", 1}, {"02", "", 1}},
         {},
         {"2 runs have protocols of the same content: one design for all"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.description);
        Runs runs;
        std::map<long, std::size_t> first; // each content's first run
        for (const Run &run : row.runs) {
            const std::size_t i =
                runs.add(run.subject, "faces", run.run, lasting(100, run.content));
            first.emplace(run.content, i);
        }
        runs.compare();
        EXPECT_EQ(runs.notes(), row.notes);
        std::vector<std::size_t> copies;
        for (std::size_t i = 0; i < row.runs.size(); ++i) {
            if (!runs.marks(i).empty()) {
                copies.push_back(i);
            }
        }
        EXPECT_EQ(copies, row.copies);
        if (copies != row.copies) {
            continue; // which other run each is told of follows from the right copies only
        }
        for (const std::size_t i : copies) {
            // Told which other run's file it has the content of.
            const std::size_t other = first[row.runs[i].content] == i
                                          ? row.copies[row.copies[0] == i ? 1 : 0]
                                          : first[row.runs[i].content];
            EXPECT_EQ(runs.marks(i), "same content as " + runs.report.rows[other].run.prt +
                                         ", the PRT file of pair " + std::to_string(other + 1) +
                                         " (" + runs.report.rows[other].whose + ")");
        }
    }
}

} // namespace
