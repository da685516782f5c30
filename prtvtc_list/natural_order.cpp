#include "prtvtc_list/natural_order.h"

#include "prtvtc_list/ascii_case.h"

#include <algorithm>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Compares the runs of digits at a[i..] and b[j..], moving past them:
// by value (leading zeros aside), which is by length and then digit by digit.
int compareNumbers(const std::string &a, std::size_t &i, const std::string &b, std::size_t &j) {
    while (i < a.size() && a[i] == '0' && i + 1 < a.size() && isDigit(a[i + 1])) {
        ++i;
    }
    while (j < b.size() && b[j] == '0' && j + 1 < b.size() && isDigit(b[j + 1])) {
        ++j;
    }
    std::size_t endA = i;
    std::size_t endB = j;
    while (endA < a.size() && isDigit(a[endA])) {
        ++endA;
    }
    while (endB < b.size() && isDigit(b[endB])) {
        ++endB;
    }
    int result = 0;
    if (endA - i != endB - j) {
        result = endA - i < endB - j ? -1 : 1;
    } else {
        const int digits = a.compare(i, endA - i, b, j, endB - j);
        result = digits < 0 ? -1 : (digits > 0 ? 1 : 0);
    }
    i = endA;
    j = endB;
    return result;
}

// The folder separator sorts before every other character, so that a folder's
// files come before those of a folder whose name goes on.
int rank(char c) {
    return c == '/' ? -1 : static_cast<unsigned char>(foldedLetter(c));
}

} // namespace

bool naturallyBefore(const std::string &a, const std::string &b) {
    // Paths of one study share long beginnings: skip what is the same byte
    // for byte, back to the start of a number that may go on differently.
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<long>(std::min(a.size(), b.size())),
                      b.begin())
            .first -
        a.begin());
    std::size_t i = same;
    while (i > 0 && isDigit(a[i - 1])) {
        --i;
    }
    std::size_t j = i;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const int numbers = compareNumbers(a, i, b, j);
            if (numbers != 0) {
                return numbers < 0;
            }
            continue;
        }
        if (rank(a[i]) != rank(b[j])) {
            return rank(a[i]) < rank(b[j]);
        }
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) {
        return j < b.size() && i == a.size();
    }
    return a < b;
}
