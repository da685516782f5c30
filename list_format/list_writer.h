#pragma once

#include <cstddef>
#include <functional>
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

// The same bytes in pieces of about pieceBytes each, handed to take in their
// order, so that a study's list need not be held whole as well as its
// pairs (take may keep a piece by moving it). False as soon as take returns
// false.
bool forEachPieceOfList(const ListedPaths &pairs, std::size_t pieceBytes,
                        const std::function<bool(std::string &)> &take);
