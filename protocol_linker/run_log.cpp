#include "protocol_linker/run_log.h"

#include "host_interface/host_function_table.h"
#include "list_format/short_copy.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

void logText(const char *text) {
    HostFunctionTable::zrLogText(text);
}

void logJoined(std::string_view before, std::string_view text, std::string_view after) {
    char line[kLogLineSize];
    std::size_t length = 0;
    for (const std::string_view part : {before, text, after}) {
        const std::size_t partLength = std::min(part.size(), sizeof line - 1 - length);
        copyShort(line + length, part.data(), partLength);
        length += partLength;
    }
    line[length] = '\0';
    logText(line);
}

// A printf-style function is what lets the compiler check each format.
void logFormatted(const char *format, ...) { // NOLINT(cert-dcl50-cpp)
    // Listed paths hold at most 260 characters, so no line is ever cut short.
    char line[kLogLineSize] = {};
    va_list arguments;
    va_start(arguments, format);
    // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized): va_start just above
    static_cast<void>(std::vsnprintf(line, sizeof line, format, arguments));
    va_end(arguments);
    logText(line);
}
