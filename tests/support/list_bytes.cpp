/*
 * Builds the bytes of test lists and a byte source that fails at a chosen place. encodeList first
 * puts in the wanted line ends; for UTF-16 it then decodes the text to code points, turns these
 * into code units and writes each unit in the wanted byte order.
 */
#include "tests/support/list_bytes.h"

#include "host_interface/host_code_page.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Code points of valid UTF-8; the tests' texts are valid by construction.
std::u32string codePointsOf(const std::string &utf8) {
    std::u32string points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow: 0xC3 one, 0xE2 two, 0xF0 three. Nothing is
        // checked, so a text cut off inside a character would be read past its end.
        const std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t point = extra == 0   ? lead
                         : extra == 1 ? lead & 0x1FU
                         : extra == 2 ? lead & 0x0FU
                                      : lead & 0x07U;
        for (std::size_t k = 1; k <= extra; ++k) {
            // Each following byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
            point = (point << 6U) | (static_cast<unsigned char>(utf8[i + k]) & 0x3FU);
        }
        points.push_back(point);
        i += extra + 1;
    }
    return points;
}

std::u16string utf16Of(const std::u32string &points) {
    std::u16string units;
    for (const char32_t point : points) {
        if (point < 0x10000) {
            units.push_back(static_cast<char16_t>(point));
        } else {
            // Points from 0x10000 up need a surrogate pair. For U+1F600 the remainder is 0xF600:
            // its upper bits 0x3D give D83D, its lower ten bits 0x200 give DE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10U)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FFU)));
        }
    }
    return units;
}

std::string withLineEnds(const std::string &text, const std::string &lineEnd) {
    std::string result;
    for (const char c : text) {
        if (c == '\n') {
            result += lineEnd;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

const char *nameOf(ListBytes encoding) {
    switch (encoding) {
    case ListBytes::Utf8:
        return "Utf8";
    case ListBytes::Utf8WithMark:
        return "Utf8WithMark";
    case ListBytes::Utf16LE:
        return "Utf16LE";
    case ListBytes::Utf16LEWithMark:
        return "Utf16LEWithMark";
    case ListBytes::Utf16BE:
        return "Utf16BE";
    case ListBytes::Utf16BEWithMark:
        return "Utf16BEWithMark";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::string utf16Units(const std::u16string &units, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : units) {
        const auto high = static_cast<char>(unit >> 8U);
        const auto low = static_cast<char>(unit & 0xFFU);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string encodeList(const std::string &utf8, ListBytes encoding, const std::string &lineEnd) {
    // Line ends are replaced before encoding, so that in UTF-16 they become whole units too:
    // "\r\n" is 0D 00 0A 00 in little-endian order.
    const std::string text = withLineEnds(utf8, lineEnd);
    switch (encoding) {
    case ListBytes::Utf8:
        return text;
    case ListBytes::Utf8WithMark:
        return "\xEF\xBB\xBF" + text;
    case ListBytes::Utf16LE:
        return utf16Units(utf16Of(codePointsOf(text)), false);
    case ListBytes::Utf16LEWithMark:
        // The mark is added as a unit, so the byte order applies to it as well: FF FE here, FE FF
        // in big-endian order.
        return utf16Units(u"\uFEFF" + utf16Of(codePointsOf(text)), false);
    case ListBytes::Utf16BE:
        return utf16Units(utf16Of(codePointsOf(text)), true);
    case ListBytes::Utf16BEWithMark:
        return utf16Units(u"\uFEFF" + utf16Of(codePointsOf(text)), true);
    }
    return text;
}

FailingByteSource::FailingByteSource(std::string bytes, std::size_t failAt)
    : bytes_(std::move(bytes)), failAt_(failAt) {}

SourceRead FailingByteSource::read(unsigned char *buffer, std::size_t capacity,
                                   std::size_t &count) {
    // position_ never passes the smaller of the two limits, so the subtraction cannot wrap. With
    // eight bytes, failAt 5 and capacity 4, the reads give 4 bytes, then 1, then Failed.
    const std::size_t available = std::min(failAt_, bytes_.size()) - position_;
    count = std::min(capacity, available);
    if (count > 0) {
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return SourceRead::Bytes;
    }
    // A failAt equal to the size still fails after the last byte; End needs a failAt beyond the
    // size.
    return position_ >= failAt_ ? SourceRead::Failed : SourceRead::End;
}

bool FailingByteSource::rewind() {
    position_ = 0;
    return true;
}

std::string hostSeparated(std::string relative) {
    // Changes the by-value copy in place, so the caller's text stays as it was.
    toHostSeparators(relative.data());
    return relative;
}
