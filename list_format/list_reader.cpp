#include "list_format/list_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    kHigh = 1U << 5U,    // not ASCII: the token needs putting in the host's code page
    kNeverUtf8 = 1U << 6U,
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
    for (unsigned c = 0x80; c < 0x100; ++c) {
        classes[c] = kHigh;
    }
    for (const unsigned c : {0xC0U, 0xC1U}) {
        classes[c] |= kNeverUtf8;
    }
    for (unsigned c = 0xF5; c < 0x100; ++c) {
        classes[c] |= kNeverUtf8;
    }
    return classes;
}

constexpr std::array<unsigned char, 256> kByteClass = byteClasses();

// Past the bytes at p that neither end a token nor make it unusable, many at
// a time: they are nearly all of a list. They are printable ASCII and, where
// sixteen bytes are taken at once, bytes that are not ASCII, which seen then
// tells. Inside quotes the space is one of them and the quote is not.
const unsigned char *skipPlain(const unsigned char *p, const unsigned char *end, bool quoted,
                               unsigned char &seen) {
#if defined(__SSE2__)
    const __m128i belowPlain = _mm_set1_epi8(quoted ? 0x1F : 0x20);
    const __m128i deleteCharacter = _mm_set1_epi8(0x7F);
    const __m128i quote = _mm_set1_epi8(quoted ? '"' : 0x7F);
    const __m128i lowestNeverUtf8 = _mm_set1_epi8(static_cast<char>(0xF5));
    const __m128i leadOfOverlong = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i lastBitOff = _mm_set1_epi8(static_cast<char>(0xFE));
    while (end - p >= 16) {
        __m128i block = _mm_setzero_si128();
        std::memcpy(&block, p, sizeof block);
        // Signed: a byte that is not ASCII is below the space, and is told apart.
        const __m128i plainAscii = _mm_andnot_si128(
            _mm_cmpeq_epi8(block, quote), _mm_and_si128(_mm_cmpgt_epi8(block, belowPlain),
                                                        _mm_cmplt_epi8(block, deleteCharacter)));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
        const unsigned plain = static_cast<unsigned>(_mm_movemask_epi8(plainAscii)) | high;
        const std::size_t run =
            plain == 0xFFFFU ? 16 : static_cast<std::size_t>(__builtin_ctz(~plain));
        const unsigned before = run == 16 ? 0xFFFFU : (1U << run) - 1U;
        if ((high & before) != 0) {
            // C0, C1 and F5 to FF.
            const auto neverUtf8 = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(_mm_max_epu8(block, lowestNeverUtf8), block),
                             _mm_cmpeq_epi8(_mm_and_si128(block, lastBitOff), leadOfOverlong))));
            seen |=
                static_cast<unsigned char>(kHigh | ((neverUtf8 & before) != 0 ? kNeverUtf8 : 0));
        }
        p += run;
        if (run < 16) {
            return p;
        }
    }
#else
    static_cast<void>(seen);
#endif
    if (quoted) {
        return p;
    }
    constexpr std::uint64_t kOnes = 0x0101010101010101U;
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    while (end - p >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t belowBang = (word - kOnes * 0x21U) & ~word;
        const std::uint64_t aboveTilde = (word + kOnes) | word;
        if (((belowBang | aboveTilde) & kHighBits) != 0) {
            break;
        }
        p += sizeof word;
    }
    return p;
}

} // namespace

ListReader::ListReader(ByteSource &source)
    : source_(source), buffer_(new (std::nothrow) unsigned char[kListReadBuffer]) {
    if (!buffer_) {
        // Out of memory reads as a list that cannot be read.
        ended_ = true;
        failed_ = true;
    }
    skipByteOrderMark();
}

bool ListReader::refill() {
    if (position_ == filled_ && !ended_) {
        position_ = 0;
        const SourceRead read = source_.read(buffer_.get(), kListReadBuffer, filled_);
        if (read != SourceRead::Bytes) {
            filled_ = 0;
            ended_ = true;
            failed_ = read == SourceRead::Failed;
        }
    }
    return !ended_;
}

int ListReader::peek() {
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

void ListReader::skipByteOrderMark() {
    static const unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    // A source may hand over fewer bytes than the mark at first; reading on
    // would need a second buffer, and every source here fills the first read.
    if (refill() && filled_ >= sizeof kByteOrderMark &&
        std::memcmp(buffer_.get(), kByteOrderMark, sizeof kByteOrderMark) == 0) {
        position_ = sizeof kByteOrderMark;
    }
}

TokenStatus ListReader::readUntil(ListToken &token, unsigned char endingClasses) {
    std::size_t length = 0;
    unsigned char seen = 0;
    while (refill()) {
        const unsigned char *const begin = buffer_.get() + position_;
        const unsigned char *const end = buffer_.get() + filled_;
        const bool quoted = endingClasses == kEndsQuoted;
        const unsigned char *p = skipPlain(begin, end, quoted, seen);
        while (p != end && (kByteClass[*p] & endingClasses) == 0) {
            seen |= kByteClass[*p];
            ++p;
            // Where the bytes of a character that is not ASCII come one by
            // one, they are not taken for a run each.
            if (p != end && *p < 0x80) {
                p = skipPlain(p, end, quoted, seen);
            }
        }
        const auto run = static_cast<std::size_t>(p - begin);
        if (length < kMaxTokenLength) {
            std::memcpy(token.text + length, begin, std::min(run, kMaxTokenLength - length));
        }
        length += run;
        position_ += run;
        if (p != end) {
            break;
        }
    }
    if (failed_) {
        return TokenStatus::ReadFailed;
    }
    if (length > kMaxTokenLength) {
        return TokenStatus::TooLong;
    }
    token.text[length] = '\0';
    token.length = length;
    token.isAscii = (seen & kHigh) == 0;
    token.holdsNonUtf8Byte = (seen & kNeverUtf8) != 0;
    return (seen & kControl) != 0 ? TokenStatus::InvalidCharacter : TokenStatus::Read;
}

TokenStatus ListReader::next(ListToken &token) {
    int c = peek();
    while (c != kNoByte && (kByteClass[static_cast<unsigned char>(c)] & kSpace) != 0) {
        if (c == '\r' || (c == '\n' && !afterCarriageReturn_)) {
            ++line_;
        }
        afterCarriageReturn_ = c == '\r';
        ++position_;
        c = peek();
    }
    if (failed_) {
        return TokenStatus::ReadFailed;
    }
    if (c == kNoByte) {
        return TokenStatus::EndOfList;
    }
    afterCarriageReturn_ = false;
    tokenLine_ = line_;
    tokenWasQuoted_ = c == '"';
    if (c != '"') {
        return readUntil(token, kEndsUnquoted);
    }
    ++position_;
    // A quote still open at the end of its line was never meant to span lines.
    const TokenStatus status = readUntil(token, kEndsQuoted);
    const int closing = peek();
    if (failed_) {
        return TokenStatus::ReadFailed;
    }
    if (closing != '"') {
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
