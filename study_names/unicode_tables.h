#pragma once

#include <cstddef>
#include <cstdint>

// The Unicode character data that folding a name needs, as
// make_unicode_tables.py writes it at build time from Debian's unicode-data.
// Read only by unicode_fold.cpp.
namespace unicode_tables {

// What one code point does: its canonical combining class, its full
// canonical decomposition and its full case folding, the latter two as
// pool[start, start + length), length 0 where the code point stays itself.
// A folding is decomposed in its turn.
struct CodePointRecord {
    std::uint8_t combiningClass;
    std::uint8_t decompositionLength;
    std::uint8_t foldLength;
    std::uint16_t decompositionStart;
    std::uint16_t foldStart;
    // 1 where the code point composes with some code point before it (the
    // table of compositions need only be searched then); Hangul aside.
    std::uint8_t secondOfComposition;
};

// first followed by second composes to composite; sorted by first, then second.
struct Composition {
    char32_t first;
    char32_t second;
    char32_t composite;
};

// A code point's record is records[blockRecords[(blockNumbers[code >>
// blockShift] << blockShift) + (code & blockMask)]] below tableLimit, and
// records[0] (nothing to do) from there on. Blocks of many code points share
// one block of records: most of them are all zero.
constexpr unsigned blockShift = 6;
constexpr char32_t blockMask = (char32_t{1} << blockShift) - 1;
extern const char32_t tableLimit;
extern const std::uint16_t blockNumbers[];
extern const std::uint16_t blockRecords[];
extern const CodePointRecord records[];
extern const char32_t pool[];
extern const Composition compositions[];
extern const std::size_t compositionCount;

} // namespace unicode_tables
