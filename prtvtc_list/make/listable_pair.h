#pragma once

#include "list_format/list_writer.h"

#include <string>
#include <vector>

// Why the plugin would not link each pair that make is about to list, found
// by reading the pairs back with the plugin's own reader, as it will read the
// list on this system: a path outside the code page, too long in the host's
// bytes, holding a quote or a control character; and what check would say of
// the VTC file where the host opens it: not there, unreadable, empty, or one
// the host cannot save. Empty for a pair it would link. The paths are UTF-8, as listed; hostListPath is where the list goes,
// in the host's code page.
std::vector<std::string> whyNotListable(const ListedPaths &pairs, const std::string &hostListPath);
