#include "list_format/list_writer.h"

#include <algorithm>

namespace {

bool needsQuotes(const std::string &path) {
    return path.empty() || path.find_first_of(" \t") != std::string::npos;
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
    bool ascii = true;
    std::string text = std::to_string(pairs.size()) + "\r\n";
    for (const auto &[prt, vtc] : pairs) {
        appendPath(text, prt);
        text += ' ';
        appendPath(text, vtc);
        text += "\r\n";
        ascii = ascii &&
                std::all_of(prt.begin(), prt.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
                std::all_of(vtc.begin(), vtc.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    return ascii ? text : "\xEF\xBB\xBF" + text;
}
