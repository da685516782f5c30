#pragma once

#include <string>
#include <utility>
#include <vector>

// Writes a PRT-VTC list in the form the plugin reads: the count, then one
// pair a line with CR LF, a path holding a space in double quotes. Paths are
// UTF-8; a list with any path that is not ASCII starts with a UTF-8 mark, so
// that every reader takes it for UTF-8.

using ListedPaths = std::vector<std::pair<std::string, std::string>>; // PRT, VTC

// False for a path no list can hold: it contains a double quote or a control
// character (a tab is allowed inside quotes).
bool canBeListed(const std::string &path);

// The list's bytes; every path must be one that canBeListed.
std::string listText(const ListedPaths &pairs);
