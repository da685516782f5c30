#include "study_names/file_name.h"

#include "study_names/name_label.h"
#include "study_names/name_words.h"

#include <algorithm>

namespace {

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

NameSpan spanOf(std::string_view whole, std::string_view part) {
    return {static_cast<std::uint16_t>(part.data() - whole.data()),
            static_cast<std::uint16_t>(part.size())};
}

} // namespace

std::string_view stemOf(std::string_view path) {
    const std::string_view file = path.substr(path.rfind('/') + 1);
    const std::size_t dot = file.rfind('.');
    return dot == 0 || dot == std::string_view::npos ? file : file.substr(0, dot);
}

bool isBidsStyleName(std::string_view path) {
    const std::string_view stem = stemOf(path);
    return stem.size() <= kLongestStemWithPieces && isBidsEntity(stem.substr(0, stem.find('_')));
}

FileName::FileName(std::string_view path) : written_(stemOf(path)) {
    stem_.resize(written_.size());
    std::transform(written_.begin(), written_.end(), stem_.begin(), folded);
    if (stem_.size() > kLongestStemWithPieces) {
        return;
    }
    const std::string_view stem(stem_);
    bids_ = isBidsEntity(stem.substr(0, stem.find('_')));
    // Room for every piece at once, and no more: a study has many names.
    pieces_.reserve(
        1 + static_cast<std::size_t>(std::count_if(stem.begin(), stem.end(), isWordSeparator)));
    forEachWordOf(stem, [this, stem](std::string_view text) {
        NamePiece piece;
        piece.text = spanOf(stem, text);
        piece.entity = bids_ && isBidsEntity(text);
        std::string_view kind;
        std::string_view value;
        if (labelPartsOf(text, kind, value)) {
            piece.labelled = true;
            piece.kind = spanOf(stem, kind);
            piece.value = spanOf(stem, value);
        }
        pieces_.push_back(piece);
    });
}

std::string_view FileName::entityValue(std::string_view key) const {
    for (const NamePiece &piece : pieces_) {
        if (piece.entity && text(piece.kind) == key) {
            return text(piece.value);
        }
    }
    return {};
}

bool samePiece(const FileName &a, const NamePiece &pieceA, const FileName &b,
               const NamePiece &pieceB) {
    if (pieceA.labelled != pieceB.labelled) {
        return false;
    }
    return pieceA.labelled
               ? sameKind(a, pieceA, b, pieceB) && a.text(pieceA.value) == b.text(pieceB.value)
               : a.text(pieceA.text) == b.text(pieceB.text);
}

bool sameKind(const FileName &a, const NamePiece &pieceA, const FileName &b,
              const NamePiece &pieceB) {
    return pieceA.labelled && pieceB.labelled && a.text(pieceA.kind) == b.text(pieceB.kind);
}

std::vector<BidsEntity> bidsEntitiesOf(std::string_view fileName) {
    const FileName name(fileName);
    std::vector<BidsEntity> entities;
    for (const NamePiece &piece : name.pieces()) {
        if (piece.entity) {
            const std::string_view written = name.writtenText(piece.text);
            const std::size_t dash = written.find('-');
            entities.push_back({std::string(written.substr(0, dash)),
                                std::string(written.substr(dash + 1)), comparableName(written)});
        }
    }
    return entities;
}

std::string bidsValueOf(const std::vector<BidsEntity> &entities, std::string_view key) {
    const std::string wanted = comparableText(key);
    for (const BidsEntity &entity : entities) {
        if (comparableText(entity.key) == wanted) {
            return entity.value;
        }
    }
    return {};
}

bool holdsAll(const std::vector<BidsEntity> &whole, const std::vector<BidsEntity> &part) {
    return std::all_of(part.begin(), part.end(), [&whole](const BidsEntity &entity) {
        return std::find(whole.begin(), whole.end(), entity) != whole.end();
    });
}
