// The drawing of a task's runs: the ticks of its axis, and each condition's
// colour.
#include "prtvtc_list/report/protocol_drawing.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The axis' ticks: a round step that the length gives, the last at the end
// when the length is a multiple of it.
TEST(RunDrawing, TicksTheAxisAtItsStepToItsEnd) {
    // The last field holds the whole attribute text of the closing tick, so position, height and
    // anchor are checked in one comparison.
    struct Row {
        double end;
        PrtTimeUnit unit;
        std::vector<std::string> ticks;
        std::string last; // where the last stands, and how it is anchored
    };
    // A length that is a multiple of the step closes at 100%: 0.3 in steps of 0.05 gives six
    // steps, and labels that must come out round although 0.05 has no exact binary form. With 37.5
    // and a step of 5 the last tick is 35, and 35 / 37.5 puts it at 93.333%.
    const std::vector<Row> rows = {
        {100,
         PrtTimeUnit::Milliseconds,
         {"0 s", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"},
         "x='100%' y='12' text-anchor='end'"},
        {37.5,
         PrtTimeUnit::Milliseconds,
         {"0 s", "5", "10", "15", "20", "25", "30", "35"},
         "x='93.333%' y='12' text-anchor='end'"},
        {30,
         PrtTimeUnit::Volumes,
         {"0 vol.", "5", "10", "15", "20", "25", "30"},
         "x='100%' y='12' text-anchor='end'"},
        {1,
         PrtTimeUnit::Milliseconds,
         {"0 s", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"},
         "x='100%' y='12' text-anchor='end'"},
        {3,
         PrtTimeUnit::Milliseconds,
         {"0 s", "0.5", "1", "1.5", "2", "2.5", "3"},
         "x='100%' y='12' text-anchor='end'"},
        {0.3,
         PrtTimeUnit::Milliseconds,
         {"0 s", "0.05", "0.1", "0.15", "0.2", "0.25", "0.3"},
         "x='100%' y='12' text-anchor='end'"},
        {2000,
         PrtTimeUnit::Volumes,
         {"0 vol.", "200", "400", "600", "800", "1000", "1200", "1400", "1600", "1800", "2000"},
         "x='100%' y='12' text-anchor='end'"},
    };
    // Group 1 takes a tick's attributes, group 2 its label.
    const std::regex tick("<text ([^>]*)>([^<]*)</text>");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.end);
        // Kept in a named string because the iterator and its matches point into it; a temporary
        // would be gone before the loop.
        const std::string axis = axisDrawing(row.end, row.unit);
        std::vector<std::string> ticks;
        std::string last;
        for (auto found = std::sregex_iterator(axis.begin(), axis.end(), tick);
             found != std::sregex_iterator(); ++found) {
            ticks.push_back((*found)[2]);
            // Overwritten at each tick, so the attributes of the last one remain after the loop.
            last = (*found)[1];
        }
        EXPECT_EQ(ticks, row.ticks);
        EXPECT_EQ(last, row.last);
    }
}

TEST(RunDrawing, DrawsAConditionInItsOwnColour) {
    PrtDocument document;
    document.conditions.resize(2);
    document.conditions[0].name = "own";
    document.conditions[0].hasColour = true;
    document.conditions[0].colour = {12, 34, 56};
    // No colour is set here, so the rule for index 1 must carry conditionColour(1).
    document.conditions[1].name = "palette's";
    ColourClasses colours;
    colours.add(document);
    EXPECT_EQ(colours.nameOf(document, 0), "k0");
    const Colour second = conditionColour(1);
    EXPECT_EQ(colours.styleRules(),
              ".k0{--k:rgb(12,34,56)}\n.k1{--k:rgb(" + std::to_string(second.red) + "," +
                  std::to_string(second.green) + "," + std::to_string(second.blue) + ")}\n");
}

} // namespace
