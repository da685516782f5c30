#pragma once

#include <string>

// What prtvtc-list tells someone who has not read its help: opened with
// nothing to work on, a file dropped onto it that it cannot take, and the
// step after a list it made or checked.

// What it is and how to use it: the commands, and what a folder or a list
// given alone gets. In a window of its own (a double-click) it also says what
// a drop onto the program does.
std::string introduction(bool inAWindowOfItsOwn);

// Why a file given alone (dropped onto the program) is neither a folder nor
// a list, and what to give instead: what to drop where the system drops
// files onto programs, else what to type. Empty when it may be a list. name
// is the file's name, in UTF-8.
std::string notADropMessage(const std::string &name);

// After a dropped folder's list was made and checked, or a dropped list was
// checked: what to do next with the list (UTF-8), given the worse exit status
// of the two. given is the folder or list as it was given (UTF-8): where it
// was typed rather than dropped, the command to run again names it.
std::string stepAfterDrop(const std::string &list, int status, const std::string &given);
