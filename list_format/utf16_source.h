#pragma once

#include "list_format/byte_source.h"
#include "list_format/read_buffer.h"

#include <cstddef>
#include <memory>

// A UTF-16 list as UTF-8, so that one reader reads lists of every encoding.
// Whitespace, quotes, Ctrl+Z and control characters keep their meaning: they
// are the same characters in both. A code unit that is no character (an
// unpaired surrogate, or a lone last byte) becomes the byte 0xFF, which never
// occurs in UTF-8, so that the token holding it is found malformed.
class Utf16ToUtf8Source final : public ByteSource {
public:
    Utf16ToUtf8Source(ByteSource &utf16, bool bigEndian);

    SourceRead read(unsigned char *buffer, std::size_t capacity, std::size_t &count) override;
    bool rewind() override { return false; }

private:
    struct Unit {
        enum Kind { Value, End, Failed, LoneByte } kind;
        unsigned value;
    };

    bool nextByte(unsigned char &byte);
    Unit nextUnit();
    // The next character, as UTF-8, into pending_; false at the end or on failure.
    bool decodeNext();
    void pend(unsigned codePoint);
    void pendMalformed();
    // Decodes what needs no look-ahead straight into buffer; the bytes written.
    std::size_t decodeRun(unsigned char *buffer, std::size_t capacity);

    ByteSource &utf16_;
    bool bigEndian_;
    // Filled before it is read, and on the heap: a host calls the plugin on
    // a stack of its own.
    std::unique_ptr<unsigned char[]> input_;
    std::size_t inputPosition_ = 0;
    std::size_t inputFilled_ = 0;
    SourceRead inputState_ = SourceRead::Bytes;
    bool hasLookahead_ = false; // a unit read after a high surrogate that did not pair
    Unit lookahead_ = {Unit::End, 0};
    unsigned char pending_[4] = {};
    std::size_t pendingPosition_ = 0;
    std::size_t pendingLength_ = 0;
};
