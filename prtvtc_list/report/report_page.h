#pragma once

#include "prtvtc_list/report/report_model.h"

#include <string>

// The whole report page: one HTML file that needs nothing else to open
// (styles inline, drawings as inline SVG, no script), readable from 800
// pixels wide and printable. It starts with kReportMark, by which the tool
// knows a page it may replace.
std::string reportPage(const Report &report);

extern const char *const kReportMark;
