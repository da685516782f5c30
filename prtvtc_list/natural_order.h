#pragma once

#include <string>
#include <vector>

// The order in which people number their runs: paths compared folder by
// folder, runs of digits as numbers (run1, run2, run10), letters without
// regard to case, then byte by byte so that no two paths are equal.
bool naturallyBefore(const std::string &a, const std::string &b);

// Sorts paths in that order. Each path's key is made once, so that the
// comparisons are plain byte comparisons: a study has many thousands of paths.
void sortNaturally(std::vector<std::string> &paths);

// The same order as places: the place in paths of the first path, of the
// second, and so on, for what stands beside the paths to follow them. The
// keys of many paths are made on the tool's threads.
std::vector<std::size_t> naturalOrderOf(const std::vector<std::string> &paths);
