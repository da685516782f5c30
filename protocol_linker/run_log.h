#pragma once

#include <cstddef>

// Every line of the run's account is one zrLogText call.
constexpr std::size_t kLogLineSize = 512;

void logText(const char *text);

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void logFormatted(const char *format, ...);
