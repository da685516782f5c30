#pragma once

#include <cstdio>
#include <cstdlib>

// A violated property is a crash to libFuzzer, which keeps the input.
inline void check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "property violated: %s\n", what);
        std::abort();
    }
}
