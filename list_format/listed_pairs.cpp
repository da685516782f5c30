#include "list_format/listed_pairs.h"

#include "host_interface/host_code_page.h"
#include "host_interface/vtc_header_record.h"
#include "list_format/short_copy.h"

#include <algorithm>
#include <cstring>

namespace {

bool endsReading(TokenStatus status) {
    return status == TokenStatus::EndOfList || status == TokenStatus::UnterminatedQuote ||
           status == TokenStatus::ReadFailed;
}

// The problem reported first when a pair has several.
PairProblem firstOf(PairProblem a, PairProblem b) {
    // None is the smallest enumerator, so std::min alone would let it hide a real problem. With
    // two real ones the earlier declared wins: Malformed and TooLong give Malformed.
    if (a == PairProblem::None) {
        return b;
    }
    return b == PairProblem::None ? a : std::min(a, b);
}

} // namespace

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): the tokens are filled before use
PairReader::PairReader(ByteSource &list, const char *listPath)
    : list_(list), listFolder_(listFolderOf(listPath)) {}

SourceRead PairReader::TrackedSource::read(unsigned char *buffer, std::size_t capacity,
                                           std::size_t &count) {
    const SourceRead read = inner_.read(buffer, capacity, count);
    if (read == SourceRead::Bytes) {
        offset_ += count;
        if (following_) {
            validity_.follow(buffer, count);
        }
    } else if (read == SourceRead::End && following_) {
        validity_.end();
    }
    return read;
}

bool PairReader::TrackedSource::rewind() {
    offset_ = 0;
    return inner_.rewind();
}

bool PairReader::TrackedSource::decide(ListEncoding &encoding) {
    const bool readAhead = !validity_.ended() && !validity_.invalid();
    // The bytes read ahead are the inner source's, past those the reader
    // has: they are followed once, here, and never again.
    return decideEightBitEncoding(inner_, validity_, encoding) &&
           (!readAhead || inner_.seek(offset_));
}

bool PairReader::decideOnFirstNonAscii() {
    decided_ = true;
    return list_.decide(encoding_);
}

bool PairReader::isValidText(const ListToken &token) const {
    // A UTF-16 list's only byte that is no UTF-8 is the one its decoder puts
    // for a code unit that is no character.
    if (utf16_) {
        return !token.holdsNonUtf8Byte;
    }
    // Every byte up to the token's end has been followed; while none of them
    // broke UTF-8, the token cannot have.
    return !list_.validity().invalid() || isValidUtf8(token.text, token.length);
}

TokenStatus PairReader::nextToken(ListToken &token) {
    const TokenStatus status = reader_->next(token);
    if (watcher_ != nullptr && (status == TokenStatus::Read || status == TokenStatus::TooLong ||
                                status == TokenStatus::InvalidCharacter)) {
        // A token too long for its buffer is not kept: it is shown as empty.
        watcher_->seen(status == TokenStatus::TooLong ? std::string_view()
                                                      : std::string_view(token.text, token.length),
                       reader_->tokenLine(), reader_->tokenWasQuoted());
    }
    return status;
}

CountRead PairReader::readCount(int &count) {
    count = 0;
    switch (decideByFirstBytes(list_, encoding_)) {
    case FirstBytes::Decided:
        decided_ = true;
        break;
    case FirstBytes::EightBit:
        list_.followValidity();
        break;
    case FirstBytes::Failed:
        return CountRead::Failed;
    }
    ByteSource *text = &list_;
    if (encoding_ == ListEncoding::Utf16LittleEndian || encoding_ == ListEncoding::Utf16BigEndian) {
        utf16_.emplace(list_, encoding_ == ListEncoding::Utf16BigEndian);
        text = &*utf16_;
    } else if (encoding_ == ListEncoding::Utf8) {
        // Marked UTF-8: followed all the same, so that its paths need no
        // checking of their own while the list holds nothing invalid.
        list_.followValidity();
    }
    reader_.emplace(*text);
    const TokenStatus status = nextToken(prtToken_);
    if (status != TokenStatus::Read) {
        prtToken_.length = 0;
    }
    if (status == TokenStatus::ReadFailed) {
        return CountRead::Failed;
    }
    // A count token is held to a path's length, as it always was.
    if (status != TokenStatus::Read || prtToken_.length > kMaxListedPathLength ||
        !parsePairCount(prtToken_.text, count)) {
        count = 0;
        return CountRead::NotACount;
    }
    return count < 0 ? CountRead::NotACount : CountRead::Read;
}

PairProblem PairReader::toHostPath(TokenStatus status, const ListToken &token, HostPath &path,
                                   std::size_t &length, Conversion &conversion) {
    if (status == TokenStatus::InvalidCharacter) {
        return PairProblem::ControlCharacter;
    }
    if (status == TokenStatus::TooLong) {
        return PairProblem::TooLong;
    }
    if (!token.isAscii && !decided_ && !decideOnFirstNonAscii()) {
        conversion = Conversion::Failed;
        return PairProblem::None;
    }
    // ASCII is the same in every encoding, and a list in the host's code page
    // goes to the host byte for byte.
    if (token.isAscii || encoding_ == ListEncoding::HostCodePage) {
        if (token.length > kMaxListedPathLength) {
            return PairProblem::TooLong;
        }
        copyShort(path, token.text, token.length + 1);
        length = token.length;
        return PairProblem::None;
    }
    if (!isValidText(token)) {
        return PairProblem::Malformed;
    }
    switch (hostTextFromUtf8(token.text, token.length, path, sizeof path, &length)) {
    case HostText::Converted:
        return PairProblem::None;
    case HostText::OutsideCodePage:
        return PairProblem::OutsideCodePage;
    case HostText::TooLong:
        return PairProblem::TooLong;
    }
    return PairProblem::Malformed;
}

PairRead PairReader::next(ListedPair &pair) {
    // Reset field by field: clearing the buffers for every pair of a long list
    // would cost more than reading it.
    pair.pathProblem = PairProblem::None;
    pair.nameProblem = PairProblem::None;
    pair.hasVtcPath = false;
    pair.prtPath[0] = pair.vtcPath[0] = pair.vtcTarget[0] = '\0';
    pair.prtLength = pair.vtcLength = pair.protocolNameAt = 0;
    // Both tokens are read in step, even when the first is unusable.
    const TokenStatus prt = nextToken(prtToken_);
    pair.line = reader_->tokenLine();
    const TokenStatus vtc = endsReading(prt) ? prt : nextToken(vtcToken_);
    if (prt == TokenStatus::ReadFailed || vtc == TokenStatus::ReadFailed) {
        return PairRead::Failed;
    }
    if (prt == TokenStatus::UnterminatedQuote || vtc == TokenStatus::UnterminatedQuote) {
        return PairRead::ReadingStopped;
    }
    if (prt == TokenStatus::EndOfList || vtc == TokenStatus::EndOfList) {
        return PairRead::ListEnded;
    }
    Conversion conversion = Conversion::Done;
    const PairProblem prtProblem =
        toHostPath(prt, prtToken_, pair.prtPath, pair.prtLength, conversion);
    const PairProblem vtcProblem =
        toHostPath(vtc, vtcToken_, pair.vtcPath, pair.vtcLength, conversion);
    if (conversion == Conversion::Failed) {
        return PairRead::Failed;
    }
    pair.hasVtcPath = vtcProblem == PairProblem::None;
    PairProblem problem = firstOf(prtProblem, vtcProblem);
    if (pair.hasVtcPath &&
        !resolveListedPath(listFolder_, pair.vtcPath, pair.vtcLength, pair.vtcTarget)) {
        problem = firstOf(problem, PairProblem::TooLong);
    }
    pair.pathProblem = problem;
    if (problem != PairProblem::None) {
        return PairRead::Skipped;
    }
    pair.protocolNameAt = fileNameOffset(pair.prtPath, pair.prtLength);
    // An empty name would wipe the VTC's existing protocol link.
    if (pair.protocolNameLength() == 0) {
        pair.nameProblem = PairProblem::NoProtocolName;
    } else if (pair.protocolNameLength() >= kProtocolNameCapacity) {
        pair.nameProblem = PairProblem::ProtocolNameTooLong;
    }
    return PairRead::Complete;
}

PairReader::Rest PairReader::readRest(bool firstOnly) {
    Rest rest;
    for (;;) {
        // Any token will do, so the count's token buffer is reused.
        const TokenStatus status = nextToken(prtToken_);
        if (status == TokenStatus::EndOfList) {
            return rest;
        }
        if (status == TokenStatus::ReadFailed) {
            rest.failed = true;
            return rest;
        }
        // Tokens that are too long, hold a control byte or lack their closing quote count too;
        // only the end and a failure do not.
        if (++rest.tokens == 1) {
            rest.firstLine = reader_->tokenLine();
        }
        // After an open quote, what follows can no longer be told apart into tokens.
        if (firstOnly || status == TokenStatus::UnterminatedQuote) {
            return rest;
        }
    }
}
