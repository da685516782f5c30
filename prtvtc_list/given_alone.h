#pragma once

#include <string>
#include <vector>

// A folder or a list given alone, as a drop onto the program gives it: a
// folder gets its list made and checked and its page written (and opened
// in the browser when the program has a window of its own); a list gets
// checked. Then the next step. The worst exit status of what ran.
int runGivenAlone(const std::string &argument);

// Whether the words, given alone, are the pieces of a path with a space
// that the shell split: together, with a space between, they name a file or
// folder.
bool isUnquotedPath(const std::vector<std::string> &words);
