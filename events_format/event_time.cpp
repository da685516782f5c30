/*
 * Turns decimal seconds into whole milliseconds without floating point. readDecimal parses a text
 * into digits and an exponent; intervalOf takes two such numbers, scales them by 1000 into digit
 * strings, adds them as strings and rounds only at the end. Callers must reject negative numbers
 * between the two steps, because the fixed-point helpers ignore the sign. Limits on the exponent
 * and on the digit count keep the strings and the integer arithmetic within bounds.
 */
#include "events_format/event_time.h"

#include <algorithm>
#include <cstddef>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// lower must already be in lower case, as only text is folded.
bool equalsFolded(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(),
                                                     [](char a, char b) { return folded(a) == b; });
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Moves at past the digits it returns; where there are none, at stays and the result is empty.
std::string_view digitsAt(std::string_view text, std::size_t &at) {
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return text.substr(start, at - start);
}

// An exponent beyond this makes a time that no PRT file holds, or one far
// below a millisecond whose digits would only be carried along.
constexpr int kMostExponent = 1000;

// A non-negative number times 1000 in fixed point: its whole part and its
// fraction's digits.
struct FixedPoint {
    std::string whole;
    std::string fraction;
};

FixedPoint millisecondsOf(const DecimalNumber &number) {
    // Adding 3 to the exponent is the step from seconds to milliseconds. 24.3064 is 243064 with
    // exponent -4, so one place remains: whole 24306, fraction 4. 0.0005 is 5 with exponent -4,
    // which has no more digits than places and becomes 0 and 5.
    const int exponent = number.exponent + 3;
    if (number.digits.empty()) {
        return {"0", ""};
    }
    if (exponent >= 0) {
        return {number.digits + std::string(static_cast<std::size_t>(exponent), '0'), ""};
    }
    const auto places = static_cast<std::size_t>(-exponent);
    if (number.digits.size() > places) {
        const std::size_t whole = number.digits.size() - places;
        return {number.digits.substr(0, whole), number.digits.substr(whole)};
    }
    return {"0", std::string(places - number.digits.size(), '0') + number.digits};
}

// a + b, digit by digit.
FixedPoint sumOf(FixedPoint a, FixedPoint b) {
    // Padding both numbers to the same places and width lines their digits up. 999.5 + 0.75
    // becomes 99950 + 00075 = 100025, and cutting off two places gives 1000 and 25.
    const std::size_t places = std::max(a.fraction.size(), b.fraction.size());
    a.fraction.resize(places, '0');
    b.fraction.resize(places, '0');
    const std::size_t width = std::max(a.whole.size(), b.whole.size());
    a.whole.insert(0, width - a.whole.size(), '0');
    b.whole.insert(0, width - b.whole.size(), '0');
    std::string x = a.whole + a.fraction;
    const std::string y = b.whole + b.fraction;
    int carry = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        const int digit = (x[i] - '0') + (y[i] - '0') + carry;
        x[i] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    // Two digits and a carry make 19 at most, so the carry left over can only be 1.
    if (carry != 0) {
        x.insert(0, 1, '1');
    }
    const std::size_t whole = x.size() - places;
    return {x.substr(0, whole), x.substr(whole)};
}

// The nearest whole number, halves away from zero (the number is not negative).
TimeProblem rounded(const FixedPoint &number, long long &value) {
    const std::size_t first = number.whole.find_first_not_of('0');
    const std::string_view whole = first == std::string::npos
                                       ? std::string_view()
                                       : std::string_view(number.whole).substr(first);
    // Leading zeros are gone by now, so twelve digits always fit a long long; value is left unset
    // when there are more.
    if (whole.size() > 12) {
        return TimeProblem::TooLarge;
    }
    value = 0;
    for (const char digit : whole) {
        value = value * 10 + (digit - '0');
    }
    // The digits are exact, so the first one alone decides: 5 or more is at least a half, whatever
    // follows.
    if (!number.fraction.empty() && number.fraction[0] >= '5') {
        ++value;
    }
    // Compared after rounding, so that 2147483647.5 counts as too large.
    return value > kMostMilliseconds ? TimeProblem::TooLarge : TimeProblem::None;
}

// Whether the number's whole part has more digits than any time a PRT file holds.
bool isFarTooLarge(const DecimalNumber &number) {
    // Digits plus exponent plus 3 is the count of whole digits in milliseconds: 1e10 gives 1 + 10
    // + 3 = 14 and is refused. The cast keeps the sum signed, as the exponent may be negative.
    return !number.digits.empty() &&
           static_cast<long long>(number.digits.size()) + number.exponent + 3 > 13;
}

} // namespace

TimeProblem readDecimal(std::string_view text, DecimalNumber &number) {
    text = trimmed(text);
    number = {};
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        number.negative = text[at] == '-';
        ++at;
    }
    const std::string_view rest = text.substr(at);
    // Tested after the sign and before the digits, so "-inf" is infinite rather than not a number.
    if (equalsFolded(rest, "nan")) {
        return TimeProblem::NaN;
    }
    if (equalsFolded(rest, "inf") || equalsFolded(rest, "infinity")) {
        return TimeProblem::Infinite;
    }
    const std::string_view whole = digitsAt(text, at);
    std::string_view fraction;
    if (at < text.size() && text[at] == '.') {
        fraction = digitsAt(text, ++at);
    }
    // "3." and ".908" pass with one side empty; "." alone does not.
    if (whole.empty() && fraction.empty()) {
        return TimeProblem::NotANumber;
    }
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        const std::string_view digits = digitsAt(text, at);
        if (digits.empty()) {
            return TimeProblem::NotANumber;
        }
        for (const char digit : digits) {
            // Capped at each digit, so a very long exponent cannot overflow.
            exponent = std::min<long long>(exponent * 10 + (digit - '0'), 10LL * kMostExponent);
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    // Anything left over, as in "12abc" or "1 2", spoils the whole text.
    if (at != text.size()) {
        return TimeProblem::NotANumber;
    }
    number.digits = std::string(whole) + std::string(fraction);
    // For "0.050" the digits 0050 become 50, with exponent -3. For all zeros the search finds
    // nothing, and min makes erase take the whole string.
    number.digits.erase(0, std::min(number.digits.find_first_not_of('0'), number.digits.size()));
    // Zero is settled before the exponent's limits, so "0e5000" is read as 0.
    if (number.digits.empty()) {
        number = {}; // -0 is 0
        return TimeProblem::None;
    }
    exponent -= static_cast<long long>(fraction.size());
    if (exponent > kMostExponent) {
        return TimeProblem::TooLarge;
    }
    if (exponent < -kMostExponent) {
        return TimeProblem::NotANumber; // no clock measures such a fraction of a second
    }
    number.exponent = static_cast<int>(exponent);
    return TimeProblem::None;
}

TimeProblem intervalOf(const DecimalNumber &onset, const DecimalNumber &duration, long long &start,
                       long long &end) {
    if (isFarTooLarge(onset) || isFarTooLarge(duration)) {
        return TimeProblem::TooLarge;
    }
    const FixedPoint begin = millisecondsOf(onset);
    const TimeProblem problem = rounded(begin, start);
    if (problem != TimeProblem::None) {
        return problem;
    }
    // The end is rounded from the unrounded sum: onset 0.0004 and duration 0.0004 give 0.4 and 0.8
    // ms, so 0 to 1, where adding rounded values would give 0 to 0.
    return rounded(sumOf(begin, millisecondsOf(duration)), end);
}
