#pragma once

#include "prtvtc_list/report/report_model.h"
#include "prtvtc_list/report/run_rows.h"

#include <functional>
#include <string>

// The whole report page: one HTML file that needs nothing else to open
// (styles inline, drawings as inline SVG, no script), readable from 800
// pixels wide and printable. It starts with kReportMark, by which the tool
// knows a page it may replace.
std::string reportPage(const Report &report);
// The same, handed to flush piece by piece (each piece's string is emptied
// by flush), so that the page need not be held whole.
void writeReportPage(const Report &report, const std::function<void(std::string &)> &flush);
// The same, with the report's drawings worked out before (they need neither
// check's findings nor the page's counts).
void writeReportPage(const Report &report, const ContentDrawings &drawings,
                     const std::function<void(std::string &)> &flush);

extern const char *const kReportMark;
