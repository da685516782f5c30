#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

// Reads the PRT-VTC list file as whitespace-separated tokens, streaming it
// through a fixed buffer. A token that begins with a double quote runs to the
// next double quote, so that a path may hold spaces; the quotes are not part
// of it, and no Windows path can contain one.
// The file is read as bytes, so that the Windows and the POSIX C run-times see
// exactly the same list: a UTF-8 byte-order mark at the start is skipped, CR is
// whitespace like LF, and a Ctrl+Z byte ends the list as Windows text mode has
// always ended it.

// A path in the list holds at most this many characters.
constexpr std::size_t kMaxListedPathLength = 260;
using ListToken = char[kMaxListedPathLength + 1];

enum class TokenStatus {
    Read,
    EndOfList,
    // The token was consumed whole, but it exceeds kMaxListedPathLength.
    TooLong,
    // The token was consumed whole, but it holds a control byte (a NUL among
    // them), which no path can contain.
    InvalidCharacter,
    // A quoted token whose line or list ends before its closing quote; what
    // follows can no longer be told apart into tokens.
    UnterminatedQuote,
};

class ListFileReader {
public:
    explicit ListFileReader(const char *path);

    bool isOpen() const { return file_ != nullptr; }

    // The next token, NUL-terminated in token when the result is Read.
    TokenStatus next(ListToken &token);

private:
    struct FileCloser {
        void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
    };

    static constexpr int kNoByte = -1;
    // False at the end of the list; otherwise at least one byte is buffered.
    bool refill();
    // The next byte, or kNoByte at the end of the list.
    int peek();
    // Reads a token up to the first byte of one of endingClasses.
    TokenStatus readUntil(ListToken &token, unsigned char endingClasses);
    void skipByteOrderMark();

    std::unique_ptr<std::FILE, FileCloser> file_;
    unsigned char buffer_[8192] = {};
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
};

// The pair count, when token is a whole decimal number that fits an int.
bool parsePairCount(const char *token, int &count);
