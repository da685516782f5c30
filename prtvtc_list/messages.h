#pragma once

#include "prtvtc_list/tool_paths.h"
#include "prtvtc_list/tool_platform.h"

#include <cerrno>
#include <string>
#include <system_error>

// What the tool says, in UTF-8: results on standard output, errors on
// standard error after the program's name.

inline void say(const std::string &line) {
    writeText(stdout, line + '\n');
}

inline void complain(const std::string &line) {
    writeText(stderr, "prtvtc-list: " + line + '\n');
}

// "1 VTC file", "3 VTC files".
inline std::string plural(std::size_t count, const char *one, const char *many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The system's own words for an error number, such as "Permission denied".
inline std::string systemReason(int error = errno) {
    return std::generic_category().message(error);
}
