/*
 * Decides a list's encoding from its first bytes where they settle it, and otherwise by checking
 * whether its bytes are valid UTF-8 up to a Ctrl+Z or the end. decideListEncoding runs both steps:
 * when decideByFirstBytes answers EightBit, decideEightBitEncoding feeds the source block by block
 * to a Utf8Validity. That object carries its checker from one block to the next, so a character
 * split between two reads is still checked whole.
 */
#include "list_format/list_encoding.h"
#include "list_format/ascii_run.h"
#include "list_format/read_buffer.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr unsigned char kCtrlZ = 0x1A;

// NUL is left out: otherwise a list starting with two zero bytes would pass for little-endian
// UTF-16.
bool isAscii(unsigned char c) {
    return c >= 0x01 && c <= 0x7F;
}

} // namespace

bool Utf8Checker::addLead(unsigned char byte) {
    // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
    if (byte >= 0xC2 && byte <= 0xDF) {
        pending_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        pending_ = 2;
        // The bounds are for the second byte. E0 80 to E0 9F would be overlong, and ED A0 would
        // begin U+D800, the first surrogate.
        low_ = byte == 0xE0 ? 0xA0 : 0x80;
        high_ = byte == 0xED ? 0x9F : 0xBF;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        pending_ = 3;
        // F0 80 to F0 8F would be overlong, and F4 90 would begin U+110000.
        low_ = byte == 0xF0 ? 0x90 : 0x80;
        high_ = byte == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Continuation bytes, C0, C1 and F5 upwards end here, but so does ASCII.
        return false;
    }
    return true;
}

bool isValidUtf8(const char *text, std::size_t length) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    Utf8Checker checker;
    std::size_t i = 0;
    while (i < length) {
        // Runs are skipped only between characters: inside one, an ASCII byte must reach the
        // checker, since it cuts the character short.
        if (checker.atBoundary()) {
            i += asciiRunLength(bytes + i, length - i);
            if (i == length) {
                break;
            }
        }
        if (!checker.add(bytes[i++])) {
            return false;
        }
    }
    return checker.atBoundary();
}

FirstBytes decideByFirstBytes(ByteSource &source, ListEncoding &encoding) {
    unsigned char buffer[4];
    std::size_t filled = 0;
    // A source may hand over fewer bytes at a time than a mark has.
    while (filled < sizeof buffer) {
        std::size_t more = 0;
        const SourceRead read = source.read(buffer + filled, sizeof buffer - filled, more);
        if (read == SourceRead::Failed) {
            return FirstBytes::Failed;
        }
        if (read == SourceRead::End) {
            break;
        }
        filled += more;
    }
    // Bytes that were not read stand as 0, so the tests on filled matter: a list of just "5" gives
    // 35 00, which would otherwise look like little-endian UTF-16.
    const unsigned char b0 = filled > 0 ? buffer[0] : 0;
    const unsigned char b1 = filled > 1 ? buffer[1] : 0;
    const unsigned char b2 = filled > 2 ? buffer[2] : 0;
    // Marked, or a count's ASCII digit beside the NUL of its code unit.
    const bool twoBytes = filled >= 2;
    const bool littleEndian = twoBytes && ((b0 == 0xFF && b1 == 0xFE) || (isAscii(b0) && b1 == 0));
    const bool bigEndian = twoBytes && ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0 && isAscii(b1)));
    FirstBytes decision = FirstBytes::Decided;
    if (littleEndian) {
        encoding = ListEncoding::Utf16LittleEndian;
    } else if (bigEndian) {
        encoding = ListEncoding::Utf16BigEndian;
    } else if (filled >= 3 && b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) {
        encoding = ListEncoding::Utf8;
    } else {
        // Provisional: decideEightBitEncoding overwrites this once the bytes have been checked.
        encoding = ListEncoding::HostCodePage;
        decision = FirstBytes::EightBit;
    }
    // Rewinding also puts a mark back in front, so whoever reads next meets it again.
    return source.rewind() ? decision : FirstBytes::Failed;
}

void Utf8Validity::follow(const unsigned char *bytes, std::size_t count) {
    // On copies: bytes, as chars, might alias the members, which would then
    // be stored and loaded again for every byte.
    Utf8Checker checker = checker_;
    bool multiByte = multiByte_;
    bool valid = !invalid_;
    std::size_t i = 0;
    while (i < count && valid && !ended_) {
        if (checker.atBoundary()) {
            i += asciiRunLength(bytes + i, count - i);
            if (i == count) {
                break;
            }
        }
        const unsigned char c = bytes[i++];
        if (c == kCtrlZ) {
            ended_ = true;
            // A Ctrl+Z inside a character leaves it unfinished: C3 1A is invalid, while C3 A9 1A
            // is not.
            valid = checker.atBoundary();
        } else {
            // The runs skipped above are pure ASCII, so this is the only place where multiByte can
            // change.
            multiByte = multiByte || c >= 0x80;
            valid = checker.add(c);
        }
    }
    checker_ = checker;
    multiByte_ = multiByte;
    invalid_ = !valid;
}

// Call this when the source has no more bytes: a list that stops after E2 82 has a character cut
// short and becomes invalid. After a Ctrl+Z it changes nothing.
void Utf8Validity::end() {
    if (!ended_) {
        ended_ = true;
        invalid_ = invalid_ || !checker_.atBoundary();
    }
}

namespace {

// All of source from where it is, into validity; false when a read failed.
bool followToTheEnd(ByteSource &source, Utf8Validity &validity) {
    const std::unique_ptr<unsigned char[]> buffer(
        new (std::nothrow) unsigned char[kListReadBuffer]);
    // Running out of memory is reported like a failed read.
    if (!buffer) {
        return false;
    }
    while (!validity.ended() && !validity.invalid()) {
        std::size_t filled = 0;
        const SourceRead read = source.read(buffer.get(), kListReadBuffer, filled);
        if (read == SourceRead::Failed) {
            return false;
        }
        if (read == SourceRead::End) {
            validity.end();
        } else {
            validity.follow(buffer.get(), filled);
        }
    }
    return true;
}

} // namespace

bool decideEightBitEncoding(ByteSource &source, Utf8Validity &validity, ListEncoding &encoding) {
    // Reading goes on from where the source stands, so a validity that has already followed some
    // bytes needs the source placed right after them.
    if (!validity.ended() && !validity.invalid() && !followToTheEnd(source, validity)) {
        return false;
    }
    encoding = validity.isUtf8() ? ListEncoding::Utf8 : ListEncoding::HostCodePage;
    return true;
}

bool decideListEncoding(ByteSource &source, ListEncoding &encoding) {
    switch (decideByFirstBytes(source, encoding)) {
    case FirstBytes::Decided:
        return true;
    case FirstBytes::EightBit: {
        Utf8Validity validity;
        // The check stops wherever the answer is known, so the last rewind is what leaves the
        // source at its first byte on success.
        return source.rewind() && decideEightBitEncoding(source, validity, encoding) &&
               source.rewind();
    }
    case FirstBytes::Failed:
        return false;
    }
    return false;
}
