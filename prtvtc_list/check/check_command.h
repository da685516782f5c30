#pragma once

#include "list_format/byte_source.h"

#include <string>

// prtvtc-list check: reads a list exactly as the plugin does and reports each
// pair the plugin would not link, or would link to no good end, with what
// only a look at the disk shows. Exit status 0 when every pair is ready, 1
// when anything needs the user, 2 when the list cannot be read as a list.
struct CheckOptions {
    std::string list; // UTF-8, from the command line
    bool verbose = false;
    unsigned threads = 0; // that look at a long list's files; 0: as many as pay
};

int runCheck(const CheckOptions &options);

// A finding as check says it: "line 5, pair 4, PATH: reason".
struct Finding;
std::string findingLine(const Finding &finding);

// The same over a list whose bytes come from source; hostListPath, in the
// host's code page, is where relative paths are taken from.
int checkList(ByteSource &source, const std::string &hostListPath, const CheckOptions &options);
