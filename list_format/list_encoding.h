#pragma once

#include "list_format/byte_source.h"

#include <cstddef>

// The encodings Windows tools write lists in. A list is decided once, from
// its first bytes: a byte-order mark (UTF-16 LE, UTF-16 BE, UTF-8), or, a list
// always starting with its count, an ASCII character beside a NUL for UTF-16
// without a mark. Any other list is 8-bit: UTF-8 when all of it is valid UTF-8
// with at least one multi-byte sequence, as editors decide it; otherwise it is
// in the host's code page already and passes byte for byte.
enum class ListEncoding {
    HostCodePage,
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
};

// Reads as much of source as the decision takes, then rewinds it. False when
// a read failed or the source could not go back.
bool decideListEncoding(ByteSource &source, ListEncoding &encoding);

// The same in two steps, so that a reader can put off the second until it
// meets a byte that is not ASCII: an ASCII list reads the same either way.
enum class FirstBytes {
    Decided,
    EightBit, // HostCodePage or Utf8: Utf8Validity tells, once it has seen all
    Failed,
};
FirstBytes decideByFirstBytes(ByteSource &source, ListEncoding &encoding);

// Checks UTF-8 byte by byte, so that it can follow a stream.
class Utf8Checker {
public:
    // False once the bytes so far cannot begin valid UTF-8.
    bool add(unsigned char byte) {
        if (pending_ > 0) {
            if (byte < low_ || byte > high_) {
                return false;
            }
            --pending_;
            low_ = 0x80;
            high_ = 0xBF;
            return true;
        }
        return byte < 0x80 || addLead(byte);
    }
    // True when the bytes so far end on a character boundary.
    bool atBoundary() const { return pending_ == 0; }

private:
    bool addLead(unsigned char byte);

    unsigned pending_ = 0; // continuation bytes still due
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF; // the next continuation byte's range
};

bool isValidUtf8(const char *text, std::size_t length);

// Whether an 8-bit list is valid UTF-8 with a multi-byte sequence, followed
// block by block as its reader takes the bytes, up to the Ctrl+Z that ends a
// list: so that reading the list decides it, and only what the reader has not
// reached yet needs reading ahead.
class Utf8Validity {
public:
    // The next bytes of the list; nothing is looked at once the answer is
    // known or the list has ended.
    void follow(const unsigned char *bytes, std::size_t count);
    // The list's last byte was followed: a sequence still open is cut off.
    void end();

    // A Ctrl+Z or the end was met: isUtf8 is the answer.
    bool ended() const { return ended_; }
    // A byte that cannot be UTF-8 where it stands was met: the list is not
    // UTF-8, whatever follows.
    bool invalid() const { return invalid_; }
    bool isUtf8() const { return ended_ && !invalid_ && multiByte_; }

private:
    Utf8Checker checker_;
    bool ended_ = false;
    bool invalid_ = false;
    bool multiByte_ = false;
};

// Decides an 8-bit list from validity, which has followed it up to where
// source stands, reading source on to the end when validity cannot tell yet.
// False when a read failed.
bool decideEightBitEncoding(ByteSource &source, Utf8Validity &validity, ListEncoding &encoding);
