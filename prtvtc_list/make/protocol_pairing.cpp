#include "prtvtc_list/make/protocol_pairing.h"

#include "prtvtc_list/make/lookup_keys.h"
#include "prtvtc_list/make/nearest_protocol.h"
#include "prtvtc_list/make/protocol_keys.h"
#include "prtvtc_list/task_threads.h"
#include "study_names/file_name.h"
#include "study_names/name_entities.h"
#include "study_names/name_label.h"
#include "study_names/name_task.h"
#include "study_names/name_words.h"
#include "study_names/path_parts.h"
#include "study_names/run_identity.h"
#include "study_names/whose_protocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// How many PRT files under one key below a folder a run that none in its
// scopes fits looks at, to name the nearest one it cannot have.
constexpr std::ptrdiff_t kMostLookedAtElsewhere = 16;

struct Prt {
    FileName name;
    std::vector<std::size_t> words; // its pieces other than entities that a VTC name must hold
    std::size_t pieces = 0;         // how many of its pieces a VTC name must hold
    std::string_view folder;
    std::string_view scope;
    std::size_t owners = 0; // into the index's table: the PRT files of a folder share theirs
};

// How well a PRT file fits a VTC file, each measure larger for a better fit.
struct Fit {
    std::size_t nearness = 0;    // leading folders shared with the VTC file's
    bool byPieces = false;       // matched by the words of a BIDS-style name, not by prefix
    std::size_t specificity = 0; // its words, or its prefix's length
    std::size_t folderWords = 0; // words of its own folders that the VTC's path holds
    bool sameName = false;       // its name is the VTC's in every way

    // Nearness first, then words before prefix, then specificity, then
    // folder words (PRT/Schmidt/ before PRT/Mueller/ for VTC/Schmidt/, before
    // Mueller's runs are there), then a name equal to the VTC's in every way
    // (sub-01_task-a_bold.prt against sub-01_task-a.prt for
    // sub-01_task-a_bold.vtc).
    auto ranks() const { return std::tie(nearness, byPieces, specificity, folderWords, sameName); }
    bool operator>(const Fit &other) const { return ranks() > other.ranks(); }
    bool operator==(const Fit &other) const { return ranks() == other.ranks(); }
    // By the name alone first: words before prefix, then specificity; then
    // nearness.
    auto namesRanks() const { return std::tie(byPieces, specificity, nearness); }
    // Whether its name says more than other's does, whatever their nearness.
    bool saysMoreThan(const Fit &other) const {
        return std::tie(byPieces, specificity) > std::tie(other.byPieces, other.specificity);
    }
};

// What one VTC file is, as its pairing reads it.
struct Vtc {
    const std::string &path;
    const FileName &name;
    const std::vector<Entity> &entities;
    const RunPathKeys &keys;
    NameTask task;
};

// A pairing with what the rules after it need: the PRT files that could
// serve the VTC file, and how its name goes on after the chosen one's prefix.
struct ServingPrts {
    std::vector<std::size_t> serving; // every PRT file that fits and may serve it
    bool byPrefix = false;            // the chosen one fits by prefix
    std::string after;                // what follows its prefix: the next piece, or ""
    bool wordAfter = false;           // that piece is a word: no run's number, no processing step
};

// What the reading of a PRT file found beside its Prt, for the index's
// tables: the keys it is looked up by, and its folder's owners.
struct PrtReading {
    std::string prefixKey;          // where its name may fit a VTC name's start
    std::string ownKey;             // by its entities, or a lab name's by its words
    std::vector<std::string> words; // a lab name's, where it is looked up by them
    std::vector<Entity> entities;   // a BIDS-style name's
    bool firstOfFolder = false;     // the first PRT file of its folder: owners are its folder's
    ProtocolOwners owners;
};

// Reads the PRT file at path into prt (its name, its folder and the pieces
// of a BIDS-style name that a VTC name must hold) and reading (its keys). A
// BIDS-style PRT name fits a BIDS-style VTC name by its pieces alone: its
// prefix is needed only when some VTC name is of another style.
void readPrt(const std::string &path, bool anyVtcByPrefix, Prt &prt, PrtReading &reading) {
    prt.name = FileName(path);
    prt.folder = folderPartOf(path);
    if (anyVtcByPrefix || !prt.name.isBids()) {
        reading.prefixKey = prefixKey(prt.name.stem());
    }
    if (!prt.name.isBids()) {
        std::vector<std::string> words = comparableWordsOf(prt.name);
        if (!words.empty() && words.size() <= kMostWordsLookedUp) {
            reading.words = words;
            reading.ownKey = wordsKey(std::move(words));
        }
        return;
    }
    for (std::size_t piece = 0; piece < prt.name.pieces().size(); ++piece) {
        if (!isLastEvents(prt.name, piece)) {
            ++prt.pieces;
            if (!prt.name.pieces()[piece].entity) {
                prt.words.push_back(piece);
            }
        }
    }
    reading.entities = entitiesOf(prt.name);
    std::vector<const Entity *> all;
    all.reserve(reading.entities.size());
    for (const Entity &entity : reading.entities) {
        all.push_back(&entity);
    }
    reading.ownKey = entityKey(all);
}

class ProtocolIndex {
public:
    // anyVtcByPrefix: some VTC name is not BIDS-style.
    // The PRT names are read on the tool's threads, unless threads is 1.
    ProtocolIndex(const FolderOwners &owners, const std::vector<std::string> &vtcs,
                  bool anyVtcByPrefix, const std::vector<std::string> &prts, unsigned threads);
    Pairing pair(const Vtc &vtc, ServingPrts &candidates) const;
    const ProcessingSteps &steps() const { return folderOwners_.steps(); }
    const FolderOwners &owners() const { return folderOwners_; }

private:
    // Files what the reading of the PRT file i found in the tables.
    void file(std::size_t i, PrtReading &reading);
    // The keys under which a PRT file may fit the VTC of this name.
    std::vector<std::string> keysFor(const Vtc &vtc) const;
    // Whether prt's name fits the VTC's: by pieces, or by prefix, and then
    // whether it takes in the run's task.
    enum class NameFit { No, ByPieces, ByPrefix, OtherTask };
    NameFit nameFit(std::size_t prt, const Vtc &vtc, bool byEntityKey) const;
    bool serves(std::size_t prt, const Vtc &vtc) const {
        return vtc.keys.holdsOwners(owners_[prts_[prt].owners]);
    }
    // How many names and words of the PRT file's folders, below those it
    // shares with the VTC file's, the VTC file's path holds.
    std::size_t folderWordsHeld(const Prt &protocol, std::size_t shared, const Vtc &vtc) const {
        return vtc.keys.folderWordsHeld(owners_[protocol.owners], shared);
    }
    // The PRT files that fit the VTC file's name in its scopes, or, where
    // below is given, some of those whose scopes lie below that folder.
    template <typename Visit>
    void forEachCandidate(const Vtc &vtc, const std::string_view *below, Visit visitFit) const;
    // The lab PRT files in the VTC file's scopes whose name's words its name
    // holds, in any order and not only at its start.
    template <typename Visit> void forEachByWords(const Vtc &vtc, Visit visit) const;
    // Whether each word of the run's task stands in the PRT file's path: as a
    // word of its name or of its folders.
    static bool holdsRunTask(const Prt &protocol, const Vtc &vtc) {
        return runTaskWordLacked(protocol.name, protocol.folder, vtc.name, vtc.task) == nullptr;
    }

    std::vector<Prt> prts_;
    std::vector<ProtocolOwners> owners_; // of each folder of PRT files
    const FolderOwners &folderOwners_;
    ProtocolKeys keys_;
    EntityKeySets entityKeySets_;
    bool anyPrefixRule_ = false; // some PRT file is not BIDS-style
    // Every word of a lab's PRT name that is looked up by its words.
    std::unordered_set<std::string> wordsLookedUp_;
};

ProtocolIndex::ProtocolIndex(const FolderOwners &owners, const std::vector<std::string> &vtcs,
                             bool anyVtcByPrefix, const std::vector<std::string> &prts,
                             unsigned threads)
    : folderOwners_(owners) {
    // Every folder that holds VTC files at any depth.
    std::unordered_set<std::string_view> holdsVtcs{std::string_view()};
    std::string_view previous;
    for (const std::string &vtc : vtcs) {
        const std::string_view own = folderPartOf(vtc);
        if (own == previous) {
            continue; // the files of a folder come one after another
        }
        previous = own;
        for (std::string_view folder = own; !folder.empty(); folder = parentFolderOf(folder)) {
            if (!holdsVtcs.insert(folder).second) {
                break; // its parents are in already
            }
        }
    }
    // The PRT files are read in rounds: in each, their names are read on the
    // threads, a block of them on each (the reading is each file's own), and
    // what they read goes into the tables after, in the PRT files' order. A
    // round's readings are let go before the next: a study's keys are not
    // held twice.
    constexpr std::size_t kNamesABlock = 2048;
    const Stretches rounds = stretchesOf(prts.size(), 16 * kNamesABlock, threads);
    prts_.resize(prts.size());
    keys_.reserve(2 * prts.size());
    std::vector<PrtReading> readings;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const std::size_t round = rounds.start(r);
        const std::size_t roundEnd = rounds.end(r);
        readings.assign(roundEnd - round, PrtReading());
        const Stretches blocks = stretchesOf(roundEnd - round, kNamesABlock, threads);
        eachStretchOnThreads(blocks, [&](std::size_t block) {
            for (std::size_t i = round + blocks.start(block); i < round + blocks.end(block); ++i) {
                readPrt(prts[i], anyVtcByPrefix, prts_[i], readings[i - round]);
                Prt &prt = prts_[i];
                std::string_view scope = prt.folder;
                while (holdsVtcs.count(scope) == 0) {
                    scope = parentFolderOf(scope);
                }
                prt.scope = scope;
                // The PRT files of a folder come one after another, and share its owners.
                if (i == 0 || prt.folder != folderPartOf(prts[i - 1])) {
                    readings[i - round].owners = protocolOwnersOf(folderOwners_, prt.folder);
                    readings[i - round].firstOfFolder = true;
                }
            }
        });
        for (std::size_t i = round; i < roundEnd; ++i) {
            file(i, readings[i - round]);
        }
    }
    keys_.settle();
}

void ProtocolIndex::file(std::size_t i, PrtReading &reading) {
    Prt &prt = prts_[i];
    if (reading.firstOfFolder) {
        owners_.push_back(std::move(reading.owners));
    }
    prt.owners = owners_.size() - 1;
    if (!reading.prefixKey.empty()) {
        keys_.add(reading.prefixKey, prt.scope, i);
    }
    if (!prt.name.isBids()) {
        anyPrefixRule_ = true;
        if (!reading.words.empty()) {
            wordsLookedUp_.insert(reading.words.begin(), reading.words.end());
            keys_.add(reading.ownKey, prt.scope, i);
        }
        return;
    }
    keys_.add(reading.ownKey, prt.scope, i);
    entityKeySets_.add(reading.entities);
}

std::vector<std::string> ProtocolIndex::keysFor(const Vtc &vtc) const {
    std::vector<std::string> keys;
    // A BIDS-style PRT name fits a BIDS-style VTC name by its pieces alone,
    // but a name of another style may still be its prefix.
    if (anyPrefixRule_ || !vtc.name.isBids()) {
        addPrefixKeysOf(vtc.name, keys);
    }
    if (vtc.name.isBids()) {
        entityKeySets_.addKeysOf(vtc.entities, keys);
    }
    return keys;
}

ProtocolIndex::NameFit ProtocolIndex::nameFit(std::size_t prt, const Vtc &vtc,
                                              bool byEntityKey) const {
    const Prt &protocol = prts_[prt];
    if (vtc.name.isBids() && protocol.name.isBids()) {
        if (!byEntityKey) {
            return NameFit::No; // a BIDS-style name never fits a BIDS-style one by prefix alone
        }
        // Its entities are the VTC's, by the key it was found under; its other pieces must be too.
        const bool allWords =
            std::all_of(protocol.words.begin(), protocol.words.end(), [&](std::size_t word) {
                const NamePiece &own = protocol.name.pieces()[word];
                return std::any_of(vtc.name.pieces().begin(), vtc.name.pieces().end(),
                                   [&](const NamePiece &piece) {
                                       return samePiece(protocol.name, own, vtc.name, piece);
                                   });
            });
        // A label that the study writes two ways is the run's only as written:
        // sub-1_task-faces_events.prt is not sub-001's.
        const NamePiece *vtcPiece = nullptr;
        if (!allWords ||
            clashingPiece(protocol.name, vtc.name, vtcPiece, &folderOwners_) != nullptr) {
            return NameFit::No;
        }
        // The other way: the run's task must be in the PRT file's path, so that
        // sub-01_run-1_events.prt is no run's of two tasks.
        return holdsRunTask(protocol, vtc) ? NameFit::ByPieces : NameFit::OtherTask;
    }
    if (byEntityKey) {
        return NameFit::No; // found by its entities, but one of the names is a lab's
    }
    // A name that begins the VTC's may still say it is another run's, read
    // in the other style (Run1.prt for Run1-motor_run2.vtc).
    const NamePiece *vtcPiece = nullptr;
    if (clashingPiece(protocol.name, vtc.name, vtcPiece, &folderOwners_) != nullptr) {
        return NameFit::No;
    }
    // A lab's run: the prefix must take in its task.
    if (!vtc.name.isBids() && !vtc.task.empty() && protocol.name.stem().size() < vtc.task.end) {
        return NameFit::OtherTask;
    }
    return NameFit::ByPrefix;
}

template <typename Visit>
void ProtocolIndex::forEachCandidate(const Vtc &vtc, const std::string_view *below,
                                     Visit visitFit) const {
    const std::string_view folder = folderPartOf(vtc.path);
    for (const std::string &key : keysFor(vtc)) {
        const auto entries = keys_.entriesOf(key);
        const bool byEntityKey = key[0] == 'e';
        const auto visit = [&](std::size_t prt) {
            const NameFit fit = nameFit(prt, vtc, byEntityKey);
            if (fit != NameFit::No) {
                visitFit(prt, fit);
            }
        };
        if (below != nullptr) {
            // Outside its scopes a PRT file is only named, as one the run
            // cannot have: the first so many below the folder under a key
            // are enough to name one, and a study's thousands
            // (faces_run1.prt in each subject's folder) would make each such
            // run's look grow with the study.
            const auto [first, last] = keys_.belowFolder(entries, *below);
            const auto most = std::min<std::ptrdiff_t>(last - first, kMostLookedAtElsewhere);
            for (auto entry = first; entry != first + most; ++entry) {
                visit(entry->prt);
            }
            continue;
        }
        // The scopes that hold this VTC file: its folder and every one above.
        for (std::string_view scope = folder;; scope = parentFolderOf(scope)) {
            const auto [first, last] = keys_.inScope(entries, scope);
            for (auto candidate = first; candidate != last; ++candidate) {
                visit(candidate->prt);
            }
            if (scope.empty()) {
                break;
            }
        }
    }
}

template <typename Visit> void ProtocolIndex::forEachByWords(const Vtc &vtc, Visit visit) const {
    // Only the words that some PRT name is looked up by make the sets.
    // Those of its name first, then those of its folders, the nearest first.
    std::vector<std::string> words;
    const auto take = [&](std::string_view written) {
        std::string word = comparableName(written);
        if (words.size() < kMostVtcWordsTried && wordsLookedUp_.count(word) != 0) {
            words.push_back(std::move(word));
        }
    };
    for (const NamePiece &piece : vtc.name.pieces()) {
        take(vtc.name.writtenOf(piece));
    }
    std::vector<std::string_view> folders;
    forEachFolder(folderPartOf(vtc.path), [&](std::string_view name) { folders.push_back(name); });
    for (auto name = folders.rbegin(); name != folders.rend(); ++name) {
        take(*name);
        forEachWordOf(*name, [&](std::string_view word) {
            if (word.size() < name->size()) {
                take(word);
            }
        });
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    const std::string_view folder = folderPartOf(vtc.path);
    std::vector<std::string> subset;
    std::vector<std::size_t> seen;
    // Every set of up to kMostWordsLookedUp of its words, in their sorted order.
    const auto lookUp = [&]() {
        const auto entries = keys_.entriesOf(wordsKey(subset));
        for (std::string_view scope = folder;; scope = parentFolderOf(scope)) {
            const auto [first, last] = keys_.inScope(entries, scope);
            for (auto entry = first; entry != last; ++entry) {
                if (std::find(seen.begin(), seen.end(), entry->prt) == seen.end()) {
                    seen.push_back(entry->prt);
                    visit(entry->prt);
                }
            }
            if (scope.empty()) {
                break;
            }
        }
    };
    const std::function<void(std::size_t)> extend = [&](std::size_t from) {
        for (std::size_t i = from; i < words.size(); ++i) {
            subset.push_back(words[i]);
            lookUp();
            if (subset.size() < kMostWordsLookedUp) {
                extend(i + 1);
            }
            subset.pop_back();
        }
    };
    extend(0);
}

Pairing ProtocolIndex::pair(const Vtc &vtc, ServingPrts &candidates) const {
    const std::string_view folder = folderPartOf(vtc.path);
    const auto fitOf = [&](std::size_t prt, NameFit nameFit) {
        const bool byPieces = nameFit == NameFit::ByPieces;
        const std::size_t shared = sharedLeadingFolders(prts_[prt].folder, folder);
        Fit fit;
        fit.nearness = shared;
        fit.byPieces = byPieces;
        fit.specificity = byPieces ? prts_[prt].pieces : prts_[prt].name.pieces().size();
        fit.folderWords = folderWordsHeld(prts_[prt], shared, vtc);
        fit.sameName = prts_[prt].name.stem() == vtc.name.stem();
        return fit;
    };
    Pairing pairing;
    Fit best;
    Fit mostSpecific; // of the candidates, the one whose name says the most
    std::size_t specific = 0;
    bool found = false;
    bool tie = false;
    bool another = false; // a PRT file in scope fits, but is another subject's or session's
    std::size_t anotherPrt = 0;
    std::size_t anotherNear = 0; // its folders shared with the VTC file's
    bool otherTask = false;      // a PRT file in scope fits the start of the name, not its task
    std::size_t otherTaskPrt = 0;
    candidates = {};
    bool chosenByWords = false;  // found by its words anywhere in the run's path
    bool chosenByPrefix = false; // its name begins the run's
    const auto consider = [&](std::size_t prt, const Fit &fit, bool byWords, bool byPrefix) {
        candidates.serving.push_back(prt);
        if (!found || fit.namesRanks() > mostSpecific.namesRanks()) {
            mostSpecific = fit;
            specific = prt;
        }
        if (!found || fit > best) {
            found = true;
            tie = false;
            best = fit;
            pairing.prt = prt;
            chosenByWords = byWords;
            chosenByPrefix = byPrefix;
        } else if (fit == best && prt != pairing.prt) {
            tie = true;
            pairing.rival = prt;
        }
    };
    const auto cannotServe = [&](std::size_t prt) {
        // Of PRT files that cannot serve it, the nearest is named, then the
        // first in order.
        const std::size_t near = sharedLeadingFolders(prts_[prt].folder, folder);
        if (!another || near > anotherNear || (near == anotherNear && prt < anotherPrt)) {
            anotherPrt = prt;
            anotherNear = near;
        }
        another = true;
    };
    std::vector<std::size_t> seen; // found by a key of their name: a handful
    forEachCandidate(vtc, nullptr, [&](std::size_t prt, NameFit nameFit) {
        seen.push_back(prt);
        if (!serves(prt, vtc)) {
            cannotServe(prt);
            return;
        }
        if (nameFit == NameFit::OtherTask) {
            otherTaskPrt = otherTask ? std::min(otherTaskPrt, prt) : prt;
            otherTask = true;
            return;
        }
        consider(prt, fitOf(prt, nameFit), false, nameFit == NameFit::ByPrefix);
    });
    if (!vtc.name.isBids()) {
        // A lab's PRT file whose name's words the run's path holds, not only
        // at the start of its name (P01/nback_run1.prt for
        // P01_nback_run1_SCCAI.vtc, JD_faces_run1.prt for
        // JD/faces_run1_SCCAI.vtc): everything that tells it apart is found,
        // and the run's task is in its path. It may serve the run beside one
        // whose name begins the run's, and is chosen over it where more of
        // its words are found.
        const bool foundByName = found;
        forEachByWords(vtc, [&](std::size_t prt) {
            if (std::find(seen.begin(), seen.end(), prt) != seen.end() ||
                saysAnotherLabel(prts_[prt].name, vtc.name, &folderOwners_)) {
                return;
            }
            if (!serves(prt, vtc)) {
                if (!foundByName) {
                    cannotServe(prt);
                }
                return;
            }
            if (!holdsRunTask(prts_[prt], vtc)) {
                if (!foundByName) {
                    otherTaskPrt = otherTask ? std::min(otherTaskPrt, prt) : prt;
                    otherTask = true;
                }
                return;
            }
            const std::size_t near = sharedLeadingFolders(prts_[prt].folder, folder);
            Fit fit;
            fit.nearness = near;
            fit.specificity = prts_[prt].name.pieces().size();
            fit.folderWords = folderWordsHeld(prts_[prt], near, vtc);
            consider(prt, fit, true, false);
        });
    }
    if (found) {
        if (mostSpecific.saysMoreThan(best)) {
            pairing.outcome = Pairing::NearerLessSpecific;
            pairing.rival = specific;
        } else {
            pairing.outcome = tie ? Pairing::Tie : Pairing::Paired;
        }
        // How the run's name goes on after the chosen one's: after its prefix,
        // or beside its words.
        if (chosenByWords) {
            const NameGoesOn goesOn = goesOnBesideWords(vtc.name, prts_[pairing.prt].name, steps());
            candidates.after = std::string(goesOn.next);
            candidates.wordAfter = goesOn.word;
            candidates.byPrefix = true;
        } else if (chosenByPrefix) {
            candidates.byPrefix = true;
            const NameGoesOn goesOn =
                goesOnAfterPrefix(vtc.name, prts_[pairing.prt].name.stem().size(), steps());
            candidates.after = std::string(goesOn.next);
            candidates.wordAfter = goesOn.word;
        }
        return pairing;
    }
    if (another) {
        pairing.outcome = Pairing::BelongsElsewhere;
        pairing.prt = anotherPrt;
        pairing.owner = owners_[prts_[anotherPrt].owners].shown;
        return pairing;
    }
    if (otherTask) {
        pairing.outcome = Pairing::OtherTask;
        pairing.prt = otherTaskPrt;
        pairing.owner = writtenTask(vtc.name, vtc.task);
        return pairing;
    }
    // What fits outside its scope is only named, as the one the VTC file
    // cannot have: the nearest, looked for below each folder of its path
    // from its own up, where a fit is nearer than any above.
    const auto elsewhere = [&](std::size_t prt, NameFit nameFit) {
        if (nameFit == NameFit::OtherTask) {
            return;
        }
        const Fit fit = fitOf(prt, nameFit);
        // Of PRT files that fit as well elsewhere, the first in order is named.
        if (!found || fit > best || (fit == best && prt < pairing.prt)) {
            found = true;
            best = fit;
            pairing.prt = prt;
        }
    };
    for (std::string_view below = folderPartOf(vtc.path); !found; below = parentFolderOf(below)) {
        forEachCandidate(vtc, &below, elsewhere);
        if (below.empty()) {
            break;
        }
    }
    if (found) {
        pairing.outcome = Pairing::BelongsElsewhere;
        pairing.owner = std::string(prts_[pairing.prt].scope);
    }
    return pairing;
}

} // namespace

namespace {

// What the rules after the choice need of each VTC file.
struct RunAfterChoice {
    std::size_t servingStart = 0; // its serving PRT files, in servingPrts
    std::size_t servingEnd = 0;
    std::uint64_t run = 0; // the run it is (runIdentityOf)
    bool byPrefix = false;
    std::uint64_t after = 0; // how its name goes on after the chosen one's, as a hash
    bool wordAfter = false;
};

// Leaves out the runs that get a PRT file by prefix and go on after its name
// with a word (no run's number, no processing step) where another run that
// gets it goes on otherwise (motor_left.vtc, motor_imagery.vtc for motor.prt;
// run1_faces_SCCAI.vtc, run1_motor_SCCAI.vtc for run1.prt): which of them it
// is for cannot be told.
void leaveOutUnclearTasks(const std::vector<RunAfterChoice> &chosen,
                          std::vector<Pairing> &pairings) {
    struct FirstRunOfPrt {
        std::size_t vtc;
        bool differs = false;
        std::size_t otherVtc = 0;
    };
    std::unordered_map<std::size_t, FirstRunOfPrt> byPrt;
    for (std::size_t i = 0; i < pairings.size(); ++i) {
        if (pairings[i].outcome != Pairing::Paired || !chosen[i].byPrefix) {
            continue;
        }
        const auto [seen, isNew] = byPrt.emplace(pairings[i].prt, FirstRunOfPrt{i});
        if (!isNew && !seen->second.differs && chosen[seen->second.vtc].after != chosen[i].after) {
            seen->second.differs = true;
            seen->second.otherVtc = i;
        }
    }
    for (std::size_t i = 0; i < pairings.size(); ++i) {
        // A PRT file named as the whole run, or up to its number, leaves no doubt.
        if (pairings[i].outcome != Pairing::Paired || !chosen[i].wordAfter) {
            continue;
        }
        const FirstRunOfPrt &seen = byPrt.at(pairings[i].prt);
        if (seen.differs) {
            pairings[i].outcome = Pairing::UnclearTask;
            // Another run that goes on otherwise after the same PRT file's name.
            pairings[i].otherVtc =
                chosen[seen.vtc].after != chosen[i].after ? seen.vtc : seen.otherVtc;
        }
    }
}

// Leaves out the runs that would get a PRT file serving several runs where
// more of the runs it could serve have a protocol of their own.
void leaveOutUnlikeSiblings(const std::vector<RunAfterChoice> &chosen,
                            const std::vector<std::size_t> &servingPrts, std::size_t prts,
                            std::vector<Pairing> &pairings) {
    // Which PRT files serve several runs: the runs they could serve differ.
    std::vector<const std::uint64_t *> firstRun(prts, nullptr);
    std::vector<bool> several(prts, false);
    for (const RunAfterChoice &vtc : chosen) {
        for (std::size_t c = vtc.servingStart; c < vtc.servingEnd; ++c) {
            const std::size_t prt = servingPrts[c];
            if (firstRun[prt] == nullptr) {
                firstRun[prt] = &vtc.run;
            } else if (*firstRun[prt] != vtc.run) {
                several[prt] = true;
            }
        }
    }
    std::vector<std::size_t> own(prts, 0);    // runs it could serve that have their own
    std::vector<std::size_t> shared(prts, 0); // runs it is given to
    for (std::size_t i = 0; i < pairings.size(); ++i) {
        if (pairings[i].outcome != Pairing::Paired) {
            continue;
        }
        ++shared[pairings[i].prt];
        if (several[pairings[i].prt]) {
            continue;
        }
        for (std::size_t c = chosen[i].servingStart; c < chosen[i].servingEnd; ++c) {
            if (servingPrts[c] != pairings[i].prt) {
                ++own[servingPrts[c]];
            }
        }
    }
    for (Pairing &pairing : pairings) {
        if (pairing.outcome == Pairing::Paired && several[pairing.prt] &&
            own[pairing.prt] > shared[pairing.prt]) {
            pairing.outcome = Pairing::UnlikeSiblings;
        }
    }
}

} // namespace

FolderOwners ownersOfStudy(const std::vector<std::string> &vtcs, unsigned threads) {
    // Read in parts on the threads, a block of paths each, then put
    // together: what the owners are does not depend on the paths' order.
    constexpr std::size_t kPathsABlock = 4096;
    const Stretches blocks = stretchesOf(vtcs.size(), kPathsABlock, threads);
    std::vector<FolderOwners> parts(std::max<std::size_t>(blocks.size(), 1));
    eachStretchOnThreads(blocks, [&](std::size_t block) {
        for (std::size_t i = blocks.start(block); i < blocks.end(block); ++i) {
            parts[block].addVtcPath(vtcs[i]);
        }
    });
    FolderOwners owners = std::move(parts.front());
    for (std::size_t block = 1; block < parts.size(); ++block) {
        owners.take(std::move(parts[block]));
    }
    owners.settle();
    return owners;
}

std::vector<Pairing> pairProtocols(const std::vector<std::string> &vtcs,
                                   const std::vector<std::string> &prts, unsigned threads) {
    return pairProtocols(ownersOfStudy(vtcs, threads), vtcs, prts, threads);
}

std::vector<Pairing> pairProtocols(const FolderOwners &owners, const std::vector<std::string> &vtcs,
                                   const std::vector<std::string> &prts, unsigned threads) {
    const bool anyVtcByPrefix = !std::all_of(vtcs.begin(), vtcs.end(), isBidsStyleName);
    const ProtocolIndex index(owners, vtcs, anyVtcByPrefix, prts, threads);
    // Each run's choice is its own: the runs are paired in blocks of
    // consecutive files, a block on a thread, each with its own reading of
    // the folders (the files of a folder come one after another). Each VTC
    // name is read as it is paired: a study's names held at once would be
    // most of make's memory.
    // On one thread, the runs are one block.
    const Stretches blocks = stretchesOf(vtcs.size(), 2048, threads);
    std::vector<Pairing> pairings(vtcs.size());
    std::vector<RunAfterChoice> chosen(vtcs.size());
    std::vector<std::vector<std::size_t>> servingOfBlock(blocks.size());
    eachStretchOnThreads(blocks, [&](std::size_t block) {
        RunPathKeys keys(index.owners());
        ServingPrts candidates;
        std::vector<std::size_t> &serving = servingOfBlock[block];
        for (std::size_t i = blocks.start(block); i < blocks.end(block); ++i) {
            const FileName name(vtcs[i]);
            const std::vector<Entity> entities = entitiesOf(name);
            const NameTask task = nameTaskOf(name, index.steps());
            keys.read(vtcs[i]);
            const Vtc vtc{vtcs[i], name, entities, keys, task};
            pairings[i] = index.pair(vtc, candidates);
            pairings[i].task = writtenTask(name, task);
            RunAfterChoice &mine = chosen[i];
            mine.servingStart = serving.size();
            serving.insert(serving.end(), candidates.serving.begin(), candidates.serving.end());
            mine.servingEnd = serving.size();
            mine.run = runIdentityOf(vtcs[i], name, entities, task);
            mine.byPrefix = candidates.byPrefix;
            mine.after = TextHash().add(candidates.after).value();
            mine.wordAfter = candidates.wordAfter;
        }
    });
    // The rules after the choice read the runs' serving PRT files as one list.
    std::vector<std::size_t> servingPrts;
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        const std::size_t offset = servingPrts.size();
        for (std::size_t i = blocks.start(block); i < blocks.end(block); ++i) {
            chosen[i].servingStart += offset;
            chosen[i].servingEnd += offset;
        }
        servingPrts.insert(servingPrts.end(), servingOfBlock[block].begin(),
                           servingOfBlock[block].end());
        servingOfBlock[block] = {};
    }
    leaveOutUnclearTasks(chosen, pairings);
    leaveOutUnlikeSiblings(chosen, servingPrts, prts.size(), pairings);
    // The nearest PRT file of each run that none serves, where there are
    // such runs, on the threads in blocks of them.
    std::vector<std::size_t> unmatched;
    for (std::size_t i = 0; i < vtcs.size(); ++i) {
        if (pairings[i].outcome == Pairing::NoMatch) {
            unmatched.push_back(i);
        }
    }
    if (unmatched.empty()) {
        return pairings;
    }
    const NearestProtocols nearest(prts, index.owners());
    const Stretches unmatchedBlocks = stretchesOf(unmatched.size(), 64, threads);
    eachStretchOnThreads(unmatchedBlocks, [&](std::size_t block) {
        for (std::size_t u = unmatchedBlocks.start(block); u < unmatchedBlocks.end(block); ++u) {
            Pairing &pairing = pairings[unmatched[u]];
            const NearMiss miss = nearest.of(vtcs[unmatched[u]]);
            pairing.nearMiss = miss.found;
            pairing.prt = miss.prt;
            pairing.lacking = miss.lacking;
        }
    });
    return pairings;
}
