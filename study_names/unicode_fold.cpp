#include "study_names/unicode_fold.h"

#include "study_names/unicode_tables.h"

#include <algorithm>
#include <cstddef>

namespace {

// Hangul syllables are a leading consonant, a vowel and an optional
// trailing consonant, numbered in that order from hangulFirst.
constexpr char32_t hangulFirst = 0xAC00;
constexpr char32_t leadingFirst = 0x1100;
constexpr char32_t vowelFirst = 0x1161;
constexpr char32_t trailingBase = 0x11A7; // one before the first: "no trailing consonant"
constexpr char32_t leadingCount = 19;
constexpr char32_t vowelCount = 21;
constexpr char32_t trailingCount = 28;
constexpr char32_t syllableCount = leadingCount * vowelCount * trailingCount;

bool isHangulSyllable(char32_t code) {
    return code >= hangulFirst && code < hangulFirst + syllableCount;
}

const unicode_tables::CodePointRecord &recordOf(char32_t code) {
    if (code >= unicode_tables::tableLimit) {
        return unicode_tables::records[0];
    }
    const std::size_t block = unicode_tables::blockNumbers[code >> unicode_tables::blockShift];
    return unicode_tables::records
        [unicode_tables::blockRecords[(block << unicode_tables::blockShift) +
                                      (code & unicode_tables::blockMask)]];
}

unsigned combiningClassOf(char32_t code) {
    return recordOf(code).combiningClass;
}

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The code point that a well-formed UTF-8 sequence at the start of text
// encodes, and the sequence's length; length 0 where none starts there (a
// stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut
// short).
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

Decoded decodedFrom(std::string_view text) {
    const auto byteAt = [text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned lead = byteAt(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    // The second byte's range is narrower after some leads: that rules out
    // overlong forms, surrogates and what lies past U+10FFFF.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    Decoded decoded;
    if (lead >= 0xC2 && lead <= 0xDF) {
        decoded = {lead & 0x1FU, 2};
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        decoded = {lead & 0x0FU, 3};
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        decoded = {lead & 0x07U, 4};
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return {};
    }
    if (text.size() < decoded.length) {
        return {};
    }
    for (std::size_t at = 1; at < decoded.length; ++at) {
        const unsigned next = byteAt(at);
        if (next < low || next > high) {
            return {};
        }
        low = 0x80;
        high = 0xBF;
        decoded.code = (decoded.code << 6U) | (next & 0x3FU);
    }
    return decoded;
}

void appendUtf8(char32_t code, std::string &out) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (code < 0x80) {
        out += byte(code);
    } else if (code < 0x800) {
        out += byte(0xC0 | (code >> 6U));
        out += byte(0x80 | (code & 0x3FU));
    } else if (code < 0x10000) {
        out += byte(0xE0 | (code >> 12U));
        out += byte(0x80 | ((code >> 6U) & 0x3FU));
        out += byte(0x80 | (code & 0x3FU));
    } else {
        out += byte(0xF0 | (code >> 18U));
        out += byte(0x80 | ((code >> 12U) & 0x3FU));
        out += byte(0x80 | ((code >> 6U) & 0x3FU));
        out += byte(0x80 | (code & 0x3FU));
    }
}

void appendDecomposed(char32_t code, std::u32string &out) {
    if (isHangulSyllable(code)) {
        const char32_t index = code - hangulFirst;
        out += static_cast<char32_t>(leadingFirst + index / (vowelCount * trailingCount));
        out += static_cast<char32_t>(vowelFirst +
                                     index % (vowelCount * trailingCount) / trailingCount);
        if (index % trailingCount != 0) {
            out += static_cast<char32_t>(trailingBase + index % trailingCount);
        }
        return;
    }
    const unicode_tables::CodePointRecord &record = recordOf(code);
    if (record.decompositionLength == 0) {
        out += code;
    } else {
        out.append(unicode_tables::pool + record.decompositionStart, record.decompositionLength);
    }
}

// A code point's full case folding, decomposed; code itself where it has none.
void appendFolded(char32_t code, std::u32string &out) {
    const unicode_tables::CodePointRecord &record = recordOf(code);
    if (record.foldLength == 0) {
        out += code;
    } else {
        out.append(unicode_tables::pool + record.foldStart, record.foldLength);
    }
}

// Each run of combining marks sorted by class, marks of one class kept in
// their order: the canonical order, in which marks that do not interact
// stand one way whichever way they were typed.
void putMarksInOrder(std::u32string &text) {
    const auto isStarter = [](char32_t code) { return combiningClassOf(code) == 0; };
    auto start = text.begin();
    while (start != text.end()) {
        start = std::find_if_not(start, text.end(), isStarter);
        const auto stop = std::find_if(start, text.end(), isStarter);
        if (stop - start > 1) {
            std::stable_sort(start, stop, [](char32_t left, char32_t right) {
                return combiningClassOf(left) < combiningClassOf(right);
            });
        }
        start = stop;
    }
}

// The one code point that first followed by second composes to; 0 where none.
char32_t composed(char32_t first, char32_t second,
                  const unicode_tables::CodePointRecord &secondRecord) {
    if (first >= leadingFirst && first < leadingFirst + leadingCount && second >= vowelFirst &&
        second < vowelFirst + vowelCount) {
        return hangulFirst +
               ((first - leadingFirst) * vowelCount + (second - vowelFirst)) * trailingCount;
    }
    if (isHangulSyllable(first) && (first - hangulFirst) % trailingCount == 0 &&
        second > trailingBase && second < trailingBase + trailingCount) {
        return first + (second - trailingBase);
    }
    if (secondRecord.secondOfComposition == 0) {
        return 0;
    }
    const unicode_tables::Composition *const begin = unicode_tables::compositions;
    const unicode_tables::Composition *const end = begin + unicode_tables::compositionCount;
    const unicode_tables::Composition *const found = std::lower_bound(
        begin, end, unicode_tables::Composition{first, second, 0},
        [](const unicode_tables::Composition &left, const unicode_tables::Composition &right) {
            return left.first != right.first ? left.first < right.first
                                             : left.second < right.second;
        });
    return found != end && found->first == first && found->second == second ? found->composite : 0;
}

// Composes decomposed text in canonical order in place: each mark with the
// last starter before it, unless a mark between them is of its class or
// higher, or a starter stands between them.
void compose(std::u32string &text) {
    if (text.empty()) {
        return;
    }
    constexpr unsigned blocked = 256; // no starter yet: nothing composes
    std::size_t starter = 0;
    unsigned lastClass = combiningClassOf(text[0]) == 0 ? 0 : blocked;
    std::size_t kept = 1;
    for (std::size_t at = 1; at < text.size(); ++at) {
        const char32_t code = text[at];
        const unicode_tables::CodePointRecord &record = recordOf(code);
        const unsigned codeClass = record.combiningClass;
        // lastClass is 0 only where the starter is the last code point kept.
        if (lastClass < codeClass || lastClass == 0) {
            const char32_t composite = composed(text[starter], code, record);
            if (composite != 0) {
                text[starter] = composite;
                continue;
            }
        }
        if (codeClass == 0) {
            starter = kept;
        }
        lastClass = codeClass;
        text[kept++] = code;
    }
    text.resize(kept);
}

// The dotless ı and the dotted İ (folded to i and a combining dot) are i:
// IŞIK, as Turkish writes ışık in capitals, is folded to işik as ışık is,
// and İstanbul is istanbul. A name that only a dot on an i tells apart from
// another is no other person's.
void dotlessIAsI(std::u32string &folded) {
    constexpr char32_t kDotlessI = 0x0131;
    constexpr char32_t kCombiningDot = 0x0307;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const char32_t code = folded[i] == kDotlessI ? U'i' : folded[i];
        if (code == kCombiningDot && kept > 0 && folded[kept - 1] == U'i') {
            continue;
        }
        folded[kept++] = code;
    }
    folded.resize(kept);
}

// Folds a name's well-formed part, decomposed into decomposed, into out; both
// buffers are left empty for the next part.
void appendFoldedPart(std::u32string &decomposed, std::u32string &folded, std::string &out) {
    if (decomposed.empty()) {
        return;
    }
    putMarksInOrder(decomposed);
    for (const char32_t code : decomposed) {
        appendFolded(code, folded);
    }
    dotlessIAsI(folded);
    // Folded, the marks stay in canonical order: no code point that is left
    // after decomposing folds to a mark (make_unicode_tables.py makes sure).
    // U+0345 folds to ι, which splits a run of marks into two in order.
    compose(folded);
    for (const char32_t code : folded) {
        appendUtf8(code, out);
    }
    decomposed.clear();
    folded.clear();
}

bool isAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// Any name: parts of well-formed UTF-8 folded each on its own, with the bytes
// between them kept as they are.
void appendFoldedText(std::string_view name, std::string &out) {
    std::u32string decomposed;
    std::u32string folded;
    while (!name.empty()) {
        // An ASCII character that no mark follows ends the part before it
        // (nothing composes with an ASCII character before it, nor does a
        // mark move past one): it is lowered, not decoded.
        if (isAscii(name[0]) && (name.size() == 1 || isAscii(name[1]))) {
            appendFoldedPart(decomposed, folded, out);
            out += lowered(name[0]);
            name.remove_prefix(1);
            continue;
        }
        const Decoded decoded = decodedFrom(name);
        if (decoded.length == 0) {
            appendFoldedPart(decomposed, folded, out);
            out += name.front();
            name.remove_prefix(1);
        } else {
            appendDecomposed(decoded.code, decomposed);
            name.remove_prefix(decoded.length);
        }
    }
    appendFoldedPart(decomposed, folded, out);
}

} // namespace

bool isAsciiOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isAscii);
}

void appendFoldedName(std::string_view name, std::string &out) {
    // The name is copied whole and lowered in place as far as it is ASCII,
    // which is all of it for most names.
    const std::size_t start = out.size();
    out.append(name);
    std::size_t at = 0;
    for (; at < name.size() && isAscii(name[at]); ++at) {
        out[start + at] = lowered(name[at]);
    }
    if (at == name.size()) {
        return;
    }
    // ASCII letters neither decompose nor fold to anything but ASCII, nor
    // does a mark move past them: only the last may yet compose with what
    // follows it (e and U+0301 are é).
    at -= at > 0 ? 1 : 0;
    out.resize(start + at);
    appendFoldedText(name.substr(at), out);
}

std::string foldedName(std::string_view name) {
    std::string folded;
    appendFoldedName(name, folded);
    return folded;
}
