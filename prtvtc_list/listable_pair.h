#pragma once

#include <string>

// Why the plugin would not link a pair that make is about to list, found by
// reading the pair back with the plugin's own reader, as it will read the
// list on this system: a path outside the code page, too long in the host's
// bytes, holding a quote or a control character. Empty when it would link it.
// The paths are UTF-8, as listed; hostListPath is where the list goes, in the
// host's code page.
std::string whyNotListable(const std::string &prt, const std::string &vtc,
                           const std::string &hostListPath);
