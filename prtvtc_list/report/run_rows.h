#pragma once

#include "prtvtc_list/report/protocol_drawing.h"
#include "prtvtc_list/report/report_model.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The rows of the page, a run each: its number and line, whose it is, its
// files, check's verdict and what differs, and its protocol drawn. A study's
// rows are written in stretches on several threads at once.

// How the page draws each content of the library, worked out once.
struct ContentDrawings {
    explicit ContentDrawings(const Report &report);

    ColourClasses colours;
    std::vector<std::size_t> shownBy; // how many rows show it: more than one, a pattern
    std::vector<double> widestAxis;   // the widest axis it is drawn on
    std::vector<std::string> legends; // what each drawing of it shows beneath
};

// Appends every section to page: what opens it (from open), its rows and
// what closes it. The rows are written in stretches on the report's other
// threads while this one puts those already written into the page, which
// goes to flush (which empties it) whenever it holds a megabyte or more: a
// page of many megabytes is never held whole.
void appendSections(std::string &page, const Report &report, const ContentDrawings &drawings,
                    const std::function<void(std::string &, std::size_t)> &open, const char *close,
                    const std::function<void(std::string &)> &flush);
