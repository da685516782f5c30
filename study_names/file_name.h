#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the study's rules read of a file's name: its stem (the name without
// its folder and its extension, what follows its last dot) and its pieces,
// which are its words as name_words.h reads them (an entity, rest and closed
// of rest-closed, Run 1). A name is BIDS-style when what stands before its
// first '_' is an entity that BIDS defines (sub-01_task-faces_run-1_bold.vtc);
// a name of another style is a lab's (motor_imagery_run1_SCCAI.vtc). A piece
// carries a label as a folder's name does (name_label.h): an entity, run1,
// 01.

// A piece of a stem, by where it stands, so that a study's many names are
// read without copying their pieces.
struct NameSpan {
    std::uint16_t start = 0;
    std::uint16_t length = 0;
};

struct NamePiece {
    NameSpan text;         // folded
    NameSpan written;      // the same, as written
    bool entity = false;   // key-value, in a BIDS-style name
    bool labelled = false; // entities are
    NameSpan kind;         // of a labelled piece
    NameSpan value;        // of a labelled piece; digits without their leading zeros
};

class FileName {
public:
    FileName() = default;
    // The name of the file that path names: what follows its last '/'. The
    // name as written is read from path, which must outlive it: a study's
    // many names are not copied twice.
    explicit FileName(std::string_view path);

    // Folded as unicode_fold.h folds names (ÖZDEMIR is özdemir, in any
    // Unicode form), each piece on its own, the separators between them kept.
    const std::string &stem() const { return stem_; }
    std::string_view written() const { return written_; }
    bool isBids() const { return bids_; }
    const std::vector<NamePiece> &pieces() const { return pieces_; }

    // The text of a span of the folded stem.
    std::string_view text(NameSpan span) const {
        return std::string_view(stem_).substr(span.start, span.length);
    }
    // A piece as written.
    std::string_view writtenOf(const NamePiece &piece) const {
        return written_.substr(piece.written.start, piece.written.length);
    }
    // The folded value of the entity of this key, or "" (BIDS-style names only).
    std::string_view entityValue(std::string_view key) const;

private:
    std::string stem_;
    std::string_view written_; // in the path it was read from
    bool bids_ = false;
    std::vector<NamePiece> pieces_;
};

// Longer stems are read as one piece: no file system has such names.
constexpr std::size_t kLongestStemWithPieces = 0xFFFF;

// The stem of the file that path names, as written.
std::string_view stemOf(std::string_view path);

// Whether the file's name is BIDS-style, as FileName reads it, without
// reading the rest.
bool isBidsStyleName(std::string_view path);

// Whether a piece of a name is the "events" that ends the names protocols
// writes: no word of a run.
bool isLastEvents(const FileName &name, std::size_t piece);

// The words of a name (its pieces but a last events) as name_label.h
// compares names: run1 and run-01 one word, S1 and S01, Mueller and MUELLER.
std::vector<std::string> comparableWordsOf(const FileName &name);

// Whether two pieces of two names are the same piece: two labels that are
// equal (run1, run-01), or the same text without regard to case (bold).
bool samePiece(const FileName &a, const NamePiece &pieceA, const FileName &b,
               const NamePiece &pieceB);

// Whether two labelled pieces are of one kind (run1 and run-02).
bool sameKind(const FileName &a, const NamePiece &pieceA, const FileName &b,
              const NamePiece &pieceB);

// The entities of a BIDS-style file name, as written, with what compares
// them: so sub-01_ses-02_task-faces_run-1_events.tsv holds sub 01, ses 02,
// task faces and run 1, and run-1 is run-01 as make reads it.
struct BidsEntity {
    std::string key;
    std::string value;
    std::string comparable; // equal for entities that are the same
    bool operator==(const BidsEntity &other) const { return comparable == other.comparable; }
};

std::vector<BidsEntity> bidsEntitiesOf(std::string_view fileName);

// The value of key among entities, as written, or "".
std::string bidsValueOf(const std::vector<BidsEntity> &entities, std::string_view key);

// Whether every one of part is among whole: a sidecar applies to the files
// whose names hold all its entities.
bool holdsAll(const std::vector<BidsEntity> &whole, const std::vector<BidsEntity> &part);
