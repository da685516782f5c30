#include "list_format/list_writer.h"

#include <algorithm>

namespace {

bool needsQuotes(const std::string &path) {
    // A plain loop: find_first_of looks each byte up in its set by a call.
    return path.empty() ||
           std::any_of(path.begin(), path.end(), [](char c) { return c == ' ' || c == '\t'; });
}

void appendPath(std::string &text, const std::string &path) {
    if (needsQuotes(path)) {
        text += '"';
        text += path;
        text += '"';
    } else {
        text += path;
    }
}

} // namespace

bool canBeListed(const std::string &path) {
    return std::none_of(path.begin(), path.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '"' || (byte < 0x20 && c != '\t') || byte == 0x7F;
    });
}

std::string listText(const ListedPaths &pairs) {
    // The mark goes first, so room is made for it, and for every pair, at once:
    // a study's list runs to millions of bytes.
    std::size_t size = 3 + 12;
    for (const auto &[prt, vtc] : pairs) {
        size += prt.size() + vtc.size() + 7;
    }
    std::string text;
    text.reserve(size);
    text += "\xEF\xBB\xBF";
    text += std::to_string(pairs.size());
    text += "\r\n";
    unsigned char high = 0; // every byte's top bit, or-ed
    for (const auto &[prt, vtc] : pairs) {
        appendPath(text, prt);
        text += ' ';
        appendPath(text, vtc);
        text += "\r\n";
    }
    for (std::size_t i = 3; i < text.size(); ++i) {
        high |= static_cast<unsigned char>(text[i]);
    }
    if ((high & 0x80U) == 0) {
        text.erase(0, 3); // an ASCII list reads the same in every encoding: no mark
    }
    return text;
}
