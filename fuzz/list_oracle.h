#pragma once

#include <string>
#include <utility>
#include <vector>

// What a run must save for a list, worked out from the list format alone and
// independently of the plugin's reader: each (VTC path as the host gets it,
// protocol name) in order.
std::vector<std::pair<std::string, std::string>> expectedSaves(const std::string &list,
                                                               const std::string &listPath);
