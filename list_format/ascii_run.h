#pragma once

#include <cstddef>

// The length of the run of ASCII at the start of bytes, up to the first byte
// that is not ASCII or is a Ctrl+Z (which ends a list). Nearly all of a list
// is such a run, so it is taken many bytes at a time.
std::size_t asciiRunLength(const unsigned char *bytes, std::size_t length);
