// The PRT text: what protocols writes, and the one reader of what protocols,
// the host and users' hands write.
#include "host_interface/host_code_page.h"
#include "prt_format/prt_reader.h"
#include "prt_format/prt_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text is compared byte for byte, so the CR LF ends, the blank lines and the padding all
// count. Times are right-aligned in eight columns with a space between them: 10000 follows three
// spaces, 12000 four. A condition without intervals still gets its count of 0 and its colour, and
// no blank line follows the last condition.
TEST(PrtText, IsTheFormatTheHostReads) {
    const std::vector<PrtCondition> conditions = {
        {"famous", {{10000, 12000}, {34500, 36500}}, conditionColour(0)},
        {"scrambled", {}, conditionColour(1)},
    };
    EXPECT_EQ(prtText("faces", conditions), "FileVersion:        2\r\n"
                                            "\r\n"
                                            "ResolutionOfTime:   msec\r\n"
                                            "\r\n"
                                            "Experiment:         faces\r\n"
                                            "\r\n"
                                            "BackgroundColor:    0 0 0\r\n"
                                            "TextColor:          255 255 255\r\n"
                                            "TimeCourseColor:    255 255 255\r\n"
                                            "TimeCourseThick:    3\r\n"
                                            "ReferenceFuncColor: 0 0 80\r\n"
                                            "ReferenceFuncThick: 3\r\n"
                                            "\r\n"
                                            "NrOfConditions:     2\r\n"
                                            "\r\n"
                                            "famous\r\n"
                                            "2\r\n"
                                            "   10000    12000\r\n"
                                            "   34500    36500\r\n"
                                            "Color: 230 159 0\r\n"
                                            "\r\n"
                                            "scrambled\r\n"
                                            "0\r\n"
                                            "Color: 86 180 233\r\n");
    EXPECT_EQ(conditionColour(7).red, conditionColour(0).red); // the palette goes round
    EXPECT_EQ(conditionColour(6).red, 204);
}

// What a test expects of one condition: its name, its intervals (start, end,
// weights) and its colour, or none.
struct ExpectedCondition {
    std::string name;
    std::vector<PrtReadInterval> intervals;
    bool hasColour;
    Colour colour;
};

// Conditions are matched by index, so their order in the file counts. A failed ASSERT leaves only
// this helper: the calling test is marked as failed but goes on with its next statement.
void expectConditions(const PrtDocument &document, const std::vector<ExpectedCondition> &expected) {
    ASSERT_EQ(document.conditions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PrtReadCondition &condition = document.conditions[i];
        EXPECT_EQ(condition.name, expected[i].name);
        // The loop below runs to the count that was read and uses it to index the expected list,
        // so unequal counts have to stop here, before an index goes past the end.
        ASSERT_EQ(condition.intervals.size(), expected[i].intervals.size()) << condition.name;
        for (std::size_t j = 0; j < condition.intervals.size(); ++j) {
            EXPECT_EQ(condition.intervals[j].start, expected[i].intervals[j].start);
            EXPECT_EQ(condition.intervals[j].end, expected[i].intervals[j].end);
            EXPECT_EQ(condition.intervals[j].weights, expected[i].intervals[j].weights);
        }
        EXPECT_EQ(condition.hasColour, expected[i].hasColour) << condition.name;
        if (expected[i].hasColour) {
            EXPECT_EQ(condition.colour.red, expected[i].colour.red);
            EXPECT_EQ(condition.colour.green, expected[i].colour.green);
            EXPECT_EQ(condition.colour.blue, expected[i].colour.blue);
        }
    }
}

// The writer's own text goes straight into the reader, so a change of layout in one that the other
// does not follow fails here.
TEST(PrtReader, ReadsWhatProtocolsWrites) {
    const std::vector<PrtCondition> written = {
        {"famous", {{10000, 12000}, {34500, 36500}}, conditionColour(0)},
        {"scrambled", {}, conditionColour(1)},
    };
    const PrtDocument document = readPrt(prtText("faces", written));
    EXPECT_TRUE(document.readable) << document.error;
    EXPECT_EQ(document.version, 2);
    EXPECT_EQ(document.unit, PrtTimeUnit::Milliseconds);
    EXPECT_EQ(document.experiment, "faces");
    // The writer's display settings, such as BackgroundColor and TimeCourseThick, have to count as
    // known lines, although nothing here reads their values back.
    EXPECT_TRUE(document.unknownLines.empty());
    expectConditions(document,
                     {{"famous", {{10000, 12000, {}}, {34500, 36500, {}}}, true, {230, 159, 0}},
                      {"scrambled", {}, true, {86, 180, 233}}});
    EXPECT_EQ(document.conditions[0].line, 16);
}

// A file of each version, as the host or a hand made it.
struct VersionRow {
    const char *what;
    std::string text;
    int version;
    PrtTimeUnit unit;
    int weights;
    std::vector<ExpectedCondition> conditions;
};

TEST(PrtReader, ReadsEachVersion) {
    // The first row has no unit line and is expected in volumes. In the third, ParametricWeights:
    // 1 makes the 1.5 of "0 2000 1.5" a weight. The byte-order mark is a literal of its own
    // because the F of FileVersion is a hex digit and would be drawn into the escape before it. In
    // the last row, B follows A's count of 0 and has to be taken as the next name, not as a
    // colour, and 0 0 is a valid interval that ends where it starts.
    const VersionRow rows[] = {
        {"version 1: volumes without a ResolutionOfTime line, LF, no colours",
         "FileVersion: 1\n\nNrOfConditions: 2\n\nRest\n2\n1 10\n21 30\n\nTapping\n1\n11 20\n",
         1,
         PrtTimeUnit::Volumes,
         0,
         {{"Rest", {{1, 10, {}}, {21, 30, {}}}, false, {}},
          {"Tapping", {{11, 20, {}}}, false, {}}}},
        {"version 2 in volumes, tabs and a colour",
         "FileVersion:\t2\r\nResolutionOfTime:\tVolumes\r\nNrOfConditions:\t1\r\nTask A\r\n1\r\n"
         "\t5\t9\r\nColor: 1 2 3\r\n",
         2,
         PrtTimeUnit::Volumes,
         0,
         {{"Task A", {{5, 9, {}}}, true, {1, 2, 3}}}},
        {"version 3 with a parametric weight column",
         "FileVersion: 3\r\nResolutionOfTime: msec\r\nExperiment: motor\r\nParametricWeights: 1\r\n"
         "NrOfConditions: 2\r\nTapping\r\n2\r\n0 2000 1.5\r\n4000 6000 -0.25\r\nColor: 255 0 0\r\n"
         "Rest\r\n0\r\nColor: 0 0 255\r\n",
         3,
         PrtTimeUnit::Milliseconds,
         1,
         {{"Tapping", {{0, 2000, {1.5}}, {4000, 6000, {-0.25}}}, true, {255, 0, 0}},
          {"Rest", {}, true, {0, 0, 255}}}},
        {"a byte-order mark, lone CR line ends, msec in capitals, a UTF-8 name",
         "\xEF\xBB\xBF"
         "FileVersion: 2\rResolutionOfTime: MSEC\rNrOfConditions: 1\r"
         "Gesichter \xC3\xA4hnlich\r1\r+100 250.5\r",
         2,
         PrtTimeUnit::Milliseconds,
         0,
         {{"Gesichter \xC3\xA4hnlich", {{100, 250.5, {}}}, false, {}}}},
        {"a condition without a colour before one with",
         "FileVersion: 2\nResolutionOfTime: msec\nNrOfConditions: 2\nA\n0\nB\n1\n0 0\nColor: 9 9 "
         "9\n",
         2,
         PrtTimeUnit::Milliseconds,
         0,
         {{"A", {}, false, {}}, {"B", {{0, 0, {}}}, true, {9, 9, 9}}}},
    };
    for (const VersionRow &row : rows) {
        SCOPED_TRACE(row.what);
        const PrtDocument document = readPrt(row.text);
        EXPECT_TRUE(document.readable) << document.errorLine << ": " << document.error;
        EXPECT_EQ(document.version, row.version);
        EXPECT_EQ(document.unit, row.unit);
        EXPECT_EQ(document.parametricWeights, row.weights);
        EXPECT_TRUE(document.unknownLines.empty());
        expectConditions(document, row.conditions);
    }
}

// Times as hands and programs write them: whole numbers read as such, and
// every other form as the decimal it is.
TEST(PrtReader, ReadsTimesAndColoursAsWritten) {
    struct TimeRow {
        const char *line;
        double start;
        double end;
    };
    // The times are compared as exact doubles. Leading zeros do not mean octal, so 0012 is 12, and
    // a start may be negative. The fifteen-digit times are below 2^53 and stay exact. In the last
    // row 12345678901234567890 is above the largest signed 64-bit integer, about 9.22e18, so it
    // has to come out as the nearest double and not wrap round.
    const TimeRow times[] = {
        {"0012 15", 12, 15},
        {"+7 +8", 7, 8},
        {"1e3 2E3", 1000, 2000},
        {"5.0 6.25", 5, 6.25},
        {"-5 3", -5, 3},
        {"123456789012345 123456789012346", 123456789012345, 123456789012346},
        {"1234567890123456789 12345678901234567890", 1234567890123456789.0, 12345678901234567890.0},
    };
    for (const TimeRow &row : times) {
        SCOPED_TRACE(row.line);
        const PrtDocument document =
            readPrt(std::string("FileVersion: 2\nNrOfConditions: 1\nA\n1\n") + row.line + "\n");
        ASSERT_TRUE(document.readable) << document.error;
        expectConditions(document, {{"A", {{row.start, row.end, {}}}, false, {}}});
    }
    struct ColourRow {
        const char *line;
        bool read;
    };
    // A colour is exactly three numbers of at most 255 after Color or Colour; tabs, repeated
    // spaces and a trailing space do no harm.
    const ColourRow colours[] = {
        {"Color: 1 2 3", true},    {"Colour:\t1\t2  3 ", true}, {"Color: 1 2", false},
        {"Color: 1 2 3 4", false}, {"Color: 1 2 256", false},   {"Color: 1 x 3", false},
    };
    for (const ColourRow &row : colours) {
        SCOPED_TRACE(row.line);
        // With a count of 0, the row's line stands where a colour belongs. A line that cannot be
        // taken as one is no error: the condition stays without a colour and the line is listed as
        // unknown.
        const PrtDocument document =
            readPrt(std::string("FileVersion: 2\nNrOfConditions: 1\nA\n0\n") + row.line + "\n");
        ASSERT_EQ(document.conditions.size(), 1U);
        EXPECT_EQ(document.conditions[0].hasColour, row.read);
        EXPECT_EQ(document.unknownLines.size(), row.read ? 0U : 1U);
        if (row.read) {
            EXPECT_EQ(document.conditions[0].colour.blue, 3);
        }
    }
}

TEST(PrtReader, NamesLinesItDoesNotKnow) {
    // Version 4 does not stop the reading; its line is only listed, like the unknown key, the
    // loose text, the colour whose 300 is out of range and the text after the last condition.
    const PrtDocument document =
        readPrt("FileVersion: 4\nResolutionOfTime: msec\nNrOfColours: 3\nwhatever\n"
                "NrOfConditions: 1\nA\n1\n0 10\nColor: 300 0 0\n\nmore text\n");
    EXPECT_TRUE(document.readable) << document.error;
    ASSERT_EQ(document.unknownLines.size(), 5U);
    const int lines[] = {1, 3, 4, 9, 11};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(document.unknownLines[i].line, lines[i]);
    }
    EXPECT_EQ(document.unknownLines[2].text, "whatever");
    EXPECT_EQ(document.unknownLines[4].text, "more text");
    expectConditions(document, {{"A", {{0, 10, {}}}, false, {}}});
}

// A name in the system's code page: Windows code page 1252's "ö" is one byte.
TEST(PrtReader, TakesNamesThatAreNotUtf8FromTheSystemCodePage) {
    // The byte F6 followed by l is not valid UTF-8. It stands in the experiment and in a
    // condition's name, so both places are covered.
    const PrtDocument document =
        readPrt("FileVersion: 2\r\nResolutionOfTime: msec\r\nExperiment: K\xF6ln\r\n"
                "NrOfConditions: 1\r\nK\xF6ln\r\n0\r\n");
    EXPECT_TRUE(document.readable);
    // What the byte becomes depends on the machine's code page, so under one that is neither 1252
    // nor 65001 only the readability is checked. In 1252 F6 is U+00F6, which UTF-8 writes as C3
    // B6.
    if (hostCodePage() == 1252) {
        EXPECT_TRUE(document.namesDecoded);
        EXPECT_EQ(document.conditions.at(0).name, "K\xC3\xB6ln");
        EXPECT_EQ(document.experiment, "K\xC3\xB6ln");
    } else if (hostCodePage() == 65001) {
        // Neither UTF-8 nor the system's text: shown, never taken for another name.
        EXPECT_FALSE(document.namesDecoded);
        // EF BF BD is U+FFFD, the replacement character, in place of the one bad byte; the letters
        // round it stay.
        EXPECT_EQ(document.conditions.at(0).name, "K\xEF\xBF\xBDln");
    }
}

struct BrokenRow {
    const char *text;
    // Counted from 1, with 0 for a file of nothing but blanks. When the file ends too soon, this
    // is the last line it had: 2 when NrOfConditions is missing after two lines.
    int line;
    const char *error;
};

TEST(PrtReader, SaysWhereAndWhyAFileCannotBeRead) {
    const std::string head = "FileVersion: 2\nResolutionOfTime: msec\nNrOfConditions: 1\n";
    const BrokenRow rows[] = {
        {"", 0, "the file is empty"},
        {"\n\n  \n", 0, "the file is empty"},
        {"\n3\nrun1.prt run1.vtc\n", 2, "not a PRT file: it does not start with FileVersion:"},
        {"FileVersion: two\n", 1, "the file version (two) is not a whole number"},
        {"FileVersion: 2\nResolutionOfTime: seconds\n", 2,
         "the resolution of time (seconds) is neither msec nor Volumes"},
        {"FileVersion: 2\nResolutionOfTime: msec\n", 2,
         "the file ends before its NrOfConditions: line"},
        {"FileVersion: 2\nNrOfConditions: -1\n", 2,
         "the number of conditions (-1) is not a whole number of at least 0"},
        {"FileVersion: 2\nNrOfConditions: 2\nA\n0\n", 4, "the file ends before condition 2 of 2"},
        {"FileVersion: 2\nNrOfConditions: 1\nA\n", 3,
         "the file ends before the number of intervals of condition A"},
        {"FileVersion: 2\nNrOfConditions: 1\nA\nmany\n", 4,
         "the number of intervals of condition A (many) is not a whole number of at least 0"},
        {"FileVersion: 2\nNrOfConditions: 1\nA\n3\n1 2\n3 4\n", 6,
         "the file ends before interval 3 of 3 of condition A"},
        {"FileVersion: 2\nNrOfConditions: 2\nA\n99999999999\n1 2\nB\n0\n", 6,
         "interval 2 of 99999999999 of condition A is not a start and an end (B)"},
        {"FileVersion: 2\nNrOfConditions: 1\nA\n1\n10\n", 5,
         "interval 1 of 1 of condition A is not a start and an end (10)"},
        {"FileVersion: 2\nNrOfConditions: 1\nA\n1\n10 nan\n", 5,
         "interval 1 of 1 of condition A is not a start and an end (10 nan)"},
        {"FileVersion: 2\nNrOfConditions: 1\nA\n1\n10 5\n", 5,
         "interval 1 of 1 of condition A ends before it starts (10 5)"},
        {"FileVersion: 2\nParametricWeights: x\n", 2,
         "the number of parametric weights (x) is not a whole number of at least 0"},
    };
    for (const BrokenRow &row : rows) {
        SCOPED_TRACE(row.text);
        const PrtDocument document = readPrt(row.text);
        EXPECT_FALSE(document.readable);
        EXPECT_EQ(document.errorLine, row.line);
        EXPECT_EQ(document.error, row.error);
    }
    // What was read before the error is kept.
    const PrtDocument partial = readPrt(head + "A\n2\n0 10\nx y\n");
    // The bad line is the second of two announced intervals: condition A is in the document by
    // then and keeps its first, 0 to 10.
    ASSERT_EQ(partial.conditions.size(), 1U);
    EXPECT_EQ(partial.conditions[0].intervals.size(), 1U);
}

TEST(PrtReader, MeasuresIntervalsInTheFilesUnit) {
    // Times in milliseconds are points, so the length is the plain difference, 3000 - 1000; for
    // the volumes below it is 9 - 5 + 1.
    EXPECT_EQ(intervalLength({1000, 3000, {}}, PrtTimeUnit::Milliseconds), 2000);
    EXPECT_EQ(intervalLength({5, 9, {}}, PrtTimeUnit::Volumes), 5); // volumes 5 to 9, both in
}

} // namespace
