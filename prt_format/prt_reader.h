#pragma once

#include "prt_format/prt_text.h"

#include <string>
#include <string_view>
#include <vector>

// The one reading of a PRT file in the project, for the report page and the
// tests: what protocols writes (prt_text.h) and what users made in the host
// or by hand. Read leniently: file versions 1 to 3, times in msec or in
// volumes, interval lines with parametric weights after start and end, CR LF,
// LF or CR line ends, a UTF-8 byte-order mark, blank lines anywhere, and
// header lines of any key (those it does not know are named, not drawn).
//
// The text:
//   FileVersion: N          the first line that is not blank
//   Key: value              header lines; ResolutionOfTime: msec | Volumes
//                           (a file without one is in volumes, as version 1
//                           files were), Experiment, ParametricWeights, colours
//   NrOfConditions: N       ends the header
//   then N conditions:      a name line, the number of intervals, one line per
//                           interval ("start end [weight...]"), and an
//                           optional "Color: r g b" line.

enum class PrtTimeUnit { Milliseconds, Volumes };

struct PrtReadInterval {
    double start = 0;
    double end = 0; // start <= end; in volumes, end is the last volume, inclusive
    std::vector<double> weights;
};

struct PrtReadCondition {
    std::string name; // UTF-8
    int line = 0;     // where its name stands
    std::vector<PrtReadInterval> intervals;
    bool hasColour = false;
    Colour colour;
};

// A line of the file that the reading does not know, kept out of the drawing.
struct PrtUnknownLine {
    int line = 0;
    std::string text; // UTF-8, trimmed
};

struct PrtDocument {
    // False when the file cannot be read as a PRT file; errorLine and error
    // say where and why, and what was read before it is kept.
    bool readable = true;
    int errorLine = 0; // 0 when the error is about the file as a whole
    std::string error;

    int version = 0;
    PrtTimeUnit unit = PrtTimeUnit::Volumes;
    bool unitGiven = false; // false: no ResolutionOfTime line, read as volumes
    std::string experiment; // UTF-8
    int parametricWeights = 0;
    // False when the names were neither valid UTF-8 nor text in the system's
    // code page: their bytes that are not UTF-8 are shown as U+FFFD.
    bool namesDecoded = true;
    std::vector<PrtReadCondition> conditions;
    std::vector<PrtUnknownLine> unknownLines;
};

PrtDocument readPrt(std::string_view bytes);

// The length of an interval in the file's unit: end - start in msec, the
// number of volumes it covers (end - start + 1) in volumes.
double intervalLength(const PrtReadInterval &interval, PrtTimeUnit unit);
