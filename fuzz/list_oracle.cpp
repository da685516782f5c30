/*
 * Works out from a list's bytes and its path which files a run should save, in list order. The
 * bytes become 8-bit text, and a cursor cuts that text into tokens: first the count, then a PRT
 * path and a VTC path for each pair. An unusable token drops only its own pair, while an
 * unterminated quote or the end of the text stops the walk. Tokens are views into the cursor's
 * text, so the cursor must outlive them.
 */
#include "fuzz/list_oracle.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Both limits count bytes, not characters, and are inclusive: 260 passes, 261 does not.
constexpr std::size_t kMaxPath = 260;
constexpr std::size_t kMaxProtocolName = 255;
const char kSpace[] = " \t\n\r\v\f";

// An Unusable token still takes its place in a pair, so later pairs stay aligned. Unterminated and
// End carry no text and finish the walk.
struct Token {
    enum Kind { Usable, Unusable, Unterminated, End } kind;
    std::string_view text; // into the list's text, which outlives it
};

// Only CodePage exempts a token from the UTF-8 check; the other three are treated alike by the
// cursor.
enum class Encoding { CodePage, Utf8Marked, Utf8, Utf16 };

// Decodes UTF-8 into code points; false at the first invalid sequence.
bool decodeUtf8(std::string_view text, std::vector<unsigned> *points) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned point = lead;
        unsigned minimum = 0;
        if (lead >= 0x80) {
            if (lead >= 0xC0 && lead < 0xE0) {
                // The minimum is the smallest code point that needs this many bytes, so overlong
                // forms can be refused below: C0 80 decodes to 0, which is under 0x80.
                extra = 1, point = lead & 0x1FU, minimum = 0x80;
            } else if (lead >= 0xE0 && lead < 0xF0) {
                extra = 2, point = lead & 0x0FU, minimum = 0x800;
            } else if (lead >= 0xF0 && lead < 0xF8) {
                extra = 3, point = lead & 0x07U, minimum = 0x10000;
            } else {
                return false;
            }
        }
        // The last continuation byte is at i + extra. E2 82 alone has size 2 and needs index 2, so
        // it is cut short and invalid.
        if (extra > 0 && i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0U) != 0x80U) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            point = (point << 6U) | (next & 0x3FU);
        }
        if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        if (points != nullptr) {
            points->push_back(point);
        }
        i += extra + 1;
    }
    return true;
}

// Does no checking of its own: the caller passes neither surrogates nor values above 0x10FFFF.
void appendUtf8(std::string &out, unsigned point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// UTF-16 as UTF-8; what is no character becomes 0xFF, which no UTF-8 holds.
std::string utf16AsUtf8(const std::string &bytes, bool bigEndian) {
    // Wider than 16 bits, so that -1 can stand for an odd last byte without equalling a real unit.
    std::vector<long> units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    if (bytes.size() % 2 != 0) {
        units.push_back(-1);
    }
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const long u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000U + ((static_cast<unsigned>(u) - 0xD800U) << 10U) +
                                (static_cast<unsigned>(units[i + 1]) - 0xDC00U));
            ++i;
        } else if (u < 0 || (u >= 0xD800 && u <= 0xDFFF)) {
            // A lone surrogate or half unit spoils only the token that holds it, since decodeUtf8
            // refuses 0xFF; the rest of the list stays readable.
            out += '\xFF';
        } else {
            appendUtf8(out, static_cast<unsigned>(u));
        }
    }
    return out;
}

bool isAsciiByte(unsigned c) {
    return c >= 1 && c <= 0x7F;
}

// The list as 8-bit text, and how its tokens reach the host.
std::string decoded(const std::string &list, Encoding &encoding) {
    // Past the end it gives 0x100, which equals no byte, so the comparisons below need no length
    // check first.
    const auto at = [&list](std::size_t i) {
        return i < list.size() ? static_cast<unsigned char>(list[i]) : 0x100U;
    };
    if (at(0) == 0xFF && at(1) == 0xFE) {
        encoding = Encoding::Utf16;
        // The UTF-8 mark put in front is the one the cursor skips. Without it, a second U+FEFF at
        // the start of the text would be skipped as if it were the mark.
        return utf16AsUtf8(list.substr(2), false).insert(0, "\xEF\xBB\xBF");
    }
    if (at(0) == 0xFE && at(1) == 0xFF) {
        encoding = Encoding::Utf16;
        return utf16AsUtf8(list.substr(2), true).insert(0, "\xEF\xBB\xBF");
    }
    if (list.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        encoding = Encoding::Utf8Marked;
        return list;
    }
    // Without a mark, an ASCII character next to a zero byte shows the byte order: 31 00 is
    // little-endian, 00 31 big-endian.
    if (list.size() >= 2 && isAsciiByte(at(0)) && at(1) == 0) {
        encoding = Encoding::Utf16;
        return utf16AsUtf8(list, false);
    }
    if (list.size() >= 2 && at(0) == 0 && isAsciiByte(at(1))) {
        encoding = Encoding::Utf16;
        return utf16AsUtf8(list, true);
    }
    // Bytes after Ctrl+Z are not part of the list, so they have no say in its encoding.
    const std::string text = list.substr(0, list.find('\x1A'));
    const bool multiByte = std::any_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // A single invalid sequence makes the whole list code page text. Pure ASCII lands there too,
    // where skipping the UTF-8 check changes nothing.
    encoding = multiByte && decodeUtf8(text, nullptr) ? Encoding::Utf8 : Encoding::CodePage;
    return list;
}

// A forward cursor over text that is fixed once the constructor ends; changing text_ later would
// break the views already handed out.
class Tokens {
public:
    Tokens(std::string list, Encoding encoding) : text_(std::move(list)), encoding_(encoding) {
        text_.resize(std::min(text_.size(), text_.find('\x1A'))); // Ctrl+Z ends a list
        if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            at_ = 3;
        }
    }

    Token next() {
        at_ = text_.find_first_not_of(kSpace, at_);
        if (at_ == std::string::npos) {
            // Staying at the end makes every further call return End again.
            at_ = text_.size();
            return {Token::End, ""};
        }
        std::string_view token;
        const std::string_view text = text_;
        if (text_[at_] == '"') {
            // A quoted token may hold spaces and tabs but not a line end: if CR or LF comes before
            // the closing quote, the rest of the list is given up.
            const std::size_t close = text_.find_first_of("\"\r\n", at_ + 1);
            if (close == std::string::npos || text_[close] != '"') {
                at_ = text_.size();
                return {Token::Unterminated, ""};
            }
            token = text.substr(at_ + 1, close - at_ - 1);
            // No space is needed after the closing quote: "a"b gives the tokens a and b.
            at_ = close + 1;
        } else {
            // A quote inside an unquoted token is an ordinary character, so a"b c" splits at the
            // space into a"b and c".
            const std::size_t end = std::min(text_.find_first_of(kSpace, at_), text_.size());
            token = text.substr(at_, end - at_);
            at_ = end;
        }
        // The host's code page is UTF-8 here, so a usable token reaches it as is.
        bool usable = token.size() <= kMaxPath &&
                      (encoding_ == Encoding::CodePage || decodeUtf8(token, nullptr));
        // Control characters make a token unusable, except the tab, which only a quoted token can
        // contain.
        for (const char c : token) {
            const auto byte = static_cast<unsigned char>(c);
            usable = usable && ((byte >= 0x20 && byte != 0x7F) || byte == '\t');
        }
        return {usable ? Token::Usable : Token::Unusable, token};
    }

private:
    std::string text_;
    Encoding encoding_;
    std::size_t at_ = 0;
};

// The count when the token is a whole decimal number from 0 to INT_MAX.
long long countOf(const Token &token) {
    std::string digits(token.text);
    if (token.kind != Token::Usable || digits.empty()) {
        return -1;
    }
    bool negative = false;
    if (digits[0] == '+' || digits[0] == '-') {
        negative = digits[0] == '-';
        digits.erase(0, 1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    long long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        // Tested after each digit, so value is at most INT_MAX before the next multiplication and
        // cannot overflow.
        if (value > 2147483647LL) {
            return -1;
        }
    }
    // -0 counts as 0. The -1 for a bad count keeps the pair loop from running, so such a list
    // yields no saves.
    return negative && value != 0 ? -1 : value;
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

std::vector<std::pair<std::string, std::string>> expectedSaves(const std::string &list,
                                                               const std::string &listPath) {
    std::vector<std::pair<std::string, std::string>> saves;
    Encoding encoding = Encoding::CodePage;
    Tokens tokens(decoded(list, encoding), encoding);
    const long long count = countOf(tokens.next());
    const std::size_t folderEnd = listPath.find_last_of("/\\");
    const std::string folder =
        folderEnd == std::string::npos ? "" : listPath.substr(0, folderEnd + 1);
    for (long long pair = 0; pair < count; ++pair) {
        const Token prt = tokens.next();
        if (prt.kind == Token::End || prt.kind == Token::Unterminated) {
            break;
        }
        // Both tokens are read before either is judged; skipping early would take this pair's VTC
        // for the next pair's PRT.
        const Token vtc = tokens.next();
        if (vtc.kind == Token::End || vtc.kind == Token::Unterminated) {
            break;
        }
        if (prt.kind != Token::Usable || vtc.kind != Token::Usable) {
            continue;
        }
        const std::string_view v = vtc.text;
        // A letter and a colon are enough, so C:x counts as absolute too.
        const bool absolute =
            (!v.empty() && isSeparator(v[0])) ||
            (v.size() >= 2 && std::isalpha(static_cast<unsigned char>(v[0])) && v[1] == ':');
        std::string relative(v);
#if !defined(_WIN32)
        // A relative path travels from Windows: its backslashes separate folders.
        std::replace(relative.begin(), relative.end(), '\\', '/');
#endif
        // An absolute path keeps its backslashes; only a relative one has them replaced.
        const std::string target = absolute ? std::string(v) : folder + relative;
        // Either separator ends the folder part: x\b.prt gives b.prt. A path ending in a separator
        // leaves an empty name, and the pair is dropped.
        const std::size_t nameStart = prt.text.find_last_of("/\\");
        const std::string_view name =
            nameStart == std::string::npos ? prt.text : prt.text.substr(nameStart + 1);
        // The length is tested again because the folder adds to it: 250 bytes under a 20-byte
        // folder make 270.
        if (target.size() > kMaxPath || name.empty() || name.size() > kMaxProtocolName) {
            continue;
        }
        // Repeated targets are kept, one entry for each pair.
        saves.emplace_back(target, name);
    }
    return saves;
}
