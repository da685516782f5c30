#pragma once

#include <cstddef>

// How many bytes the list's readers take from their source at a time. The
// fuzz build makes it small, so that every input it tries crosses many buffer
// boundaries: inside tokens, quotes, byte-order marks and UTF-16 units.
#ifndef PTVL_LIST_READ_BUFFER
#define PTVL_LIST_READ_BUFFER 65536
#endif
constexpr std::size_t kListReadBuffer = PTVL_LIST_READ_BUFFER;
