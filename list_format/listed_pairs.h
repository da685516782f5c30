#pragma once

#include "list_format/byte_source.h"
#include "list_format/list_encoding.h"
#include "list_format/list_reader.h"
#include "list_format/listed_path.h"
#include "list_format/pair_problem.h"
#include "list_format/utf16_source.h"
#include "util/code_page_paths.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The one reading of a PRT-VTC list in the project: the plugin links what it
// reads, the list tool checks it. Every path comes out in the host's code page.

enum class CountRead {
    Read,
    NotACount, // the first token is no whole number of at least 0
    Failed,
};

enum class PairRead {
    Complete, // both paths usable; the protocol name may still be unusable
    Skipped,  // read whole, but a path is unusable
    ListEnded,
    ReadingStopped, // an unterminated quote
    Failed,
};

struct ListedPair {
    int line = 0; // of the list, where the pair's first path begins
    PairProblem pathProblem = PairProblem::None;
    PairProblem nameProblem = PairProblem::None;
    bool hasVtcPath = false;        // vtcPath was read and is in the host's code page
    HostPath prtPath = {};          // as listed
    HostPath vtcPath = {};          // as listed, for the log
    HostPath vtcTarget = {};        // where the host opens and saves it
    std::size_t prtLength = 0;      // of prtPath
    std::size_t vtcLength = 0;      // of vtcPath
    std::size_t protocolNameAt = 0; // where prtPath's file name begins

    // The PRT path's file name: empty when it has none.
    const char *protocolName() const { return prtPath + protocolNameAt; }
    std::size_t protocolNameLength() const { return prtLength - protocolNameAt; }
};

// Sees every token that a PairReader reads, the count and what follows the
// counted pairs too: for a checker that tells what a person wrote into a list
// for people to read. The plugin watches none.
class TokenWatcher {
public:
    virtual ~TokenWatcher() = default;
    // text in the list's encoding (a UTF-16 list's as UTF-8); line where it
    // begins; whether it was quoted.
    virtual void seen(std::string_view text, int line, bool quoted) = 0;

protected:
    TokenWatcher() = default;
    TokenWatcher(const TokenWatcher &) = default;
    TokenWatcher &operator=(const TokenWatcher &) = default;
};

class PairReader {
public:
    // listPath, in the host's code page, is the folder of relative VTC paths.
    PairReader(ByteSource &list, const char *listPath);

    // Decides the list's encoding and reads the count. For NotACount, count is
    // the number read when the token was one, else 0.
    CountRead readCount(int &count);
    // The first token as read, in the list's encoding, for saying what a
    // list that is NotACount starts with; empty when there was none.
    std::string_view firstToken() const {
        return reader_ ? std::string_view(prtToken_.text, prtToken_.length) : std::string_view();
    }
    PairRead next(ListedPair &pair);
    // From now on, each token read is also shown to watcher, which outlives
    // the reading.
    void watchTokens(TokenWatcher &watcher) { watcher_ = &watcher; }

    // What follows the last pair read, up to a Ctrl+Z or the end: the tokens
    // that nobody reads, since the count does not take them in. firstOnly
    // stops at the first, which is all that the plugin needs to know.
    struct Rest {
        int tokens = 0;
        int firstLine = 0;
        bool failed = false; // reading failed: more may follow than counted
    };
    Rest readRest(bool firstOnly);

private:
    // The list as its reader takes it: counts the bytes handed out, and
    // follows whether an 8-bit list is UTF-8 as they pass, so that the
    // encoding is decided in the same reading, with only what the reader has
    // not reached yet read ahead, and only when a path needs it.
    class TrackedSource final : public ByteSource {
    public:
        explicit TrackedSource(ByteSource &inner) : inner_(inner) {}
        SourceRead read(unsigned char *buffer, std::size_t capacity, std::size_t &count) override;
        bool rewind() override;
        // From here on, every byte read is followed by validity().
        void followValidity() { following_ = true; }
        const Utf8Validity &validity() const { return validity_; }
        // Decides an 8-bit list, reading ahead of the reader when the bytes
        // it has taken cannot tell, then back to where it is. False when a
        // read failed or the source could not go back.
        bool decide(ListEncoding &encoding);

    private:
        ByteSource &inner_;
        std::uint64_t offset_ = 0;
        bool following_ = false;
        Utf8Validity validity_;
    };

    // The next token from reader_, shown to the watcher when there is one.
    TokenStatus nextToken(ListToken &token);

    enum class Conversion { Done, Failed };
    // A path problem, or Failed in conversion when deciding the encoding failed.
    PairProblem toHostPath(TokenStatus status, const ListToken &token, HostPath &path,
                           std::size_t &length, Conversion &conversion);
    // An 8-bit list without a mark is decided on its first byte that is not
    // ASCII: until then both of its encodings read the same.
    bool decideOnFirstNonAscii();
    // Whether a token that is not ASCII, of a list decided as UTF-8 or
    // UTF-16, is valid UTF-8.
    bool isValidText(const ListToken &token) const;

    TrackedSource list_;
    ListFolder listFolder_;
    ListEncoding encoding_ = ListEncoding::HostCodePage;
    bool decided_ = false;
    std::optional<Utf16ToUtf8Source> utf16_;
    std::optional<ListReader> reader_;
    // Filled by the reader before they are read, and so not cleared: a run
    // is made for every list, most of them short.
    ListToken prtToken_;
    ListToken vtcToken_;
    TokenWatcher *watcher_ = nullptr;
};
