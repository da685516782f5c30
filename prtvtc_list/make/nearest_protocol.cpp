#include "prtvtc_list/make/nearest_protocol.h"

#include "study_names/file_name.h"
#include "study_names/name_label.h"
#include "study_names/name_task.h"
#include "study_names/path_parts.h"
#include "study_names/whose_protocol.h"

#include <algorithm>
#include <unordered_set>

namespace {

// So many PRT files under one word are enough to find the nearest among:
// the look stays short however large the study.
constexpr std::size_t kMostUnderAWord = 256;

} // namespace

NearestProtocols::NearestProtocols(const std::vector<std::string> &paths,
                                   const FolderOwners &owners)
    : paths_(paths), owners_(owners) {
    ownerKeysOf_.reserve(paths_.size());
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        // The PRT files of a folder come one after another.
        const std::string_view folder = folderPartOf(paths_[i]);
        if (i == 0 || folder != folderPartOf(paths_[i - 1])) {
            std::vector<std::string> &keys = ownerKeys_.emplace_back();
            for (const OwnerFolder &owner : ownerFoldersOf(owners_, folder)) {
                keys.push_back(owner.key);
            }
        }
        ownerKeysOf_.push_back(ownerKeys_.size() - 1);
        const FileName name(paths_[i]);
        for (std::size_t piece = 0; piece < name.pieces().size(); ++piece) {
            std::vector<std::size_t> &under =
                byWord_[comparableName(name.writtenOf(name.pieces()[piece]))];
            if (under.size() < kMostUnderAWord && (under.empty() || under.back() != i)) {
                under.push_back(i);
            }
        }
    }
}

NearMiss NearestProtocols::of(std::string_view vtc) const {
    const FolderOwners &owners = owners_;
    const FileName name(vtc);
    const std::vector<std::string> heldKeys = owners.keysOf(vtc);
    std::unordered_set<std::string> held(heldKeys.begin(), heldKeys.end());
    // As the study compares them: where it writes a label two ways (sub-1,
    // sub-001), as written.
    for (const NamePiece &piece : name.pieces()) {
        held.insert(owners.keyOf(name.writtenOf(piece)));
    }
    // The run's task, whose words a near miss must hold.
    const NameTask task = nameTaskOf(name, ProcessingSteps());
    std::vector<std::size_t> candidates;
    for (const NamePiece &piece : name.pieces()) {
        const auto found = byWord_.find(comparableName(name.writtenOf(piece)));
        if (found != byWord_.end()) {
            candidates.insert(candidates.end(), found->second.begin(), found->second.end());
        }
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    NearMiss best;
    std::size_t bestHeld = 0;
    std::size_t bestShared = 0;
    for (const std::size_t candidate : candidates) {
        // It is another owner's: PRT/Mueller/ is no near miss for
        // VTC/Schmidt/. Asked first, as most PRT files of a large study are
        // others'.
        const std::vector<std::string> &ownerKeys = ownerKeys_[ownerKeysOf_[candidate]];
        if (std::any_of(ownerKeys.begin(), ownerKeys.end(),
                        [&held](const std::string &key) { return held.count(key) == 0; })) {
            continue;
        }
        const FileName prt(paths_[candidate]);
        std::size_t heldWords = 0;
        std::string lacking;
        // Or it lacks a word that another run's path holds.
        bool anotherRuns = false;
        for (std::size_t piece = 0; piece < prt.pieces().size(); ++piece) {
            const std::string_view written = prt.writtenOf(prt.pieces()[piece]);
            if (isLastEvents(prt, piece)) {
                continue;
            }
            if (held.count(owners.keyOf(written)) != 0) {
                ++heldWords;
            } else {
                anotherRuns = anotherRuns || owners.saysWhose(written);
                if (lacking.empty()) {
                    lacking = std::string(written);
                }
            }
        }
        const bool holdsTask = runTaskWordLacked(prt, paths_[candidate], name, task) == nullptr;
        const std::size_t shared = sharedLeadingFolders(paths_[candidate], vtc);
        if (!holdsTask || anotherRuns || heldWords == 0 ||
            (best.found &&
             (heldWords < bestHeld || (heldWords == bestHeld && shared <= bestShared)))) {
            continue;
        }
        best = {true, candidate, lacking};
        bestHeld = heldWords;
        bestShared = shared;
    }
    return best;
}
