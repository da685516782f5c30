#pragma once

#include <cstddef>
#include <string_view>

// Every line of the run's account is one zrLogText call.
constexpr std::size_t kLogLineSize = 512;

void logText(const char *text);

// Logs before, text and after as one line: what "before%safter" formats to,
// without the cost of formatting, since the run logs two such lines a pair.
void logJoined(std::string_view before, std::string_view text, std::string_view after);

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void logFormatted(const char *format, ...);
