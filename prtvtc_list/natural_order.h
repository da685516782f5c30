#pragma once

#include <string>

// The order in which people number their runs: paths compared folder by
// folder, runs of digits as numbers (run1, run2, run10), letters without
// regard to case, then byte by byte so that no two paths are equal.
bool naturallyBefore(const std::string &a, const std::string &b);
