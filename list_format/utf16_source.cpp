#include "list_format/utf16_source.h"

#include <cstddef>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// This byte occurs in no valid UTF-8, so a check of the converted text fails on it and the damage
// stays with the token that holds it.
constexpr unsigned char kMalformed = 0xFF;

bool isHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// codePoint as UTF-8 into out, which has room for four bytes; the bytes written.
std::size_t encodeUtf8(unsigned codePoint, unsigned char *out) {
    if (codePoint < 0x80) {
        out[0] = static_cast<unsigned char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0U | (codePoint >> 6U));
        out[1] = static_cast<unsigned char>(0x80U | (codePoint & 0x3FU));
        return 2;
    }
    // U+20AC, for example, becomes E2 82 AC: its top 4 bits, then 6, then 6.
    if (codePoint < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0U | (codePoint >> 12U));
        out[1] = static_cast<unsigned char>(0x80U | ((codePoint >> 6U) & 0x3FU));
        out[2] = static_cast<unsigned char>(0x80U | (codePoint & 0x3FU));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0U | (codePoint >> 18U));
    out[1] = static_cast<unsigned char>(0x80U | ((codePoint >> 12U) & 0x3FU));
    out[2] = static_cast<unsigned char>(0x80U | ((codePoint >> 6U) & 0x3FU));
    out[3] = static_cast<unsigned char>(0x80U | (codePoint & 0x3FU));
    return 4;
}

// Decodes units of ASCII, many at a time, from in to out; the units decoded.
// Values in and out, so that the loop keeps them in registers.
std::size_t decodeAscii(const unsigned char *const inBegin, const unsigned char *inEnd,
                        unsigned char *const outBegin, const unsigned char *outEnd,
                        bool bigEndian) {
    const unsigned char *in = inBegin;
    unsigned char *out = outBegin;
#if defined(__SSE2__)
    // Sixteen units at a time: each in the order of its bytes made little-endian,
    // none above 0x7F, and packed each to its low byte.
    const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    while (inEnd - in >= 32 && outEnd - out >= 16) {
        __m128i first = _mm_setzero_si128();
        __m128i second = _mm_setzero_si128();
        std::memcpy(&first, in, sizeof first);
        std::memcpy(&second, in + 16, sizeof second);
        if (bigEndian) {
            first = _mm_or_si128(_mm_slli_epi16(first, 8), _mm_srli_epi16(first, 8));
            second = _mm_or_si128(_mm_slli_epi16(second, 8), _mm_srli_epi16(second, 8));
        }
        const __m128i zero = _mm_setzero_si128();
        // A bit for each byte of a unit of ASCII, two for each unit.
        const auto asciiBytes =
            static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(first, notAscii), zero))) |
            (static_cast<unsigned>(
                 _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(second, notAscii), zero)))
             << 16U);
        // All sixteen are stored, and those up to the first that is no ASCII kept.
        const __m128i bytes = _mm_packus_epi16(first, second);
        std::memcpy(out, &bytes, sizeof bytes);
        const std::size_t units = asciiBytes == 0xFFFFFFFFU
                                      ? 16
                                      : static_cast<std::size_t>(__builtin_ctz(~asciiBytes)) / 2;
        in += 2 * units;
        out += units;
        if (units < 16) {
            return static_cast<std::size_t>(out - outBegin);
        }
    }
#endif
    // Four units at a time, their bytes gathered one by one.
    const std::ptrdiff_t lowByte = bigEndian ? 1 : 0;
    const std::ptrdiff_t highByte = 1 - lowByte;
    while (inEnd - in >= 8 && outEnd - out >= 4) {
        const unsigned high = in[highByte] | in[2 + highByte] | in[4 + highByte] | in[6 + highByte];
        const unsigned low = in[lowByte] | in[2 + lowByte] | in[4 + lowByte] | in[6 + lowByte];
        if ((high | (low & 0x80U)) != 0) {
            break;
        }
        out[0] = in[lowByte];
        out[1] = in[2 + lowByte];
        out[2] = in[4 + lowByte];
        out[3] = in[6 + lowByte];
        in += 8;
        out += 4;
    }
    return static_cast<std::size_t>(out - outBegin);
}

} // namespace

Utf16ToUtf8Source::Utf16ToUtf8Source(ByteSource &utf16, bool bigEndian)
    : utf16_(utf16), bigEndian_(bigEndian),
      input_(new (std::nothrow) unsigned char[kListReadBuffer]) {
    if (!input_) {
        // Out of memory reads as a list that cannot be read.
        inputState_ = SourceRead::Failed;
    }
}

bool Utf16ToUtf8Source::nextByte(unsigned char &byte) {
    if (inputPosition_ == inputFilled_) {
        if (inputState_ != SourceRead::Bytes) {
            return false;
        }
        inputPosition_ = 0;
        inputState_ = utf16_.read(input_.get(), kListReadBuffer, inputFilled_);
        if (inputState_ != SourceRead::Bytes) {
            inputFilled_ = 0;
            return false;
        }
    }
    byte = input_[inputPosition_++];
    return true;
}

Utf16ToUtf8Source::Unit Utf16ToUtf8Source::nextUnit() {
    if (hasLookahead_) {
        hasLookahead_ = false;
        return lookahead_;
    }
    unsigned char first = 0;
    unsigned char second = 0;
    if (!nextByte(first)) {
        return {inputState_ == SourceRead::Failed ? Unit::Failed : Unit::End, 0};
    }
    // The two bytes of a unit may come from different blocks, as nextByte refills between them.
    // Only a list with an odd number of bytes ends in a LoneByte.
    if (!nextByte(second)) {
        return {inputState_ == SourceRead::Failed ? Unit::Failed : Unit::LoneByte, 0};
    }
    const unsigned high = bigEndian_ ? first : second;
    const unsigned low = bigEndian_ ? second : first;
    return {Unit::Value, (high << 8U) | low};
}

void Utf16ToUtf8Source::pend(unsigned codePoint) {
    pendingPosition_ = 0;
    pendingLength_ = encodeUtf8(codePoint, pending_);
}

void Utf16ToUtf8Source::pendMalformed() {
    pending_[0] = kMalformed;
    pendingPosition_ = 0;
    pendingLength_ = 1;
}

bool Utf16ToUtf8Source::decodeNext() {
    const Unit unit = nextUnit();
    if (unit.kind == Unit::End || unit.kind == Unit::Failed) {
        return false;
    }
    if (unit.kind == Unit::LoneByte || isLowSurrogate(unit.value)) {
        pendMalformed();
        return true;
    }
    if (!isHighSurrogate(unit.value)) {
        pend(unit.value);
        return true;
    }
    const Unit next = nextUnit();
    if (next.kind == Unit::Value && isLowSurrogate(next.value)) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        pend(0x10000U + ((unit.value - 0xD800U) << 10U) + (next.value - 0xDC00U));
        return true;
    }
    // The unit after an unpaired high surrogate is a character of its own.
    if (next.kind != Unit::End) {
        // A lone byte or a failure is kept as well, so that the marker for the unpaired surrogate
        // goes out first.
        hasLookahead_ = true;
        lookahead_ = next;
    }
    pendMalformed();
    return true;
}

std::size_t Utf16ToUtf8Source::decodeRun(unsigned char *buffer, std::size_t capacity) {
    // Most of a list is characters of the Basic Multilingual Plane with both
    // bytes at hand: those go straight into the buffer, in one tight loop,
    // and its ASCII many at a time.
    // A copy: the bytes stored through out might alias the member.
    const bool bigEndian = bigEndian_;
    const unsigned char *in = input_.get() + inputPosition_;
    const unsigned char *const inEnd = in + ((inputFilled_ - inputPosition_) & ~std::size_t{1});
    unsigned char *out = buffer;
    // A character of the plane takes at most three bytes; encodeUtf8 wants room for four.
    unsigned char *const outEnd = buffer + (capacity >= 4 ? capacity - 3 : 0);
    while (in != inEnd && out < outEnd) {
        const std::size_t ascii = decodeAscii(in, inEnd, out, outEnd, bigEndian);
        in += 2 * ascii;
        out += ascii;
        if (in == inEnd || out >= outEnd) {
            break;
        }
        const unsigned unit =
            bigEndian ? (unsigned{in[0]} << 8U) | in[1] : (unsigned{in[1]} << 8U) | in[0];
        if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            break; // decodeNext pairs it up
        }
        out += encodeUtf8(unit, out);
        in += 2;
    }
    inputPosition_ = static_cast<std::size_t>(in - input_.get());
    return static_cast<std::size_t>(out - buffer);
}

SourceRead Utf16ToUtf8Source::read(unsigned char *buffer, std::size_t capacity,
                                   std::size_t &count) {
    count = 0;
    while (count < capacity) {
        if (pendingPosition_ == pendingLength_ && !hasLookahead_) {
            const std::size_t decoded = decodeRun(buffer + count, capacity - count);
            count += decoded;
            if (decoded > 0) {
                continue;
            }
        }
        // decodeRun got nowhere: it met a surrogate, ran out of whole units or had too little
        // room. decodeNext gets past each of these, refilling the input if need be, and the fast
        // route then has its turn again.
        if (pendingPosition_ == pendingLength_ && !decodeNext()) {
            break;
        }
        // A character may be cut by the end of the buffer; its remaining bytes stay pending for
        // the next call.
        while (pendingPosition_ < pendingLength_ && count < capacity) {
            buffer[count++] = pending_[pendingPosition_++];
        }
    }
    // Bytes already converted are handed over before a failure is told; the next call finds none
    // and reports it.
    if (count > 0) {
        return SourceRead::Bytes;
    }
    return inputState_ == SourceRead::Failed ? SourceRead::Failed : SourceRead::End;
}
