#pragma once

#include <string>
#include <vector>

// The host functions this program exports, in the order they were called.
std::vector<std::string> &hostCalls();
// The one host function this program does not export under its own name.
const char *withheldHostFunction();
