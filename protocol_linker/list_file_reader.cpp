#include "protocol_linker/list_file_reader.h"

#include <charconv>
#include <cstring>

namespace {

constexpr int kCtrlZ = 0x1A;

bool isSeparatingSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A tab separates unquoted tokens and is ordinary inside quotes.
bool isControlByte(int c) {
    return (c < 0x20 && c != '\t') || c == 0x7F;
}

} // namespace

ListFileReader::ListFileReader(const char *path) : file_(std::fopen(path, "rb")) {
    if (file_) {
        skipByteOrderMark();
    }
}

int ListFileReader::peek() {
    if (position_ == filled_ && !ended_) {
        filled_ = std::fread(buffer_, 1, sizeof buffer_, file_.get());
        position_ = 0;
        ended_ = filled_ == 0;
    }
    if (ended_) {
        return kEnd;
    }
    const int c = buffer_[position_];
    if (c == kCtrlZ) {
        ended_ = true;
        return kEnd;
    }
    return c;
}

void ListFileReader::skipByteOrderMark() {
    static const unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    peek();
    if (filled_ >= sizeof kByteOrderMark &&
        std::memcmp(buffer_, kByteOrderMark, sizeof kByteOrderMark) == 0) {
        position_ = sizeof kByteOrderMark;
    }
}

template <typename IsEnd> TokenStatus ListFileReader::readUntil(ListToken &token, IsEnd isEnd) {
    std::size_t length = 0;
    bool invalid = false;
    for (int c = peek(); c != kEnd && !isEnd(c); ++position_, c = peek()) {
        invalid = invalid || isControlByte(c);
        if (length < kMaxListedPathLength) {
            token[length] = static_cast<char>(c);
        }
        ++length;
    }
    if (length > kMaxListedPathLength) {
        return TokenStatus::TooLong;
    }
    token[length] = '\0';
    return invalid ? TokenStatus::InvalidCharacter : TokenStatus::Read;
}

TokenStatus ListFileReader::next(ListToken &token) {
    int c = peek();
    while (c != kEnd && isSeparatingSpace(c)) {
        ++position_;
        c = peek();
    }
    if (c == kEnd) {
        return TokenStatus::EndOfList;
    }
    if (c != '"') {
        return readUntil(token, isSeparatingSpace);
    }
    ++position_;
    // A quote still open at the end of its line was never meant to span lines.
    const TokenStatus status =
        readUntil(token, [](int byte) { return byte == '"' || byte == '\n' || byte == '\r'; });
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
