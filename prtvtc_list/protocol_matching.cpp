/*
 * Finds the PRT file for one VTC path in a single scan that keeps the best candidate so far. A
 * candidate must first pass the name check; shared folders and then stem length rank it. Nothing
 * is kept between calls.
 */
#include "prtvtc_list/protocol_matching.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

std::string stemOf(const fs::path &path) {
    return folded(path.stem().u8string());
}

bool isPrefixAtBoundary(const std::string &prefix, const std::string &name) {
    // An empty prefix would otherwise fit every name.
    if (prefix.empty() || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    // Equal lengths are tested first, as no character follows then. "run1" fits "run1_a" but not
    // "run10".
    return name.size() == prefix.size() || std::strchr("_-.", name[prefix.size()]) != nullptr;
}

std::size_t sharedLeadingFolders(const fs::path &a, const fs::path &b) {
    std::size_t shared = 0;
    auto i = a.begin();
    auto j = b.begin();
    // Counting stops at the first difference: "a/b" and "a/c/b" share one folder.
    for (; i != a.end() && j != b.end() && folded(i->u8string()) == folded(j->u8string());
         ++i, ++j) {
        ++shared;
    }
    return shared;
}

} // namespace

bool hasExtension(const fs::path &path, const char *extension) {
    // Only the path's side is folded, so extension must be given in lower case, with its dot.
    return folded(path.extension().u8string()) == extension;
}

ProtocolMatch matchProtocol(const fs::path &vtc, const std::vector<fs::path> &prts) {
    const std::string vtcStem = stemOf(vtc);
    ProtocolMatch best;
    std::size_t bestNearness = 0;
    std::size_t bestLength = 0;
    for (const fs::path &prt : prts) {
        const std::string prtStem = stemOf(prt);
        if (!isPrefixAtBoundary(prtStem, vtcStem)) {
            continue;
        }
        const std::size_t nearness = sharedLeadingFolders(prt.parent_path(), vtc.parent_path());
        const bool better = best.outcome == ProtocolMatch::None || nearness > bestNearness ||
                            (nearness == bestNearness && prtStem.size() > bestLength);
        const bool asGood = nearness == bestNearness && prtStem.size() == bestLength;
        if (better) {
            // Replacing the whole value also clears an earlier tie and its rival.
            best = {ProtocolMatch::Found, prt, {}};
            bestNearness = nearness;
            bestLength = prtStem.size();
        } else if (asGood) {
            best.outcome = ProtocolMatch::Tie;
            best.rival = prt;
        }
    }
    return best;
}
