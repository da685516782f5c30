#pragma once

#include <string>

// The commands of prtvtc-list, and what it says of a word that is none.

bool isCommandName(const std::string &word);

// "'mkae' is not a prtvtc-list command; did you mean 'make'?", naming the
// nearest command when it is near enough to be a slip of the fingers.
std::string unknownCommandMessage(const std::string &word);

// Edits (insertions, deletions, substitutions, and swaps of two neighbours)
// that turn a into b.
std::size_t editDistance(const std::string &a, const std::string &b);

// What the program says when it is opened in a window of its own with
// nothing to work on (a double-click): what it is, and how to use it from there.
std::string introductionInAWindowOfItsOwn();
