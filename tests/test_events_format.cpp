// BIDS events files read, and the events of a run that a PRT file is written from.
#include "events_format/event_time.h"
#include "events_format/events_sidecar.h"
#include "events_format/events_table.h"
#include "events_format/run_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One case: an onset and a duration in seconds, as an events file writes them, with the outcome
// expected from reading both and forming the interval.
struct TimeRow {
    const char *onset;
    const char *duration;
    TimeProblem problem; // of the onset, then the duration, then the interval
    // Whole milliseconds, like end. Rows that expect a problem carry 0 in both, and the loop
    // doesn't compare them.
    long long start;
    long long end;
};

TEST(EventTimes, ComeFromTheDecimalDigitsAsWritten) {
    // The end is rounded from the exact sum, not from two rounded parts. For 1.0004 and 0.0001 the
    // start is 1000.4 ms, so 1000, and the sum is 1000.5 ms, so 1001; adding a duration already
    // rounded to 0 would give 1000. The upper limit is 2147483647 ms and applies after rounding:
    // 2147483.6475 s is 2147483647.5 ms, which rounds one past it. It holds for the end as well:
    // 2147483 s fits, but 0.648 s more does not.
    const TimeRow rows[] = {
        {"0", "0", TimeProblem::None, 0, 0},
        {"0.0", "2", TimeProblem::None, 0, 2000},
        {".908", "1", TimeProblem::None, 908, 1908},
        {"2.9995", "0", TimeProblem::None, 3000, 3000}, // a binary double holds 2.99949...
        {"0.0005", "0", TimeProblem::None, 1, 1},       // a half rounds away from zero
        {"0.00049999", "0", TimeProblem::None, 0, 0},
        {"1e1", "0.0005", TimeProblem::None, 10000, 10001}, // the end from the exact sum
        {"1.0004", "0.0001", TimeProblem::None, 1000, 1001},
        {"24.3064", "3.", TimeProblem::None, 24306, 27306},
        {"+5", "1E-3", TimeProblem::None, 5000, 5001},
        {"0.9999996", "0.0000004", TimeProblem::None, 1000, 1000},
        {"  7  ", "1", TimeProblem::None, 7000, 8000},
        {"-0", "1", TimeProblem::None, 0, 1000},
        {"2147483.647", "0", TimeProblem::None, 2147483647, 2147483647},
        {"2147483.6475", "0", TimeProblem::TooLarge, 0, 0},
        {"2147483", "0.648", TimeProblem::TooLarge, 0, 0},
        {"1e300", "0", TimeProblem::TooLarge, 0, 0},
        {"1e-5000", "0", TimeProblem::NotANumber, 0, 0},
        {"n/a", "1", TimeProblem::NotANumber, 0, 0},
        {"", "1", TimeProblem::NotANumber, 0, 0},
        {"1.2.3", "1", TimeProblem::NotANumber, 0, 0},
        {"1e", "1", TimeProblem::NotANumber, 0, 0},
        {".", "1", TimeProblem::NotANumber, 0, 0},
        {"0x10", "1", TimeProblem::NotANumber, 0, 0},
        {"1,5", "1", TimeProblem::NotANumber, 0, 0},
        {"NaN", "1", TimeProblem::NaN, 0, 0},
        {"-inf", "1", TimeProblem::Infinite, 0, 0},
        {"1", "Infinity", TimeProblem::Infinite, 0, 0},
    };
    for (const TimeRow &row : rows) {
        DecimalNumber onset;
        DecimalNumber duration;
        TimeProblem problem = readDecimal(row.onset, onset);
        // The duration is read only when the onset was accepted, so the problem compared is the
        // first one in the order onset, duration, interval.
        if (problem == TimeProblem::None) {
            problem = readDecimal(row.duration, duration);
        }
        long long start = 0;
        long long end = 0;
        if (problem == TimeProblem::None) {
            // This step can still fail after two good numbers, as with 2147483 and 0.648, whose
            // sum is past the limit.
            problem = intervalOf(onset, duration, start, end);
        }
        EXPECT_EQ(problem, row.problem) << row.onset << " " << row.duration;
        // After a problem the row says nothing about the interval, so start and end are compared
        // only on success.
        if (row.problem == TimeProblem::None) {
            EXPECT_EQ(start, row.start) << row.onset << " " << row.duration;
            EXPECT_EQ(end, row.end) << row.onset << " " << row.duration;
        }
    }
}

TEST(EventTimes, TellNegativeNumbers) {
    DecimalNumber number;
    ASSERT_EQ(readDecimal("-0.5", number), TimeProblem::None);
    EXPECT_TRUE(number.negative);
    // The same object is read into twice. The first read set the flag, so the second has to clear
    // it: a minus sign before a value of zero does not make the number negative.
    ASSERT_EQ(readDecimal("-0.000", number), TimeProblem::None);
    EXPECT_FALSE(number.negative);
}

TEST(EventsTables, ReadUtf8WithAMarkAndEitherLineEnd) {
    // All three texts must give the same table: one with a byte-order mark, CR LF and a blank
    // line, one without a final line end, and one with padded header names and mixed blank lines.
    for (const std::string &bytes :
         {std::string("\xEF\xBB\xBFonset\tduration\ttrial_type\r\n1\t2\tValid Cue: x\r\n\r\n"),
          std::string("onset\tduration\ttrial_type\n1\t2\tValid Cue: x"),
          // Spaces at both ends of a header name, and any number of blank lines at the end.
          std::string(" onset\tduration  \ttrial_type \n1\t2\tValid Cue: x\n\n\r\n\n")}) {
        EventsTable table;
        std::vector<EventsProblem> problems;
        ASSERT_TRUE(readEventsTable(bytes, table, problems));
        // A byte-order mark left in place would become part of the first name, and "onset" would
        // not be found.
        EXPECT_EQ(table.columns, (std::vector<std::string>{"onset", "duration", "trial_type"}));
        // Blank lines at the end add no rows. The assertion also guards the indexing below.
        ASSERT_EQ(table.rows.size(), 1U);
        EXPECT_EQ(table.rows[0].line, 2U);
        EXPECT_EQ(table.rows[0].fields[2], "Valid Cue: x");
    }
}

TEST(EventsTables, RefuseWhatIsNoTable) {
    const struct {
        std::string bytes;
        std::size_t line;
        const char *text;
    } rows[] = {
        {"onset\tduration\n1\t2\t3\n", 2, "it has 3 fields, the header 2"},
        {"onset\tduration\n1\n", 2, "it has 1 field, the header 2"},
        {"onset\tduration\nM\xFCller\t2\n", 2, "it is not UTF-8 text; save the file as UTF-8"},
        {"", 1, "it has no header row"},
    };
    for (const auto &row : rows) {
        EventsTable table;
        std::vector<EventsProblem> problems;
        EXPECT_FALSE(readEventsTable(row.bytes, table, problems)) << row.text;
        // Stops the test before problems[0] is read from an empty vector.
        ASSERT_EQ(problems.size(), 1U) << row.text;
        EXPECT_EQ(problems[0].line, row.line);
        EXPECT_EQ(problems[0].text, row.text);
    }
}

// Parses the text and groups its events by the given column. "faces" is the condition name that
// takes the events when the table lacks that column.
RunEvents eventsOf(const std::string &bytes, const std::string &column = "trial_type") {
    EventsTable table;
    std::vector<EventsProblem> problems;
    // A fatal ASSERT can't be used here, since it returns without a value and this function
    // returns one.
    EXPECT_TRUE(readEventsTable(bytes, table, problems));
    return runEventsOf(table, column, "faces");
}

TEST(RunEventsOf, ModelsEachConditionInOrderOfStart) {
    const RunEvents run = eventsOf("onset\tduration\ttrial_type\n"
                                   "34.5\t2\tfamous\n"
                                   "10\t2\t famous \n"
                                   "12\tn/a\tn/a\n"
                                   "13\t1\t\n"
                                   "-1\t2\tscrambled\n"
                                   "5\t3\tscrambled\n"
                                   "5\t0\tscrambled\n");
    EXPECT_TRUE(run.problems.empty());
    // Only "famous" and "scrambled" become conditions: " famous " is trimmed and joins the first.
    ASSERT_EQ(run.intervals.size(), 2U);
    const std::vector<PrtInterval> &famous = run.intervals.at("famous");
    ASSERT_EQ(famous.size(), 2U);
    // The onset of 10 s is listed second but comes first once sorted. The later interval ends at
    // 34.5 + 2 = 36.5 s, or 36500 ms.
    EXPECT_EQ(famous[0].start, 10000);
    EXPECT_EQ(famous[1].end, 36500);
    EXPECT_EQ(run.firstLine.at("famous"), 2U);
    // Intervals that start together come in the order of their end.
    const std::vector<PrtInterval> &scrambled = run.intervals.at("scrambled");
    ASSERT_EQ(scrambled.size(), 2U);
    // Both start at 5 s. The one with duration 0 ends at 5000 and goes before the one that ends at
    // 8000, though it is listed after it.
    EXPECT_EQ(scrambled[0].end, 5000);
    EXPECT_EQ(scrambled[1].end, 8000);
    EXPECT_EQ(run.notModelled, 2U);
    ASSERT_EQ(run.leftOut.size(), 1U);
    EXPECT_EQ(run.leftOut[0].line, 6U);
}

// Each row gives one problem, which quotes the value as written. Two limits are told apart: 1e2000
// is refused as an onset by itself, while 1e12 is a readable number whose event lies too late. The
// last row passes the limit by its end: 2147483 + 1 s is 2147484000 ms, above 2147483647.
TEST(RunEventsOf, RefusesTimesThatCannotBeModelled) {
    const struct {
        const char *row;
        const char *problem;
    } rows[] = {
        {"abc\t1\tx", "the onset \"abc\" is not a number"},
        {"1\tn/a\tx", "the duration \"n/a\" is n/a: such an event cannot be modelled"},
        {"NaN\t1\tx", "the onset \"NaN\" is NaN"},
        {"1\tinf\tx", "the duration \"inf\" is infinite"},
        {"1\t-2\tx", "the duration \"-2\" is negative"},
        {"1e2000\t1\tx", "the onset \"1e2000\" is too large for a PRT file"},
        {"1e12\t1\tx", "the event is later than a PRT file can hold"},
        {"2147483\t1\tx", "the event is later than a PRT file can hold"},
    };
    for (const auto &row : rows) {
        const RunEvents run = eventsOf(std::string("onset\tduration\ttrial_type\n") + row.row);
        ASSERT_EQ(run.problems.size(), 1U) << row.row;
        EXPECT_EQ(run.problems[0].line, 2U);
        EXPECT_EQ(run.problems[0].text, row.problem);
    }
    // A column the events cannot do without is reported once for the table, not for each row.
    const RunEvents run = eventsOf("onset\ttrial_type\n1\tx\n");
    ASSERT_EQ(run.problems.size(), 1U);
    EXPECT_EQ(run.problems[0].text, "it has no duration column");
}

TEST(RunEventsOf, WithoutTheConditionColumnNamesTheColumnsThatCouldBeIt) {
    // No trial_type column here. stim_type and stim_file hold text; response_time holds numbers
    // and an n/a, which does not turn it into text.
    const RunEvents run = eventsOf("onset\tduration\tstim_type\tresponse_time\tstim_file\n"
                                   "1\t1\tfamous\t0.5\ta.png\n"
                                   "2\t1\tscrambled\t0.7\tb.png\n"
                                   "3\t1\tfamous\tn/a\tc.png\n");
    EXPECT_FALSE(run.hasConditionColumn);
    // With no column to split them by, all three events go under the fallback name that eventsOf
    // passes.
    EXPECT_EQ(run.intervals.at("faces").size(), 3U);
    EXPECT_EQ(run.conditionCandidates, (std::vector<std::string>{"stim_type", "stim_file"}));
    // Naming one of the offered columns splits the events by its values, here into two conditions.
    EXPECT_EQ(eventsOf("onset\tduration\tstim_type\n1\t1\tfamous\n2\t1\tscrambled\n", "stim_type")
                  .intervals.size(),
              2U);
}

// A column whose values could name the conditions: text, with more than one
// value and no more than twenty.
TEST(RunEventsOf, OffersTextColumnsOfAFewValuesInsteadOfTheConditionColumn) {
    // Makes count different values, such as face0 to face19, to test both sides of the limit of
    // twenty.
    const auto named = [](const char *prefix, int count) {
        std::vector<std::string> values;
        for (int i = 0; i < count; ++i) {
            values.push_back(prefix + std::to_string(i));
        }
        return values;
    };
    // Only different values count, and n/a and empty cells are no values: "famous", "famous",
    // "n/a", "" is a single value. One cell that is not a number, like the x after 1 and 2, makes
    // the whole column text.
    const struct {
        std::vector<std::string> values;
        bool offered;
    } rows[] = {
        {{"famous", "scrambled", "famous"}, true},
        {{"famous", "famous", "n/a", ""}, false}, // one value
        {{"0.5", "0.7", "n/a"}, false},           // numbers
        {{"1", "2", "x"}, true},
        {named("face", 20), true},
        {named("face", 21), false}, // a value each: a file name, a response
    };
    for (const auto &row : rows) {
        std::string bytes = "onset\tduration\tstim_type\n";
        for (const std::string &value : row.values) {
            // The times are the same in each row, so only the third column decides the outcome.
            bytes += "1\t1\t" + value + "\n";
        }
        EXPECT_EQ(eventsOf(bytes).conditionCandidates,
                  row.offered ? std::vector<std::string>{"stim_type"} : std::vector<std::string>{})
            << row.values.size() << " values from " << row.values[0];
    }
}

// The order written in the file has to survive: "unfamiliar" comes before "famous", which a
// container sorted by key would swap.
TEST(EventsSidecars, KeepTheirLevelsInOrder) {
    EventsSidecar sidecar;
    std::string error;
    ASSERT_TRUE(sidecar.read(R"({"onset": {"Units": "s"},
        "trial_type": {"Levels": {"unfamiliar": "x", "famous": "y", "scrambled": "z"}}})",
                             error));
    std::vector<std::string> levels;
    ASSERT_TRUE(sidecar.levelsOf("trial_type", levels));
    EXPECT_EQ(levels, (std::vector<std::string>{"unfamiliar", "famous", "scrambled"}));
    EXPECT_TRUE(sidecar.describes("onset"));
    // A column can be described without having levels: "onset" has only units, so describes is
    // true and levelsOf false.
    EXPECT_FALSE(sidecar.levelsOf("onset", levels));
    EXPECT_FALSE(sidecar.describes("duration"));
    EXPECT_FALSE(sidecar.read("{\"trial_type\": ", error));
    EXPECT_EQ(error, "it is not valid JSON");
    // Valid JSON with an array at the top is refused too, with a message of its own.
    EXPECT_FALSE(sidecar.read("[1, 2]", error));
    EXPECT_EQ(error, "it is not a JSON object");
}

} // namespace
