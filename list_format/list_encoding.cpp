#include "list_format/list_encoding.h"

namespace {

constexpr unsigned char kCtrlZ = 0x1A;

bool isAscii(unsigned char c) {
    return c >= 0x01 && c <= 0x7F;
}

// Valid UTF-8 with a multi-byte sequence, up to the Ctrl+Z that ends a list.
// SourceRead::Failed when reading failed.
SourceRead isMultiByteUtf8(ByteSource &source, unsigned char *buffer, std::size_t capacity,
                           std::size_t filled, bool &utf8) {
    Utf8Checker checker;
    bool multiByte = false;
    for (;;) {
        for (std::size_t i = 0; i < filled; ++i) {
            const unsigned char c = buffer[i];
            if (c == kCtrlZ && checker.atBoundary()) {
                utf8 = multiByte;
                return SourceRead::End;
            }
            if (c >= 0x80) {
                multiByte = true;
            }
            if (!checker.add(c)) {
                utf8 = false;
                return SourceRead::End;
            }
        }
        const SourceRead read = source.read(buffer, capacity, filled);
        if (read == SourceRead::Failed) {
            return read;
        }
        if (read == SourceRead::End) {
            utf8 = multiByte && checker.atBoundary();
            return SourceRead::End;
        }
    }
}

} // namespace

bool Utf8Checker::add(unsigned char byte) {
    if (pending_ > 0) {
        if (byte < low_ || byte > high_) {
            return false;
        }
        --pending_;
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
        low_ = byte == 0xE0 ? 0xA0 : 0x80;
        high_ = byte == 0xED ? 0x9F : 0xBF;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        pending_ = 3;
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

bool decideListEncoding(ByteSource &source, ListEncoding &encoding) {
    unsigned char buffer[8192];
    std::size_t filled = 0;
    const SourceRead first = source.read(buffer, sizeof buffer, filled);
    if (first == SourceRead::Failed) {
        return false;
    }
    // A source may hand over a single byte at a time; the mark needs three.
    while (first == SourceRead::Bytes && filled < 3) {
        std::size_t more = 0;
        const SourceRead read = source.read(buffer + filled, sizeof buffer - filled, more);
        if (read == SourceRead::Failed) {
            return false;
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
    const bool littleEndian = twoBytes && ((b0 == 0xFF && b1 == 0xFE) || (isAscii(b0) && b1 == 0));
    const bool bigEndian = twoBytes && ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0 && isAscii(b1)));
    if (littleEndian) {
        encoding = ListEncoding::Utf16LittleEndian;
    } else if (bigEndian) {
        encoding = ListEncoding::Utf16BigEndian;
    } else if (filled >= 3 && b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) {
        encoding = ListEncoding::Utf8;
    } else {
        bool utf8 = false;
        if (isMultiByteUtf8(source, buffer, sizeof buffer, filled, utf8) == SourceRead::Failed) {
            return false;
        }
        encoding = utf8 ? ListEncoding::Utf8 : ListEncoding::HostCodePage;
    }
    return source.rewind();
}
