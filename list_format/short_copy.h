#pragma once

#include <cstddef>
#include <cstring>

// Copies count bytes of a path or a line, a few hundred at most, sixteen at a
// time. Where a compiler can tell that a copy is short, it makes it a string
// move instruction, whose start alone costs more than such a copy.
inline void copyShort(char *to, const char *from, std::size_t count) {
    if (count < 16) {
        std::memcpy(to, from, count);
        return;
    }
    for (std::size_t i = 0; i + 16 <= count; i += 16) {
        std::memcpy(to + i, from + i, 16);
    }
    // The last sixteen, over some copied already.
    std::memcpy(to + count - 16, from + count - 16, 16);
}
