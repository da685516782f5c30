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

// "'--splitby' is not an option of make; did you mean '--split-by'?": word
// is what was typed (an '=' and a value after it are not compared), command
// the command it was given to ("prtvtc-list" for none), options the long
// names of its options, with their dashes. Without a near one it names them
// all.
std::string unknownOptionMessage(const std::string &word, const std::string &command,
                                 const std::vector<std::string> &options);

// What it says of words that follow a path on the command line where nothing
// more was expected: a path with a space, not quoted, arrives as several
// words ("'Köln' was not expected: a path with a space goes in double
// quotes: "C:\Studies\Mein Köln""). unexpected are the words left over, in
// their order among arguments. Empty when they are not such words.
std::string unexpectedWordsMessage(const std::vector<std::string> &arguments,
                                   const std::vector<std::string> &unexpected);

// The same of the words of a path given alone without its quotes, which
// the shell split at its spaces: words holds its pieces, two or more.
std::string unquotedPathMessage(const std::vector<std::string> &words);
