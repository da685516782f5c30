#pragma once

#include "list_format/byte_source.h"

#include <string>
#include <vector>

// The pairs of a list as the report shows them: read with the plugin's own
// reader, each with its paths as listed and where its PRT file is opened.
struct ListedRun {
    int pair = 0;
    int line = 0;
    std::string prt;         // UTF-8, as listed
    std::string vtc;         // UTF-8, as listed; empty when it could not be read
    std::string prtHostPath; // in the host's code page; empty when it has none
};

// Every pair read, up to the count or to where reading stops.
std::vector<ListedRun> listedRuns(ByteSource &source, const std::string &hostListPath);
