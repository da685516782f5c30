#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The PRT file the host reads, with times in milliseconds: a header, then
// each condition's name, its number of intervals, one line per interval
// (start and end, start <= end) and its colour. Lines end in CR LF.

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct PrtInterval {
    long long start = 0;
    long long end = 0;
};

struct PrtCondition {
    std::string name; // in the bytes the PRT file holds
    std::vector<PrtInterval> intervals;
    Colour colour;
};

// The whole text of the file; experiment in the bytes the file holds.
std::string prtText(const std::string &experiment, const std::vector<PrtCondition> &conditions);

// The colour of the condition at this place of its task's order, the same in
// every run: the Okabe–Ito palette, which people who do not see all colours
// tell apart, without its black, which the host's black background would hide.
Colour conditionColour(std::size_t place);
