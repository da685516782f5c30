#pragma once

#include <string>
#include <vector>

// The host functions this program exports, in the order they were called.
std::vector<std::string> &hostCalls();
