#include "prtvtc_list/report/protocol_drawing.h"

#include "prtvtc_list/report/html_text.h"
#include "prtvtc_list/report/report_model.h"

#include <algorithm>
#include <cmath>

namespace {

// Each lane is this many units of the drawing high, its bars a unit less at
// either edge, so that lanes stay apart.
constexpr int kLane = 10;
// A lane's height on the screen. The drawing is stretched to it from kLane units, so three
// conditions are 30 units high but 36 pixels.
constexpr int kLanePixels = 12;
// How many of a bar's outline, and of an instant's line, fit across the axis.
constexpr double kBarStrokes = 2000;
constexpr double kInstantStrokes = 800;

std::string colourText(const Colour &colour) {
    return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + ")";
}

std::string timeText(double time, PrtTimeUnit unit) {
    return decimal(time) + (unit == PrtTimeUnit::Milliseconds ? " s" : " volumes");
}

// Gives a colour an order, which the map needs for its keys.
std::tuple<int, int, int> keyOf(const Colour &colour) {
    return {colour.red, colour.green, colour.blue};
}

} // namespace

// place must be below the number of conditions; it is not checked.
Colour colourOf(const PrtDocument &document, std::size_t place) {
    const PrtReadCondition &condition = document.conditions[place];
    return condition.hasColour ? condition.colour : conditionColour(place);
}

void ColourClasses::add(const PrtDocument &document) {
    for (std::size_t place = 0; place < document.conditions.size(); ++place) {
        const Colour colour = colourOf(document, place);
        // A colour's class number is its index in colours_, so the two must grow together. Red,
        // blue, red gives k0 and k1: the third emplace finds red known and adds nothing.
        if (classes_.emplace(keyOf(colour), colours_.size()).second) {
            colours_.push_back(colour);
        }
    }
}

std::string ColourClasses::nameOf(const PrtDocument &document, std::size_t place) const {
    const auto known = classes_.find(keyOf(colourOf(document, place)));
    // A colour that was not added falls back to k0, which would show it in another condition's
    // colour.
    return "k" + std::to_string(known == classes_.end() ? 0 : known->second);
}

std::string ColourClasses::styleRules() const {
    std::string rules;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        rules += ".k" + std::to_string(i) + "{--k:" + colourText(colours_[i]) + "}\n";
    }
    return rules;
}

// At least one, so that a document without conditions still gets a drawing with some height.
std::size_t lanesOf(const PrtDocument &document) {
    return std::max<std::size_t>(document.conditions.size(), 1);
}

void appendLanes(std::string &page, const PrtDocument &document, const ColourClasses &colours) {
    for (std::size_t place = 0; place < document.conditions.size(); ++place) {
        const PrtReadCondition &condition = document.conditions[place];
        // The bar's top, one unit into its lane: the lane at place 2 spans 20 to 30, its bars 21
        // to 29. The height of 8 written below is kLane less those two units and has to change
        // with it.
        const std::string y = std::to_string(place * kLane + 1);
        page += "<g class='lane ";
        page += colours.nameOf(document, place);
        page += "' data-condition='";
        appendEscaped(page, condition.name);
        page += "'>";
        for (const PrtReadInterval &interval : condition.intervals) {
            const Span span = spanOf(interval, document.unit);
            // SVG does not draw a rectangle of zero width, so an interval without length would
            // vanish as one.
            if (span.to > span.from) {
                page += "<rect x='";
                appendDecimal(page, span.from);
                page += "' y='";
                page += y;
                page += "' width='";
                appendDecimal(page, span.to - span.from);
                page += "' height='8'/>";
            } else { // an instant: a line as thin as the screen draws
                page += "<line x1='";
                appendDecimal(page, span.from);
                page += "' x2='";
                appendDecimal(page, span.from);
                page += "' y1='";
                page += y;
                page += "' y2='";
                page += std::to_string(place * kLane + kLane - 1);
                page += "'/>";
            }
        }
        page += "</g>";
    }
}

void appendPattern(std::string &page, const PrtDocument &document, int content, double width,
                   const ColourClasses &colours) {
    page += "<pattern id='c";
    page += std::to_string(content);
    page += "' patternUnits='userSpaceOnUse' width='";
    appendDecimal(page, width);
    // The height is exactly that of the run's drawing, so the pattern fills it once from top to
    // bottom.
    page += "' height='";
    page += std::to_string(lanesOf(document) * kLane);
    // A pattern is drawn in the units of the axis, where a stroke does not
    // keep to the screen's pixels: its strokes are as wide as those of a run
    // drawn in its row would be on a page about 1,200 pixels wide.
    page += "' style='--bar:";
    appendDecimal(page, width / kBarStrokes);
    page += "px;--instant:";
    appendDecimal(page, width / kInstantStrokes);
    page += "px'>";
    appendLanes(page, document, colours);
    page += "</pattern>\n";
}

void appendRunDrawing(std::string &page, const PrtDocument &document, int content, double scaleEnd,
                      const ColourClasses &colours) {
    const std::string height = std::to_string(lanesOf(document) * kLane);
    page += "<svg class='run' height='";
    page += std::to_string(lanesOf(document) * kLanePixels);
    page += "' viewBox='0 0 ";
    appendDecimal(page, scaleEnd);
    page += ' ';
    page += height;
    // Lets time stretch to the row's width while the height stays fixed; otherwise the drawing
    // would keep its proportions and leave part of the row empty.
    page += "' preserveAspectRatio='none'>";
    if (content >= 0) {
        // The name must match the id that appendPattern writes for the same content, and that
        // pattern has to be on the page.
        page += "<rect class='shown' width='100%' height='100%' fill='url(#c";
        page += std::to_string(content);
        page += ")'/>";
    } else {
        appendLanes(page, document, colours);
    }
    page += "</svg>";
}

std::string legendOf(const PrtDocument &document, const ColourClasses &colours) {
    std::string legend = "<ul class='legend'>";
    for (std::size_t place = 0; place < document.conditions.size(); ++place) {
        const PrtReadCondition &condition = document.conditions[place];
        double total = 0;
        for (const PrtReadInterval &interval : condition.intervals) {
            const Span span = spanOf(interval, document.unit);
            // Instants add nothing to the total though they are counted as intervals, and time
            // where intervals overlap is counted once for each.
            total += span.to - span.from;
        }
        const std::size_t count = condition.intervals.size();
        legend += "<li class='";
        legend += colours.nameOf(document, place);
        legend += "'><b>";
        appendEscaped(legend, condition.name);
        legend += "</b> ";
        legend += std::to_string(count);
        legend += count == 1 ? " interval, " : " intervals, ";
        appendDecimal(legend, total);
        legend += document.unit == PrtTimeUnit::Milliseconds ? " s</li>" : " volumes</li>";
    }
    return legend + "</ul>";
}

std::string axisDrawing(double scaleEnd, PrtTimeUnit unit) {
    // A round step that gives at most ten ticks. The C libraries' logarithms
    // and powers of ten differ in their last bit (0.1 may come out a little
    // less than a tenth): compared with a margin, so that a 1 s axis is
    // ticked every 0.1 s on every system.
    constexpr double kMargin = 1e-9;
    const double rough = scaleEnd / 10;
    const double power = std::pow(10.0, std::floor(std::log10(rough) + kMargin));
    double step = power;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough * (1 - kMargin)) {
            break;
        }
    }
    std::string axis = "<svg class='axis' width='100%' height='22' role='img' "
                       "aria-label='time from 0 to " +
                       timeText(scaleEnd, unit) + "'><line x1='0' x2='100%' y1='21' y2='21'/>";
    for (int tick = 0; tick * step <= scaleEnd * (1 + 1e-9); ++tick) {
        const double at = tick * step;
        const std::string x = decimal(100 * at / scaleEnd) + "%";
        const char *anchor = tick == 0 ? "start" : at + step > scaleEnd ? "end" : "middle";
        axis += "<line x1='";
        axis += x;
        axis += "' x2='";
        axis += x;
        axis += "' y1='15' y2='21'/><text x='";
        axis += x;
        axis += "' y='12' text-anchor='";
        axis += anchor;
        axis += "'>";
        axis += decimal(at);
        axis += tick == 0 ? (unit == PrtTimeUnit::Milliseconds ? " s" : " vol.") : "";
        axis += "</text>";
    }
    return axis + "</svg>";
}
