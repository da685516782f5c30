#include "protocol_linker/list_file_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

constexpr unsigned char kCtrlZ = 0x1A;

// What each byte is to the list format, as bits, so that a token's bytes can
// be scanned with one table look-up each.
enum ByteClass : unsigned char {
    kSpace = 1U << 0U,     // separates unquoted tokens
    kLineBreak = 1U << 1U, // also ends a quoted token, which then lacks its quote
    kQuote = 1U << 2U,
    kEnd = 1U << 3U,     // Ctrl+Z: the end of the list, as Windows text mode has it
    kControl = 1U << 4U, // no path contains it; a tab is ordinary inside quotes
};

constexpr unsigned char kEndsUnquoted = kSpace | kEnd;
constexpr unsigned char kEndsQuoted = kQuote | kLineBreak | kEnd;

constexpr std::array<unsigned char, 256> byteClasses() {
    std::array<unsigned char, 256> classes{};
    for (unsigned c = 0; c < 0x20; ++c) {
        classes[c] = kControl;
    }
    classes[0x7F] = kControl;
    for (const char space : {' ', '\t', '\n', '\r', '\v', '\f'}) {
        classes[static_cast<unsigned char>(space)] |= kSpace;
    }
    classes['\t'] = kSpace;
    classes['\n'] |= kLineBreak;
    classes['\r'] |= kLineBreak;
    classes['"'] = kQuote;
    classes[kCtrlZ] |= kEnd;
    return classes;
}

constexpr std::array<unsigned char, 256> kByteClass = byteClasses();

} // namespace

ListFileReader::ListFileReader(const char *path) : file_(std::fopen(path, "rb")) {
    if (file_) {
        skipByteOrderMark();
    }
}

bool ListFileReader::refill() {
    if (position_ == filled_ && !ended_) {
        filled_ = std::fread(buffer_, 1, sizeof buffer_, file_.get());
        position_ = 0;
        ended_ = filled_ == 0;
    }
    return !ended_;
}

int ListFileReader::peek() {
    if (!refill()) {
        return kNoByte;
    }
    const unsigned char c = buffer_[position_];
    if (c == kCtrlZ) {
        ended_ = true;
        return kNoByte;
    }
    return c;
}

void ListFileReader::skipByteOrderMark() {
    static const unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    refill();
    if (filled_ >= sizeof kByteOrderMark &&
        std::memcmp(buffer_, kByteOrderMark, sizeof kByteOrderMark) == 0) {
        position_ = sizeof kByteOrderMark;
    }
}

TokenStatus ListFileReader::readUntil(ListToken &token, unsigned char endingClasses) {
    std::size_t length = 0;
    unsigned char seen = 0;
    while (refill()) {
        const unsigned char *const begin = buffer_ + position_;
        const unsigned char *const end = buffer_ + filled_;
        const unsigned char *p = begin;
        while (p != end && (kByteClass[*p] & endingClasses) == 0) {
            seen |= kByteClass[*p];
            ++p;
        }
        const auto run = static_cast<std::size_t>(p - begin);
        if (length < kMaxListedPathLength) {
            std::memcpy(token + length, begin, std::min(run, kMaxListedPathLength - length));
        }
        length += run;
        position_ += run;
        if (p != end) {
            break;
        }
    }
    if (length > kMaxListedPathLength) {
        return TokenStatus::TooLong;
    }
    token[length] = '\0';
    return (seen & kControl) != 0 ? TokenStatus::InvalidCharacter : TokenStatus::Read;
}

TokenStatus ListFileReader::next(ListToken &token) {
    int c = peek();
    while (c != kNoByte && (kByteClass[static_cast<unsigned char>(c)] & kSpace) != 0) {
        ++position_;
        c = peek();
    }
    if (c == kNoByte) {
        return TokenStatus::EndOfList;
    }
    if (c != '"') {
        return readUntil(token, kEndsUnquoted);
    }
    ++position_;
    // A quote still open at the end of its line was never meant to span lines.
    const TokenStatus status = readUntil(token, kEndsQuoted);
    if (peek() != '"') {
        return TokenStatus::UnterminatedQuote;
    }
    ++position_;
    return status;
}

bool parsePairCount(const char *token, int &count) {
    const char *first = token;
    const char *last = token + std::strlen(token);
    if (*first == '+' && first + 1 != last && first[1] != '-') {
        ++first; // from_chars takes no plus sign; the C run-time's scanf does.
    }
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) {
        return false;
    }
    count = value;
    return true;
}
