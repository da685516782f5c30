#include "list_format/listed_pairs.h"

#include "host_interface/host_code_page.h"
#include "host_interface/vtc_header_record.h"

#include <algorithm>
#include <cstring>

namespace {

bool endsReading(TokenStatus status) {
    return status == TokenStatus::EndOfList || status == TokenStatus::UnterminatedQuote ||
           status == TokenStatus::ReadFailed;
}

// The problem reported first when a pair has several.
PairProblem firstOf(PairProblem a, PairProblem b) {
    if (a == PairProblem::None) {
        return b;
    }
    return b == PairProblem::None ? a : std::min(a, b);
}

} // namespace

PairReader::PairReader(ByteSource &list, const char *listPath) : list_(list), listPath_(listPath) {}

CountRead PairReader::readCount(int &count) {
    count = 0;
    if (!decideListEncoding(list_, encoding_)) {
        return CountRead::Failed;
    }
    ByteSource *text = &list_;
    if (encoding_ == ListEncoding::Utf16LittleEndian || encoding_ == ListEncoding::Utf16BigEndian) {
        utf16_.emplace(list_, encoding_ == ListEncoding::Utf16BigEndian);
        text = &*utf16_;
    }
    reader_.emplace(*text);
    const TokenStatus status = reader_->next(prtToken_);
    if (status == TokenStatus::ReadFailed) {
        return CountRead::Failed;
    }
    if (status != TokenStatus::Read || !parsePairCount(prtToken_.text, count)) {
        count = 0;
        return CountRead::NotACount;
    }
    return count < 0 ? CountRead::NotACount : CountRead::Read;
}

PairProblem PairReader::toHostPath(TokenStatus status, const ListToken &token,
                                   HostPath &path) const {
    if (status == TokenStatus::InvalidCharacter) {
        return PairProblem::ControlCharacter;
    }
    if (status == TokenStatus::TooLong) {
        return PairProblem::TooLong;
    }
    // ASCII is the same in every encoding, and a list in the host's code page
    // goes to the host byte for byte.
    if (token.isAscii || encoding_ == ListEncoding::HostCodePage) {
        if (token.length > kMaxListedPathLength) {
            return PairProblem::TooLong;
        }
        std::memcpy(path, token.text, token.length + 1);
        return PairProblem::None;
    }
    if (!isValidUtf8(token.text, token.length)) {
        return PairProblem::Malformed;
    }
    switch (hostTextFromUtf8(token.text, token.length, path, sizeof path)) {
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
    pair.hasPrtPath = false;
    pair.hasVtcPath = false;
    pair.prtPath[0] = pair.vtcPath[0] = pair.vtcTarget[0] = '\0';
    pair.protocolName.reset();
    // Both tokens are read in step, even when the first is unusable.
    const TokenStatus prt = reader_->next(prtToken_);
    const TokenStatus vtc = endsReading(prt) ? prt : reader_->next(vtcToken_);
    if (prt == TokenStatus::ReadFailed || vtc == TokenStatus::ReadFailed) {
        return PairRead::Failed;
    }
    if (prt == TokenStatus::UnterminatedQuote || vtc == TokenStatus::UnterminatedQuote) {
        return PairRead::ReadingStopped;
    }
    if (prt == TokenStatus::EndOfList || vtc == TokenStatus::EndOfList) {
        return PairRead::ListEnded;
    }
    const PairProblem prtProblem = toHostPath(prt, prtToken_, pair.prtPath);
    const PairProblem vtcProblem = toHostPath(vtc, vtcToken_, pair.vtcPath);
    pair.hasPrtPath = prtProblem == PairProblem::None;
    pair.hasVtcPath = vtcProblem == PairProblem::None;
    PairProblem problem = firstOf(prtProblem, vtcProblem);
    if (pair.hasVtcPath && !resolveListedPath(listPath_, pair.vtcPath, pair.vtcTarget)) {
        problem = firstOf(problem, PairProblem::TooLong);
    }
    pair.pathProblem = problem;
    if (problem != PairProblem::None) {
        return PairRead::Skipped;
    }
    pair.protocolName = fileNameOf(pair.prtPath, false, false);
    // An empty name would wipe the VTC's existing protocol link.
    if (!pair.protocolName || pair.protocolName[0] == '\0') {
        pair.nameProblem = PairProblem::NoProtocolName;
    } else if (std::strlen(pair.protocolName.get()) >= kProtocolNameCapacity) {
        pair.nameProblem = PairProblem::ProtocolNameTooLong;
    }
    return PairRead::Complete;
}
