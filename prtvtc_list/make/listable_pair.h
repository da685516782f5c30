#pragma once

#include "list_format/list_writer.h"

#include <string>
#include <vector>

// Why the plugin would not link each pair that make is about to list, found
// by reading the pairs back with the plugin's own reader, as it will read the
// list on this system: a path outside the code page, too long in the host's
// bytes, holding a quote or a control character. Empty for a pair it would
// link. The paths are UTF-8, as listed; hostListPath is where the list goes,
// in the host's code page. hostVtcPaths, when given, gets each VTC path as
// the host will open it ("" where the pair will not be linked), for a look at
// the file.
std::vector<std::string> whyNotListable(const ListedPaths &pairs, const std::string &hostListPath,
                                        std::vector<std::string> *hostVtcPaths = nullptr);
