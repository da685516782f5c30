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

bool forEachPieceOfList(const ListedPaths &pairs, std::size_t pieceBytes,
                        const std::function<bool(std::string &)> &take) {
    // An ASCII list reads the same in every encoding: the mark goes only
    // before a list with other bytes, which is known before its first piece.
    const auto isAscii = [](const std::string &path) {
        return std::none_of(path.begin(), path.end(),
                            [](char c) { return (static_cast<unsigned char>(c) & 0x80U) != 0; });
    };
    const bool ascii = std::all_of(pairs.begin(), pairs.end(), [&isAscii](const auto &pair) {
        return isAscii(pair.first) && isAscii(pair.second);
    });
    std::string piece;
    piece.reserve(pieceBytes + 1024);
    piece += ascii ? "" : "\xEF\xBB\xBF";
    piece += std::to_string(pairs.size());
    piece += "\r\n";
    for (const auto &[prt, vtc] : pairs) {
        appendPath(piece, prt);
        piece += ' ';
        appendPath(piece, vtc);
        piece += "\r\n";
        if (piece.size() >= pieceBytes) {
            if (!take(piece)) {
                return false;
            }
            piece.clear();
        }
    }
    return piece.empty() || take(piece);
}

std::string listText(const ListedPaths &pairs) {
    // Room is made for every pair at once: a study's list runs to millions of bytes.
    std::size_t size = 3 + 12;
    for (const auto &[prt, vtc] : pairs) {
        size += prt.size() + vtc.size() + 7;
    }
    std::string text;
    forEachPieceOfList(pairs, size, [&text](std::string &piece) {
        if (text.empty()) {
            text = std::move(piece); // the one piece: no copy
        } else {
            text += piece;
        }
        return true;
    });
    return text;
}
