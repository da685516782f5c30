#pragma once

#include "list_format/byte_source.h"
#include "list_format/read_buffer.h"

#include <cstddef>
#include <memory>

// Reads the PRT-VTC list as whitespace-separated tokens, streaming it through
// a fixed buffer. A token that begins with a double quote runs to the next
// double quote on its line, so that a path may hold spaces; the quotes are not
// part of it, and no Windows path can contain one. The bytes are 8-bit text
// (a UTF-16 list arrives as UTF-8): a UTF-8 byte-order mark at the start is
// skipped, CR is whitespace like LF, and a Ctrl+Z byte ends the list as
// Windows text mode has always ended it.

// A path, as the host gets it, holds at most this many bytes.
constexpr std::size_t kMaxListedPathLength = 260;
// A token's bytes before they are put in the host's code page: four bytes of
// UTF-8 may become a single byte there.
constexpr std::size_t kMaxTokenLength = 4 * kMaxListedPathLength;

struct ListToken {
    char text[kMaxTokenLength + 1];
    std::size_t length;
    bool isAscii;
    bool holdsNonUtf8Byte; // one that no UTF-8 holds anywhere: C0, C1, F5 to FF
};

enum class TokenStatus {
    Read,
    EndOfList,
    // The token was consumed whole, but it exceeds kMaxTokenLength.
    TooLong,
    // The token was consumed whole, but it holds a control byte (a NUL among
    // them), which no path can contain.
    InvalidCharacter,
    // A quoted token whose line or list ends before its closing quote; what
    // follows can no longer be told apart into tokens.
    UnterminatedQuote,
    // Reading the source failed: the token may be incomplete.
    ReadFailed,
};

class ListReader {
public:
    explicit ListReader(ByteSource &source);

    // The next token, NUL-terminated in token when the result is Read.
    TokenStatus next(ListToken &token);
    // The line, counted from 1, on which the last token began. LF, CR LF and a
    // lone CR each end a line; a token never holds a line break, so only the
    // separators between tokens need counting.
    int tokenLine() const { return tokenLine_; }
    // Whether the last token was quoted.
    bool tokenWasQuoted() const { return tokenWasQuoted_; }

private:
    static constexpr int kNoByte = -1;
    // False at the end of the list or on failure; otherwise a byte is buffered.
    bool refill();
    // The next byte, or kNoByte at the end of the list or on failure.
    int peek();
    // Reads a token up to the first byte of one of endingClasses.
    TokenStatus readUntil(ListToken &token, unsigned char endingClasses);
    void skipByteOrderMark();

    ByteSource &source_;
    // Filled before it is read; not cleared, which would cost more than a
    // short list. On the heap: a host calls the plugin on a stack of its own.
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    int line_ = 1;
    int tokenLine_ = 1;
    bool tokenWasQuoted_ = false;
    bool afterCarriageReturn_ = false; // so that CR LF ends one line, not two
};

// The pair count, when token is a whole decimal number that fits an int.
bool parsePairCount(const char *token, int &count);
