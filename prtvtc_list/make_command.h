#pragma once

#include <string>

// prtvtc-list make: finds every VTC file under a study's folder, pairs it
// with its PRT file and writes the list, whole or not at all. Exit status 0
// when every VTC found was paired, 1 when some were left out (the list holds
// the others), 2 on an error, when no list is written.
struct MakeOptions {
    std::string folder; // these three in the host's code page, from the command line
    std::string prt;    // empty: each VTC's own PRT file
    std::string output; // empty: prtvtcfilelist.txt in folder
    bool absolute = false;
};

int runMake(const MakeOptions &options);
