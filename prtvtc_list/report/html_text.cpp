/*
 * Turns text and numbers into pieces of the report page. The append functions do the work on the
 * caller's string and leave what it already holds; escaped, breakable and decimal wrap them for
 * callers that want a string of their own. None keeps state between calls.
 */
#include "prtvtc_list/report/html_text.h"

#include <cmath>
#include <cstdio>

namespace {

// Null means that the byte goes out as it is. Bytes of multibyte UTF-8 characters never equal
// these ASCII ones, so testing byte by byte cannot split a character.
const char *entityOf(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        return nullptr;
    }
}

// Thousandths as whole numbers stay exact in a double and in long long up to
// here; beyond it (no protocol lasts 2^53 ms) the C library writes them.
constexpr double kLargestExact = 9007199254740992.0 / 1000;

} // namespace

void appendEscaped(std::string &page, std::string_view utf8) {
    // Most text holds nothing to escape: it goes in runs, not byte by byte.
    std::size_t run = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (const char *entity = entityOf(utf8[at])) {
            page.append(utf8.data() + run, at - run);
            page += entity;
            run = at + 1;
        }
    }
    // What follows the last escaped character, or the whole text when there was none.
    page.append(utf8.data() + run, utf8.size() - run);
}

std::string escaped(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    appendEscaped(text, utf8);
    return text;
}

void appendBreakable(std::string &page, std::string_view utf8) {
    std::size_t run = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const char c = utf8[at];
        if (const char *entity = entityOf(c)) {
            page.append(utf8.data() + run, at - run);
            page += entity;
            run = at + 1;
        } else if ((c == '/' || c == '\\' || c == '_' || c == '-') && at + 1 < utf8.size()) {
            // The separator goes out with the run before it, so the break falls after it: a_b may
            // break between a_ and b. One that ends the text gets no break, as nothing follows it.
            page.append(utf8.data() + run, at + 1 - run);
            page += "<wbr>";
            run = at + 1;
        }
    }
    page.append(utf8.data() + run, utf8.size() - run);
}

std::string breakable(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    appendBreakable(text, utf8);
    return text;
}

void appendDecimal(std::string &page, double value) {
    // Negated so that NaN, for which every comparison is false, also comes here and not to
    // llround, which has no defined result for it.
    if (!(std::fabs(value) < kLargestExact)) {
        char text[400];
        static_cast<void>(
            std::snprintf(text, sizeof text, "%.3f", std::round(value * 1000) / 1000));
        std::string written = text;
        // Stops at the decimal point at the latest, so zeros of the whole part stay.
        written.erase(written.find_last_not_of('0') + 1);
        if (written.back() == '.') {
            written.pop_back();
        }
        page += written;
        return;
    }
    const long long thousandths = std::llround(value * 1000);
    // Negated as unsigned, where it cannot overflow.
    unsigned long long magnitude = thousandths < 0
                                       ? 0ULL - static_cast<unsigned long long>(thousandths)
                                       : static_cast<unsigned long long>(thousandths);
    // Written from the last digit back, the fraction's trailing zeros left out.
    char digits[32];
    char *at = digits + sizeof digits;
    bool fractionSeen = false;
    // 12.5 is 12500 thousandths: two zeros are dropped, 5 is written, and 12 is left for the whole
    // part.
    for (int place = 0; place < 3; ++place, magnitude /= 10) {
        const auto digit = static_cast<char>('0' + magnitude % 10);
        if (fractionSeen || digit != '0') {
            *--at = digit;
            fractionSeen = true;
        }
    }
    if (fractionSeen) {
        *--at = '.';
    }
    // Runs at least once, so 0.5 keeps its leading 0 and zero is written as 0.
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // Tests the rounded number, so -0.0001 becomes 0 without a minus sign.
    if (thousandths < 0) {
        *--at = '-';
    }
    page.append(at, static_cast<std::size_t>(digits + sizeof digits - at));
}

std::string decimal(double value) {
    std::string text;
    appendDecimal(text, value);
    return text;
}

// listClass goes in unescaped, so it must be a plain class name.
void appendItems(std::string &page, const std::vector<std::string> &items, const char *listClass) {
    if (items.empty()) {
        return;
    }
    page += "<ul class='";
    page += listClass;
    page += "'>";
    for (const std::string &item : items) {
        page += "<li>";
        appendBreakable(page, item);
        page += "</li>";
    }
    page += "</ul>";
}
