/*
 * Turns the bytes of a PRT file into a PrtDocument, or into an error with its line number. Reading
 * first cuts the text into lines and then walks them once, front to back: header, conditions with
 * their intervals, leftovers. Its methods share next_, the index of the next untaken line, and
 * report through document_. A false result means that fail has already stored the message, so
 * callers just return; entries stored before the failure stay in the document.
 */
#include "prt_format/prt_reader.h"

#include "host_interface/host_code_page.h"
#include "list_format/list_encoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Each byte is looked at once: a study's thousands of files are read for its
// report (find_first_of and its kin search their set of characters afresh
// for every byte).
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds ASCII letters only and ignores the locale, so keys can be compared as raw bytes, before
// any decoding.
char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (folded(a[i]) != folded(b[i])) {
            return false;
        }
    }
    return true;
}

// The whole token must be a finite number: "12ms" is refused because parsing stops before the m.
// from_chars does read "inf" and "nan", which isfinite then refuses.
std::optional<double> numberOf(std::string_view token) {
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
    }
    // Most times are whole milliseconds or volumes, read far quicker as such;
    // up to 15 digits they are exact as a double too.
    constexpr std::size_t kExactDigits = 15;
    // The largest 15-digit number, 999999999999999, is below 2 to the power of 53, so the double
    // is exact. It also fits long long, so from_chars cannot fail here. A minus sign or decimal
    // point takes the slower path.
    if (!token.empty() && token.size() <= kExactDigits &&
        std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        long long whole = 0;
        static_cast<void>(std::from_chars(token.data(), token.data() + token.size(), whole));
        return static_cast<double>(whole);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Refuses anything but one whole number that fits long long: "3.0" stops at the point and fails,
// "+4" gives 4. Negative values pass, so callers test the range themselves.
std::optional<long long> wholeNumberOf(std::string_view token) {
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || token.empty()) {
        return std::nullopt;
    }
    return value;
}

// The next token of text from at, which moves past it; empty after the last.
std::string_view nextToken(std::string_view text, std::size_t &at) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    const std::size_t start = at;
    while (at < text.size() && !isBlank(text[at])) {
        ++at;
    }
    return text.substr(start, at - start);
}

// The file's lines, each trimmed, with its number; blank lines are left out.
// A line ends at CR LF, LF or a lone CR.
struct Line {
    int number;
    // Points into the bytes given to readPrt, which must outlive it.
    std::string_view text;
};

std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !isLineEnd(text[end])) {
            ++end;
        }
        const std::string_view line = trimmed(text.substr(start, end - start));
        if (!line.empty()) {
            lines.push_back({number, line});
        }
        if (end == text.size()) {
            break;
        }
        // CR LF counts as one line end. A CR as the very last byte compares unequal, since compare
        // stops at the text's end, and moves start by 1.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++number;
    }
    return lines;
}

// Bytes of text that are not UTF-8 become U+FFFD, one for each.
std::string withReplacements(std::string_view text) {
    std::string utf8;
    for (std::size_t at = 0; at < text.size();) {
        // The shortest valid sequence of 1 to 4 bytes is copied whole. If there is none, one byte
        // is replaced and the search restarts at the next: a, 0xE9, b becomes a, U+FFFD, b.
        std::size_t length = 1;
        while (length <= 4 && at + length <= text.size() &&
               !isValidUtf8(text.data() + at, length)) {
            ++length;
        }
        if (length <= 4 && at + length <= text.size()) {
            utf8.append(text.substr(at, length));
            at += length;
        } else {
            utf8 += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return utf8;
}

// A single pass over one text. It holds views into that text and a reference to the document, so
// both must outlive it. lines_ does not change after construction, so the references that take
// returns stay valid while next_ moves on.
class Reading {
public:
    Reading(std::string_view text, PrtDocument &document)
        : lines_(linesOf(text)), document_(document), utf8_(isValidUtf8(text.data(), text.size())) {
    }

    void read();

private:
    bool atEnd() const { return next_ == lines_.size(); }
    long long linesLeft() const { return static_cast<long long>(lines_.size() - next_); }
    const Line &take() { return lines_[next_++]; }
    int lastLine() const { return lines_.empty() ? 0 : lines_.back().number; }

    void fail(int line, std::string why) {
        document_.readable = false;
        document_.errorLine = line;
        document_.error = std::move(why);
    }
    std::string decoded(std::string_view text);
    void unknown(const Line &line) {
        document_.unknownLines.push_back({line.number, decoded(line.text)});
    }

    bool readHeader(long long &conditions);
    bool readHeaderEntry(const Line &line, std::string_view key, std::string_view value);
    bool readCondition(long long place, long long count);
    bool readInterval(PrtReadCondition &condition, long long place, long long count);
    static bool readColour(std::string_view value, Colour &colour);

    std::vector<Line> lines_;
    std::size_t next_ = 0;
    PrtDocument &document_;
    bool utf8_;
};

// A file wholly valid as UTF-8 is UTF-8; any other is in the system's code
// page, as the host writes it.
std::string Reading::decoded(std::string_view text) {
    // The choice rests on the whole file, not on this text: one invalid byte anywhere sends even a
    // plain ASCII name down the code-page path.
    if (utf8_) {
        return std::string(text);
    }
    constexpr unsigned kUtf8CodePage = 65001;
    std::string utf8;
    // A UTF-8 code page is skipped, since the file is already known not to be valid UTF-8. Then,
    // or when the conversion fails, replacements stand in and namesDecoded records the loss.
    if (hostCodePage() != kUtf8CodePage && utf8FromHostText(std::string(text), utf8)) {
        return utf8;
    }
    document_.namesDecoded = false;
    return withReplacements(text);
}

void Reading::read() {
    long long conditions = 0;
    if (!readHeader(conditions)) {
        return;
    }
    // A claimed count of a billion reserves no more than the lines left, and then fails in
    // readCondition when they run out.
    document_.conditions.reserve(
        static_cast<std::size_t>(std::min<long long>(conditions, linesLeft())));
    for (long long place = 1; place <= conditions; ++place) {
        if (!readCondition(place, conditions)) {
            return;
        }
    }
    while (!atEnd()) {
        unknown(take());
    }
}

// Entries may come in any order between FileVersion, which must be first, and NrOfConditions,
// which ends the header and leaves next_ at the first condition's name. A repeated entry
// overwrites the earlier one.
bool Reading::readHeader(long long &conditions) {
    if (atEnd()) {
        fail(0, "the file is empty");
        return false;
    }
    bool first = true;
    while (!atEnd()) {
        const Line &line = take();
        // Splitting at the first colon keeps later ones in the value: "Experiment: a:b" gives a:b.
        // A line without a colon gets an empty key, which fails the file on its first line and is
        // recorded as unknown further down.
        const std::size_t colon = line.text.find(':');
        const std::string_view key = colon == std::string_view::npos
                                         ? std::string_view()
                                         : trimmed(line.text.substr(0, colon));
        const std::string_view value = colon == std::string_view::npos
                                           ? std::string_view()
                                           : trimmed(line.text.substr(colon + 1));
        if (first && !sameKey(key, "FileVersion")) {
            fail(line.number, "not a PRT file: it does not start with FileVersion:");
            return false;
        }
        first = false;
        if (sameKey(key, "NrOfConditions")) {
            const std::optional<long long> count = wholeNumberOf(value);
            if (!count || *count < 0) {
                fail(line.number, "the number of conditions (" + decoded(value) +
                                      ") is not a whole number of at least 0");
                return false;
            }
            conditions = *count;
            return true;
        }
        if (!readHeaderEntry(line, key, value)) {
            return false;
        }
    }
    fail(lastLine(), "the file ends before its NrOfConditions: line");
    return false;
}

bool Reading::readHeaderEntry(const Line &line, std::string_view key, std::string_view value) {
    if (sameKey(key, "FileVersion")) {
        const std::optional<long long> version = wholeNumberOf(value);
        if (!version) {
            fail(line.number, "the file version (" + decoded(value) + ") is not a whole number");
            return false;
        }
        // Clamped before narrowing, so that a huge number cannot overflow int: 5000 is stored as
        // 1000, -7 as -1.
        document_.version = static_cast<int>(std::clamp(*version, -1LL, 1000LL));
        if (*version < 1 || *version > 3) {
            unknown(line); // a version this reading does not know: read as the others
        }
    } else if (sameKey(key, "ResolutionOfTime")) {
        if (sameKey(value, "msec")) {
            document_.unit = PrtTimeUnit::Milliseconds;
        } else if (sameKey(value, "Volumes")) {
            document_.unit = PrtTimeUnit::Volumes;
        } else {
            fail(line.number,
                 "the resolution of time (" + decoded(value) + ") is neither msec nor Volumes");
            return false;
        }
        document_.unitGiven = true;
    } else if (sameKey(key, "Experiment")) {
        document_.experiment = decoded(value);
    } else if (sameKey(key, "ParametricWeights")) {
        const std::optional<long long> weights = wholeNumberOf(value);
        if (!weights || *weights < 0) {
            fail(line.number, "the number of parametric weights (" + decoded(value) +
                                  ") is not a whole number of at least 0");
            return false;
        }
        // Capped to fit an int. readInterval does not consult it: an interval keeps as many
        // weights as its line holds.
        document_.parametricWeights = static_cast<int>(std::min(*weights, 1000LL));
    } else if (!(sameKey(key, "BackgroundColor") || sameKey(key, "TextColor") ||
                 sameKey(key, "TimeCourseColor") || sameKey(key, "TimeCourseThick") ||
                 sameKey(key, "ReferenceFuncColor") || sameKey(key, "ReferenceFuncThick"))) {
        unknown(line);
    }
    return true;
}

// Takes a name line, a count line, that many interval lines and an optional colour line. The name
// is the whole line, so a colon or digits in it have no special meaning.
bool Reading::readCondition(long long place, long long count) {
    if (atEnd()) {
        fail(lastLine(), "the file ends before condition " + std::to_string(place) + " of " +
                             std::to_string(count));
        return false;
    }
    PrtReadCondition condition;
    const Line &name = take();
    condition.name = decoded(name.text);
    condition.line = name.number;
    if (atEnd()) {
        fail(lastLine(),
             "the file ends before the number of intervals of condition " + condition.name);
        return false;
    }
    const Line &intervalsLine = take();
    const std::optional<long long> intervals = wholeNumberOf(intervalsLine.text);
    if (!intervals || *intervals < 0) {
        fail(intervalsLine.number, "the number of intervals of condition " + condition.name + " (" +
                                       decoded(intervalsLine.text) +
                                       ") is not a whole number of at least 0");
        return false;
    }
    // No more room is made than the lines left: a file may claim more than it holds.
    condition.intervals.reserve(
        static_cast<std::size_t>(std::min<long long>(*intervals, linesLeft())));
    for (long long interval = 1; interval <= *intervals; ++interval) {
        if (!readInterval(condition, interval, *intervals)) {
            // The partly read condition is kept, with the intervals before the bad one. Moving it
            // is possible now because readInterval has already built its message from the name.
            document_.conditions.push_back(std::move(condition));
            return false;
        }
    }
    if (!atEnd()) {
        // The line is looked at without being taken: unless its key is Color or Colour it is the
        // next condition's name or a leftover, and must stay for the next step.
        const Line &line = lines_[next_];
        const std::size_t colon = line.text.find(':');
        if (colon != std::string_view::npos &&
            (sameKey(trimmed(line.text.substr(0, colon)), "Color") ||
             sameKey(trimmed(line.text.substr(0, colon)), "Colour"))) {
            ++next_;
            condition.hasColour =
                readColour(trimmed(line.text.substr(colon + 1)), condition.colour);
            // A malformed colour is not fatal: its line is used up and recorded as unknown.
            if (!condition.hasColour) {
                unknown(line);
            }
        }
    }
    document_.conditions.push_back(std::move(condition));
    return true;
}

bool Reading::readInterval(PrtReadCondition &condition, long long place, long long count) {
    // Said only when the interval cannot be read.
    const auto which = [&] {
        return "interval " + std::to_string(place) + " of " + std::to_string(count) +
               " of condition " + condition.name;
    };
    if (atEnd()) {
        fail(lastLine(), "the file ends before " + which());
        return false;
    }
    const Line &line = take();
    PrtReadInterval interval;
    std::size_t at = 0;
    std::size_t read = 0;
    bool numbers = true;
    // The count of numbers accepted so far picks where the next one goes: "0 1999 0.5" gives start
    // 0, end 1999 and one weight, 0.5. A bad token leaves numbers false, so it fails the line even
    // after a valid start and end.
    for (std::string_view token = nextToken(line.text, at); numbers && !token.empty();
         token = nextToken(line.text, at), ++read) {
        const std::optional<double> number = numberOf(token);
        numbers = number.has_value();
        if (!numbers) {
            break;
        }
        if (read == 0) {
            interval.start = *number;
        } else if (read == 1) {
            interval.end = *number;
        } else {
            interval.weights.push_back(*number);
        }
    }
    if (!numbers || read < 2) {
        fail(line.number, which() + " is not a start and an end (" + decoded(line.text) + ")");
        return false;
    }
    if (interval.end < interval.start) {
        fail(line.number, which() + " ends before it starts (" + decoded(line.text) + ")");
        return false;
    }
    condition.intervals.push_back(std::move(interval));
    return true;
}

// Needs exactly three whole numbers from 0 to 255. A missing one arrives as an empty token, which
// wholeNumberOf refuses; a fourth is refused after the loop. colour is written only on success.
bool Reading::readColour(std::string_view value, Colour &colour) {
    std::size_t at = 0;
    Colour read;
    int *parts[] = {&read.red, &read.green, &read.blue};
    for (int *part : parts) {
        const std::optional<long long> number = wholeNumberOf(nextToken(value, at));
        if (!number || *number < 0 || *number > 255) {
            return false;
        }
        *part = static_cast<int>(*number);
    }
    if (!nextToken(value, at).empty()) {
        return false;
    }
    colour = read;
    return true;
}

} // namespace

PrtDocument readPrt(std::string_view bytes) {
    // The mark must go before the lines are cut, or the first key would start with its bytes and
    // not match FileVersion.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    PrtDocument document;
    Reading(bytes, document).read();
    return document;
}

// Volume intervals include their last volume, so 1 to 10 lasts 10, and 5 to 5 lasts 1. In
// milliseconds the end is a point in time, so 0 to 1000 lasts 1000.
double intervalLength(const PrtReadInterval &interval, PrtTimeUnit unit) {
    return interval.end - interval.start + (unit == PrtTimeUnit::Volumes ? 1 : 0);
}
