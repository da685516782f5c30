/*
 * Builds the whole text of a PRT file in memory and picks condition colours. The header comes
 * first, then one block per condition in the order given, and the caller does the writing to disk.
 * Nothing is checked or converted on the way: names go in byte for byte, and times as they are.
 */
#include "prt_format/prt_text.h"

#include <array>
#include <cstdio>

namespace {

// "Key:" in a column of 20, then the value, as the host writes it.
std::string entry(const char *key, const std::string &value) {
    std::string line = key;
    // At least one space always follows the key: "FileVersion:" (12 characters) gets 8, and a key
    // of 20 or more gets one.
    line.resize(std::max<std::size_t>(line.size() + 1, 20), ' ');
    return line + value + "\r\n";
}

std::string colourText(const Colour &colour) {
    return std::to_string(colour.red) + " " + std::to_string(colour.green) + " " +
           std::to_string(colour.blue);
}

std::string intervalLine(const PrtInterval &interval) {
    // Two 64-bit numbers take at most 20 characters each, so the line always fits; numbers wider
    // than 8 digits widen their column.
    char line[64];
    static_cast<void>(
        std::snprintf(line, sizeof line, "%8lld %8lld\r\n", interval.start, interval.end));
    return line;
}

} // namespace

std::string prtText(const std::string &experiment, const std::vector<PrtCondition> &conditions) {
    std::string text;
    text += entry("FileVersion:", "2") + "\r\n";
    text += entry("ResolutionOfTime:", "msec") + "\r\n";
    text += entry("Experiment:", experiment) + "\r\n";
    text += entry("BackgroundColor:", "0 0 0");
    text += entry("TextColor:", "255 255 255");
    text += entry("TimeCourseColor:", "255 255 255");
    text += entry("TimeCourseThick:", "3");
    text += entry("ReferenceFuncColor:", "0 0 80");
    text += entry("ReferenceFuncThick:", "3") + "\r\n";
    text += entry("NrOfConditions:", std::to_string(conditions.size()));
    for (const PrtCondition &condition : conditions) {
        // A condition without intervals still gets its 0 and its colour line.
        text +=
            "\r\n" + condition.name + "\r\n" + std::to_string(condition.intervals.size()) + "\r\n";
        for (const PrtInterval &interval : condition.intervals) {
            text += intervalLine(interval);
        }
        text += "Color: " + colourText(condition.colour) + "\r\n";
    }
    return text;
}

Colour conditionColour(std::size_t place) {
    static constexpr std::array<Colour, 7> kPalette{{{230, 159, 0},
                                                     {86, 180, 233},
                                                     {0, 158, 115},
                                                     {240, 228, 66},
                                                     {0, 114, 178},
                                                     {213, 94, 0},
                                                     {204, 121, 167}}};
    // Places past the palette start over: place 7 has the colour of place 0.
    return kPalette[place % kPalette.size()];
}
