/*
 * Cuts the stem of a path into pieces and compares names by them. The FileName constructor folds
 * the written stem word by word into one string, and notes each piece as offsets into both the
 * folded and the written form. Comparisons of pieces read those offsets, so the path's characters
 * must still stand when the written form is asked for. The functions on BidsEntity work on strings
 * of their own instead, matched by the comparable forms of name_label.h.
 */
#include "study_names/file_name.h"

#include "study_names/name_label.h"
#include "study_names/name_words.h"
#include "study_names/unicode_fold.h"

#include <algorithm>

namespace {

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// part must be a view into whole's own characters, since its start is a difference of pointers.
NameSpan spanOf(std::string_view whole, std::string_view part) {
    // Both within a stem of at most kLongestStemWithPieces bytes.
    return {static_cast<std::uint16_t>(part.data() - whole.data()),
            static_cast<std::uint16_t>(part.size())};
}

} // namespace

std::string_view stemOf(std::string_view path) {
    // Without a '/', rfind gives npos, and npos + 1 is 0: the whole path is the file.
    const std::string_view file = path.substr(path.rfind('/') + 1);
    const std::size_t dot = file.rfind('.');
    // A name whose only dot comes first (.hidden) is kept whole; a.b.vtc gives a.b.
    return dot == 0 || dot == std::string_view::npos ? file : file.substr(0, dot);
}

bool isBidsStyleName(std::string_view path) {
    const std::string_view stem = stemOf(path);
    return stem.size() <= kLongestStemWithPieces && isBidsEntity(stem.substr(0, stem.find('_')));
}

FileName::FileName(std::string_view path) : written_(stemOf(path)) {
    if (written_.size() > kLongestStemWithPieces) {
        // ASCII folding changes no length, so transform fills exactly the resized stem. No pieces
        // are made and bids_ stays false.
        stem_.resize(written_.size());
        std::transform(written_.begin(), written_.end(), stem_.begin(), folded);
        return;
    }
    bids_ = isBidsEntity(written_.substr(0, written_.find('_')));
    // Room for every piece at once, and no more: a study has many names.
    pieces_.reserve(1 + static_cast<std::size_t>(
                            std::count_if(written_.begin(), written_.end(), isWordSeparator)));
    stem_.reserve(written_.size());
    // Each word is folded on its own (folding may change its length:
    // Straße is strasse), the separators between them copied.
    std::size_t copied = 0;
    // word must be a view into written_, as its start is found by pointer. For motor_run1 the
    // second call copies the '_' at 5, moves copied to 10 and appends run1.
    forEachWordAndKindOf(written_, [this, &copied](std::string_view word, bool entity) {
        const auto start = static_cast<std::size_t>(word.data() - written_.data());
        stem_.append(written_.substr(copied, start - copied));
        copied = start + word.size();
        NamePiece piece;
        piece.written = spanOf(written_, word);
        const std::size_t foldedStart = stem_.size();
        appendFoldedName(word, stem_);
        const std::string_view text = std::string_view(stem_).substr(foldedStart);
        // Offsets rather than views: a later append may move stem_'s characters.
        piece.text = spanOf(stem_, text);
        piece.entity = bids_ && entity;
        std::string_view kind;
        std::string_view value;
        // Asks entity, not piece.entity: run-1 in motor_run-1 is labelled run and 1, though the
        // name is not BIDS-style.
        if (labelPartsOfWord(text, entity, kind, value)) {
            piece.labelled = true;
            piece.kind = spanOf(stem_, kind);
            piece.value = spanOf(stem_, value);
        }
        pieces_.push_back(piece);
    });
    stem_.append(written_.substr(copied));
    // Folding can lengthen a stem that fitted, and offsets past the limit have wrapped by now. The
    // folded stem itself is kept.
    if (stem_.size() > kLongestStemWithPieces) {
        pieces_.clear(); // its spans would not reach: one piece, as a stem that long is
        bids_ = false;
    }
}

bool isLastEvents(const FileName &name, std::size_t piece) {
    const NamePiece &last = name.pieces()[piece];
    return piece + 1 == name.pieces().size() && !last.labelled && name.text(last.text) == "events";
}

// key must be folded already. Of two entities with one key the first counts, and the view lasts
// only as long as stem_ is unchanged.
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
    // Labels are compared by their parts because their texts may differ: run1 and run-01 are both
    // run and 1.
    return pieceA.labelled
               ? sameKind(a, pieceA, b, pieceB) && a.text(pieceA.value) == b.text(pieceB.value)
               : a.text(pieceA.text) == b.text(pieceB.text);
}

bool sameKind(const FileName &a, const NamePiece &pieceA, const FileName &b,
              const NamePiece &pieceB) {
    // An unlabelled piece has an empty kind, as a bare number has; without both checks bold and 01
    // would be of one kind.
    return pieceA.labelled && pieceB.labelled && a.text(pieceA.kind) == b.text(pieceB.kind);
}

std::vector<BidsEntity> bidsEntitiesOf(std::string_view fileName) {
    const FileName name(fileName);
    std::vector<BidsEntity> entities;
    for (const NamePiece &piece : name.pieces()) {
        if (piece.entity) {
            const std::string_view written = name.writtenOf(piece);
            const std::size_t dash = written.find('-');
            entities.push_back({std::string(written.substr(0, dash)),
                                std::string(written.substr(dash + 1)), comparableName(written)});
        }
    }
    return entities;
}

std::string bidsValueOf(const std::vector<BidsEntity> &entities, std::string_view key) {
    // Both keys are folded, so TASK finds task; the first match wins.
    const std::string wanted = comparableText(key);
    for (const BidsEntity &entity : entities) {
        if (comparableText(entity.key) == wanted) {
            return entity.value;
        }
    }
    return {};
}

bool holdsAll(const std::vector<BidsEntity> &whole, const std::vector<BidsEntity> &part) {
    // An empty part is held by every name, and run-1 matches run-01, since == compares only
    // comparable.
    return std::all_of(part.begin(), part.end(), [&whole](const BidsEntity &entity) {
        return std::find(whole.begin(), whole.end(), entity) != whole.end();
    });
}

std::vector<std::string> comparableWordsOf(const FileName &name) {
    std::vector<std::string> words;
    for (std::size_t piece = 0; piece < name.pieces().size(); ++piece) {
        if (!isLastEvents(name, piece)) {
            words.push_back(comparableName(name.writtenOf(name.pieces()[piece])));
        }
    }
    return words;
}
