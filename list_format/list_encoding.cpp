/*
 * Decides a list's encoding by reading ahead and then rewinding the source for the real parse. Up
 * to four bytes settle UTF-16 and marked UTF-8; for any other list a second pass runs to the end,
 * to Ctrl+Z or to the first byte that breaks UTF-8. The checker keeps its state between reads, so
 * a character split across two buffers is still judged whole. A failed read or rewind is reported
 * apart from the encoding, since half a list cannot settle it.
 */
#include "list_format/list_encoding.h"
#include "list_format/read_buffer.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char kCtrlZ = 0x1A;

// NUL is left out, so two zero bytes are not taken for UTF-16 of either byte order.
bool isAscii(unsigned char c) {
    return c >= 0x01 && c <= 0x7F;
}

// The length of the run of ASCII at the start of bytes, in steps of 32 bytes
// (a list is mostly ASCII, and this is the whole list's second reading).
std::size_t asciiPrefix(const unsigned char *bytes, std::size_t length) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    std::size_t i = 0;
    for (; length - i >= 32; i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, bytes + i, sizeof words);
        // A top bit set in any of the 32 bytes survives the OR. The caller then goes on byte by
        // byte, as it does for a tail shorter than 32.
        if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) {
            break;
        }
    }
    return i;
}

// Valid UTF-8 with a multi-byte sequence, up to the Ctrl+Z that ends a list.
// SourceRead::Failed when reading failed.
SourceRead isMultiByteUtf8(ByteSource &source, bool &utf8) {
    unsigned char buffer[kListReadBuffer];
    Utf8Checker checker;
    bool multiByte = false;
    for (;;) {
        std::size_t filled = 0;
        const SourceRead read = source.read(buffer, sizeof buffer, filled);
        if (read == SourceRead::Failed) {
            return read;
        }
        if (read == SourceRead::End) {
            utf8 = multiByte && checker.atBoundary();
            return SourceRead::End;
        }
        const void *ctrlZ = std::memchr(buffer, kCtrlZ, filled);
        const std::size_t end =
            ctrlZ != nullptr
                ? static_cast<std::size_t>(static_cast<const unsigned char *>(ctrlZ) - buffer)
                : filled;
        std::size_t i = 0;
        while (i < end) {
            // Skipping is allowed only between characters: inside one, an ASCII byte is an error
            // that the checker must see.
            if (checker.atBoundary()) {
                i += asciiPrefix(buffer + i, end - i);
                if (i == end) {
                    break;
                }
            }
            const unsigned char c = buffer[i++];
            multiByte = multiByte || c >= 0x80;
            if (!checker.add(c)) {
                utf8 = false;
                return SourceRead::End;
            }
        }
        if (ctrlZ != nullptr) {
            utf8 = multiByte && checker.atBoundary();
            return SourceRead::End;
        }
    }
}

} // namespace

// For E2 82 AC, the first byte leaves two pending, the other two fall within 80 to BF, and
// pending_ is back at 0. A refused byte does not reset the state, so a checker is finished once it
// returns false.
bool Utf8Checker::add(unsigned char byte) {
    if (pending_ > 0) {
        if (byte < low_ || byte > high_) {
            return false;
        }
        --pending_;
        // Only the first continuation byte can have a narrower range; the full one is restored for
        // those after it.
        low_ = 0x80;
        high_ = 0xBF;
        return true;
    }
    if (byte < 0x80) {
        return true;
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
    if (byte >= 0xC2 && byte <= 0xDF) {
        pending_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        pending_ = 2;
        // E0 80 would begin an overlong form, and ED A0 would begin the surrogates at U+D800.
        low_ = byte == 0xE0 ? 0xA0 : 0x80;
        high_ = byte == 0xED ? 0x9F : 0xBF;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        pending_ = 3;
        // F0 90 begins at U+10000, and F4 8F ends at U+10FFFF.
        low_ = byte == 0xF0 ? 0x90 : 0x80;
        high_ = byte == 0xF4 ? 0x8F : 0xBF;
    } else {
        return false;
    }
    return true;
}

bool isValidUtf8(const char *text, std::size_t length) {
    Utf8Checker checker;
    for (std::size_t i = 0; i < length; ++i) {
        if (!checker.add(static_cast<unsigned char>(text[i]))) {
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
    const unsigned char b0 = filled > 0 ? buffer[0] : 0;
    const unsigned char b1 = filled > 1 ? buffer[1] : 0;
    const unsigned char b2 = filled > 2 ? buffer[2] : 0;
    // Marked, or a count's ASCII digit beside the NUL of its code unit.
    const bool twoBytes = filled >= 2;
    // A list starting with the digit 1 in unmarked UTF-16 gives 31 00 here, and 00 31 for
    // big-endian.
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
        encoding = ListEncoding::HostCodePage;
        decision = FirstBytes::EightBit;
    }
    return source.rewind() ? decision : FirstBytes::Failed;
}

bool decideEightBitEncoding(ByteSource &source, ListEncoding &encoding) {
    bool utf8 = false;
    // The rewind comes first because a reader may already have consumed part of the source.
    if (!source.rewind() || isMultiByteUtf8(source, utf8) == SourceRead::Failed) {
        return false;
    }
    encoding = utf8 ? ListEncoding::Utf8 : ListEncoding::HostCodePage;
    return source.rewind();
}

bool decideListEncoding(ByteSource &source, ListEncoding &encoding) {
    switch (decideByFirstBytes(source, encoding)) {
    case FirstBytes::Decided:
        return true;
    case FirstBytes::EightBit:
        return decideEightBitEncoding(source, encoding);
    case FirstBytes::Failed:
        return false;
    }
    return false;
}
