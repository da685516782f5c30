#pragma once

#include "prtvtc_list/make/list_split.h"
#include "prtvtc_list/path_filter.h"

#include <string>
#include <vector>

// prtvtc-list make: finds the VTC files under a study's folder, pairs each
// with its PRT file and writes the list, whole or not at all. Exit status 0
// when every VTC file chosen was paired, 1 when some were left out (the list
// holds the others), 2 on an error, when no list is written.
struct MakeOptions {
    std::string folder; // these three in UTF-8, from the command line
    std::string prt;    // empty: each VTC's own PRT file
    std::string output; // empty: prtvtcfilelist.txt in folder
    SplitBy splitBy =
        SplitBy::None; // else prtvtcfilelist.txt in each subject's or session's folder
    bool absolute = false;
    bool verbose = false; // a line for every pair, not only for those left out
    bool explain = false; // a line for every pair with the words that prove it
    PathFilter filter;
    // How the study names its files, where make cannot read it from the
    // names (templates/path_template.h): the nth VTC template pairs with the
    // nth PRT template. None: those kept beside the list, if any.
    std::vector<std::string> vtcPatterns;
    std::vector<std::string> prtPatterns;
    unsigned threads = 0; // that read the study's folders; 0: as many as pay
};

// writtenList, when given, gets the list's path once a list was written.
int runMake(const MakeOptions &options, std::string *writtenList = nullptr);
