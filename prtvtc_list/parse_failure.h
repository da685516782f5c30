#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

// What prtvtc-list says of a command line that CLI11 cannot take: CLI11's
// words, or ours where they say more (an option misspelt, a path with a
// space not quoted); help and version go to stdout. The exit status: 0 for
// help and version, else 2. arguments are the command line's, in order.
int parseFailure(CLI::App &app, const CLI::ParseError &failure,
                 const std::vector<std::string> &arguments);
