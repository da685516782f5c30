#pragma once

#include "prt_format/prt_reader.h"

#include <string>

// A protocol drawn as inline SVG: a lane per condition, each interval a
// rectangle in the condition's colour, on an axis in seconds (msec files) or
// volumes. A content is drawn once, as a group in the page's definitions, and
// each run that has it shows that group on its task's scale.

// The group of the content numbered content, in the axis' units.
std::string protocolGroup(const PrtDocument &document, int content);

// A run's drawing: the content's group on an axis from 0 to scaleEnd.
std::string runDrawing(const PrtDocument &document, int content, double scaleEnd);

// Each condition with its colour, its number of intervals and its total time.
std::string legendOf(const PrtDocument &document);

// The axis of a section, its ticks at round numbers.
std::string axisDrawing(double scaleEnd, PrtTimeUnit unit);

// The condition's own colour, or, in a file without colours, one of a palette
// that people who do not see all colours tell apart, by its place.
Colour colourOf(const PrtDocument &document, std::size_t place);
