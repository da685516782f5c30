#pragma once

#include "prt_format/prt_reader.h"

#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// A protocol drawn as inline SVG: a lane per condition, each interval a
// rectangle in the condition's colour, on an axis in seconds (msec files) or
// volumes. Each distinct content is drawn once: inline in the one run that
// shows it, or, where several runs show it, as a pattern in the page's
// definitions that each of their drawings is filled with. A pattern costs the
// browser a look-up when it paints, where a copy per run (an SVG use) would
// be built for every run as the page loads.

// The condition's own colour, or, in a file without colours, one of a palette
// that people who do not see all colours tell apart, by its place.
Colour colourOf(const PrtDocument &document, std::size_t place);

// The page's colours, each a class of its style sheet (k0, k1, ...) that the
// lanes and the legends share.
class ColourClasses {
public:
    // Every colour of every condition of these documents.
    void add(const PrtDocument &document);
    // The class of the document's condition at place, once added.
    std::string nameOf(const PrtDocument &document, std::size_t place) const;
    // ".k0{--k:rgb(230,159,0)}" for each.
    std::string styleRules() const;

private:
    std::map<std::tuple<int, int, int>, std::size_t> classes_;
    std::vector<Colour> colours_;
};

// How many lanes high a run's drawing is.
std::size_t lanesOf(const PrtDocument &document);

// A group per condition holding its intervals, in the axis' units.
void appendLanes(std::string &page, const PrtDocument &document, const ColourClasses &colours);

// The content numbered content as a pattern as wide as width on the axis:
// at least the widest axis of the runs that show it, so that it never repeats.
void appendPattern(std::string &page, const PrtDocument &document, int content, double width,
                   const ColourClasses &colours);

// A run's drawing on an axis from 0 to scaleEnd: filled with the content's
// pattern where content is not negative, else with the lanes themselves.
void appendRunDrawing(std::string &page, const PrtDocument &document, int content, double scaleEnd,
                      const ColourClasses &colours);

// Each condition with its colour, its number of intervals and its total time.
std::string legendOf(const PrtDocument &document, const ColourClasses &colours);

// The axis of a section, its ticks at round numbers.
std::string axisDrawing(double scaleEnd, PrtTimeUnit unit);
