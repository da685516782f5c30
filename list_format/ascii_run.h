#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The length of the run of ASCII at the start of bytes, up to the first byte
// that is not ASCII or is a Ctrl+Z (which ends a list). Nearly all of a list
// is such a run, so it is taken many bytes at a time; inline, since a list in
// another script has many short runs.
inline std::size_t asciiRunLength(const unsigned char *bytes, std::size_t length) {
    constexpr unsigned char kCtrlZ = 0x1A;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i ctrlZ = _mm_set1_epi8(static_cast<char>(kCtrlZ));
    for (; length - i >= 16; i += 16) {
        __m128i block = _mm_setzero_si128();
        std::memcpy(&block, bytes + i, sizeof block);
        // The top bit of a byte that is not ASCII, or of a Ctrl+Z made 0xFF.
        const int stops = _mm_movemask_epi8(_mm_or_si128(block, _mm_cmpeq_epi8(block, ctrlZ)));
        if (stops != 0) {
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(stops)));
        }
    }
#else
    constexpr std::uint64_t kOnes = 0x0101010101010101U;
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    for (; length - i >= 8; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, sizeof word);
        const std::uint64_t zeroWhereCtrlZ = word ^ (kOnes * kCtrlZ);
        const std::uint64_t ctrlZ = (zeroWhereCtrlZ - kOnes) & ~zeroWhereCtrlZ;
        if (((word | ctrlZ) & kHighBits) != 0) {
            break;
        }
    }
#endif
    while (i < length && bytes[i] < 0x80 && bytes[i] != kCtrlZ) {
        ++i;
    }
    return i;
}
