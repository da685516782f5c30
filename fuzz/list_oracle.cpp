#include "fuzz/list_oracle.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace {

constexpr std::size_t kMaxPath = 260;
constexpr std::size_t kMaxProtocolName = 255;
const char kSpace[] = " \t\n\r\v\f";

struct Token {
    enum Kind { Usable, Unusable, Unterminated, End } kind;
    std::string text;
};

class Tokens {
public:
    explicit Tokens(std::string list) : text_(std::move(list)) {
        text_ = text_.substr(0, text_.find('\x1A')); // Ctrl+Z ends a list
        if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            at_ = 3;
        }
    }

    Token next() {
        at_ = text_.find_first_not_of(kSpace, at_);
        if (at_ == std::string::npos) {
            at_ = text_.size();
            return {Token::End, ""};
        }
        std::string token;
        if (text_[at_] == '"') {
            const std::size_t close = text_.find_first_of("\"\r\n", at_ + 1);
            if (close == std::string::npos || text_[close] != '"') {
                at_ = text_.size();
                return {Token::Unterminated, ""};
            }
            token = text_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
        } else {
            const std::size_t end = std::min(text_.find_first_of(kSpace, at_), text_.size());
            token = text_.substr(at_, end - at_);
            at_ = end;
        }
        bool usable = token.size() <= kMaxPath;
        for (const char c : token) {
            const auto byte = static_cast<unsigned char>(c);
            usable = usable && ((byte >= 0x20 && byte != 0x7F) || byte == '\t');
        }
        return {usable ? Token::Usable : Token::Unusable, token};
    }

private:
    std::string text_;
    std::size_t at_ = 0;
};

// The count when the token is a whole decimal number from 0 to INT_MAX.
long long countOf(const Token &token) {
    std::string digits = token.text;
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
        if (value > 2147483647LL) {
            return -1;
        }
    }
    return negative && value != 0 ? -1 : value;
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

std::vector<std::pair<std::string, std::string>> expectedSaves(const std::string &list,
                                                               const std::string &listPath) {
    std::vector<std::pair<std::string, std::string>> saves;
    Tokens tokens(list);
    const long long count = countOf(tokens.next());
    const std::size_t folderEnd = listPath.find_last_of("/\\");
    const std::string folder =
        folderEnd == std::string::npos ? "" : listPath.substr(0, folderEnd + 1);
    for (long long pair = 0; pair < count; ++pair) {
        const Token prt = tokens.next();
        if (prt.kind == Token::End || prt.kind == Token::Unterminated) {
            break;
        }
        const Token vtc = tokens.next();
        if (vtc.kind == Token::End || vtc.kind == Token::Unterminated) {
            break;
        }
        if (prt.kind != Token::Usable || vtc.kind != Token::Usable) {
            continue;
        }
        const std::string &v = vtc.text;
        const bool absolute =
            (!v.empty() && isSeparator(v[0])) ||
            (v.size() >= 2 && std::isalpha(static_cast<unsigned char>(v[0])) && v[1] == ':');
        const std::string target = absolute ? v : folder + v;
        const std::size_t nameStart = prt.text.find_last_of("/\\");
        const std::string name =
            nameStart == std::string::npos ? prt.text : prt.text.substr(nameStart + 1);
        if (target.size() > kMaxPath || name.empty() || name.size() > kMaxProtocolName) {
            continue;
        }
        saves.emplace_back(target, name);
    }
    return saves;
}
