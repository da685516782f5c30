#pragma once

#include <string>

// prtvtc-list check: reads a list exactly as the plugin does and reports each
// pair the plugin would not link, with what only a look at the disk shows.
// Exit status 0 when every pair is ready, 1 when any has a problem, 2 when
// the list cannot be read as a list at all.
struct CheckOptions {
    std::string list; // in the host's code page, as the host's dialog gives it
    bool verbose = false;
};

int runCheck(const CheckOptions &options);
