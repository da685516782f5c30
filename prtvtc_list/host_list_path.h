#pragma once

#include <string>

// The path under which the host opens a list, in its code page, as its open
// dialog would give it. False, having said why, when the host could not open
// a list there: a character outside the code page, or a path too long.
bool hostListPathOf(const std::string &utf8, std::string &host);
