#include "prtvtc_list/report/protocol_drawing.h"

#include "prtvtc_list/report/html_text.h"
#include "prtvtc_list/report/report_model.h"

#include <algorithm>
#include <cmath>

namespace {

// Each lane is this many units of the drawing high, its bars a unit less at
// either edge, so that lanes stay apart.
constexpr int kLane = 10;
constexpr int kLanePixels = 12;

std::string colourText(const Colour &colour) {
    return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + ")";
}

std::string timeText(double time, PrtTimeUnit unit) {
    return decimal(time) + (unit == PrtTimeUnit::Milliseconds ? " s" : " volumes");
}

std::size_t lanesOf(const PrtDocument &document) {
    return std::max<std::size_t>(document.conditions.size(), 1);
}

} // namespace

Colour colourOf(const PrtDocument &document, std::size_t place) {
    const PrtReadCondition &condition = document.conditions[place];
    return condition.hasColour ? condition.colour : conditionColour(place);
}

std::string protocolGroup(const PrtDocument &document, int content) {
    std::string group = "<g id='c" + std::to_string(content) + "'>";
    for (std::size_t place = 0; place < document.conditions.size(); ++place) {
        const PrtReadCondition &condition = document.conditions[place];
        const std::string fill = colourText(colourOf(document, place));
        const std::string y = std::to_string(place * kLane + 1);
        group += "<g fill='";
        group += fill;
        group += "' stroke='";
        group += fill;
        group += "' data-condition='";
        group += escaped(condition.name);
        group += "'>";
        for (const PrtReadInterval &interval : condition.intervals) {
            const Span span = spanOf(interval, document.unit);
            if (span.to > span.from) {
                group += "<rect x='" + decimal(span.from) + "' y='" + y + "' width='" +
                         decimal(span.to - span.from) + "' height='" + std::to_string(kLane - 2) +
                         "'/>";
            } else { // an instant: a line as thin as the screen draws
                group += "<line x1='" + decimal(span.from) + "' x2='" + decimal(span.from) +
                         "' y1='" + y + "' y2='" + std::to_string(place * kLane + kLane - 1) +
                         "'/>";
            }
        }
        group += "</g>";
    }
    return group + "</g>\n";
}

std::string runDrawing(const PrtDocument &document, int content, double scaleEnd) {
    const std::size_t lanes = lanesOf(document);
    return "<svg class='run' viewBox='0 0 " + decimal(scaleEnd) + " " +
           std::to_string(lanes * kLane) +
           "' preserveAspectRatio='none' style='height:" + std::to_string(lanes * kLanePixels) +
           "px' role='img' aria-label='" + std::to_string(document.conditions.size()) +
           " conditions'><use href='#c" + std::to_string(content) + "'/></svg>";
}

std::string legendOf(const PrtDocument &document) {
    std::string legend = "<ul class='legend'>";
    for (std::size_t place = 0; place < document.conditions.size(); ++place) {
        const PrtReadCondition &condition = document.conditions[place];
        double total = 0;
        for (const PrtReadInterval &interval : condition.intervals) {
            const Span span = spanOf(interval, document.unit);
            total += span.to - span.from;
        }
        const std::size_t count = condition.intervals.size();
        legend += "<li><svg class='swatch' width='12' height='12'><rect width='12' "
                  "height='12' fill='" +
                  colourText(colourOf(document, place)) + "'/></svg><b>" + escaped(condition.name) +
                  "</b> " + std::to_string(count) + (count == 1 ? " interval, " : " intervals, ") +
                  timeText(total, document.unit) + "</li>";
    }
    return legend + "</ul>";
}

std::string axisDrawing(double scaleEnd, PrtTimeUnit unit) {
    // A round step that gives at most ten ticks.
    const double rough = scaleEnd / 10;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) {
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
