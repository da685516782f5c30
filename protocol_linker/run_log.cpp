#include "protocol_linker/run_log.h"

#include "host_interface/host_function_table.h"

#include <cstdarg>
#include <cstdio>

void logText(const char *text) {
    HostFunctionTable::zrLogText(text);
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
