#pragma once

#include <string>
#include <vector>

// The commands of prtvtc-list, and what it says of a word that is none.

bool isCommandName(const std::string &word);

// "'mkae' is not a prtvtc-list command; did you mean 'make'?", naming the
// nearest command when it is near enough to be a slip of the fingers.
std::string unknownCommandMessage(const std::string &word);

// Edits (insertions, deletions, substitutions, and swaps of two neighbours)
// that turn a into b.
std::size_t editDistance(const std::string &a, const std::string &b);

// What it says of words that follow a path on the command line where nothing
// more was expected: a path with a space, not quoted, arrives as several
// words ("'Köln' was not expected: a path with a space goes in double
// quotes: "C:\Studies\Mein Köln""). unexpected are the words left over, in
// their order among arguments. Empty when they are not such words.
std::string unexpectedWordsMessage(const std::vector<std::string> &arguments,
                                   const std::vector<std::string> &unexpected);
