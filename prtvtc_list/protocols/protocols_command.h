#pragma once

#include "prtvtc_list/path_filter.h"

#include <string>

// prtvtc-list protocols: writes a PRT file for every BIDS events file under a
// study's folder, beside it or at the same place under another folder. Exit
// status 0 when every events file was written or found unchanged with no
// event left out, 1 when some had problems or events were left out, 2 on an
// error (no such folder, no events file).
struct ProtocolsOptions {
    std::string folder;                   // in UTF-8, from the command line
    std::string output;                   // empty: each PRT file beside its events file
    std::string condition = "trial_type"; // the column that names the conditions
    PathFilter filter;
    bool replace = false; // replace a PRT file that differs, keeping it as NAME.bak
    bool verbose = false;
    unsigned threads = 0; // that read the study's folders; 0: as many as pay
};

int runProtocols(const ProtocolsOptions &options);
