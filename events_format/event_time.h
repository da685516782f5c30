#pragma once

#include <string>
#include <string_view>

// An events file's times are seconds written in decimal ("24.3064", ".908",
// "1e1"); a PRT file's are whole milliseconds. The conversion works on the
// digits as written, so that no binary rounding ever moves a time by a
// millisecond: 2.9995 s is 3000 ms, 0.0005 s is 1 ms.

enum class TimeProblem {
    None,
    NotANumber, // "n/a", "", "abc"
    NaN,
    Infinite,
    TooLarge, // more milliseconds than a PRT file holds
};

// A number as written: digits times ten to the exponent.
struct DecimalNumber {
    bool negative = false; // never for zero
    std::string digits;    // without leading zeros; empty for zero
    int exponent = 0;
};

// Reads text, spaces at its ends allowed, as a decimal number: an optional
// sign, digits with an optional point (".908", "3."), an optional exponent.
TimeProblem readDecimal(std::string_view text, DecimalNumber &number);

// The largest time a PRT file holds, in milliseconds: the host reads them as
// 32-bit integers.
constexpr long long kMostMilliseconds = 2147483647;

// start = onset × 1000 and end = (onset + duration) × 1000, each rounded to
// the nearest millisecond, halves away from zero, from the exact decimal sum.
// Neither number may be negative.
TimeProblem intervalOf(const DecimalNumber &onset, const DecimalNumber &duration, long long &start,
                       long long &end);
