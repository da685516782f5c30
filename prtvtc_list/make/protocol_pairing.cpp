#include "prtvtc_list/make/protocol_pairing.h"

#include "prtvtc_list/ascii_case.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

template <typename Test> bool allOf(std::string_view text, Test test) {
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

// The folder part of path, with its last '/': "" for a file at the top.
std::string_view folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

// "a/b/" gives "a/", "a/" gives "".
std::string_view parentOf(std::string_view folder) {
    return folderOf(folder.substr(0, folder.size() - 1));
}

std::size_t sharedLeadingFolders(std::string_view a, std::string_view b) {
    std::size_t shared = 0;
    std::size_t i = 0;
    while (i < a.size() && i < b.size()) {
        const std::size_t endA = a.find('/', i);
        const std::size_t endB = b.find('/', i);
        if (endA != endB || a.compare(i, endA - i, b, i, endB - i) != 0) {
            break;
        }
        ++shared;
        i = endA + 1;
    }
    return shared;
}

// A piece of a name's stem, by where it stands, so that a name's entities
// are read without copying them: a study has many thousands of names.
struct Span {
    std::uint16_t start = 0;
    std::uint16_t length = 0;
};

// An entity of a BIDS-style name; a value of digits alone without its
// leading zeros, so that run-01 is run-1.
struct Entity {
    Span key;
    Span value;
};

// What of a file's name the rules compare.
struct Name {
    std::string stem; // folded, without the extension
    bool bids = false;
    std::vector<Entity> entities; // sorted by key and value, each once

    std::string_view text(Span span) const {
        return std::string_view(stem).substr(span.start, span.length);
    }
    std::string_view keyOf(const Entity &entity) const { return text(entity.key); }
    std::string_view valueOf(const Entity &entity) const { return text(entity.value); }
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The entity that stem[start, end) is, if it is one: "key-value" of letters and digits.
bool entityOf(const std::string &stem, std::size_t start, std::size_t end, Entity &entity) {
    const std::size_t dash = stem.find('-', start);
    if (dash >= end) {
        return false;
    }
    const std::string_view key(stem.data() + start, dash - start);
    std::string_view value(stem.data() + dash + 1, end - dash - 1);
    if (!allOf(key, isLetterOrDigit) || !allOf(value, isLetterOrDigit)) {
        return false;
    }
    std::size_t valueStart = dash + 1;
    if (allOf(value, isDigit)) {
        valueStart += std::min(value.find_first_not_of('0'), value.size() - 1);
    }
    entity.key = {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(dash - start)};
    entity.value = {static_cast<std::uint16_t>(valueStart),
                    static_cast<std::uint16_t>(end - valueStart)};
    return true;
}

// The file's name without its folder and its extension (what follows its
// last dot), as written.
std::string_view stemOf(std::string_view path) {
    const std::string_view file = path.substr(folderOf(path).size());
    const std::size_t dot = file.rfind('.');
    return dot == 0 || dot == std::string_view::npos ? file : file.substr(0, dot);
}

// Longer stems are matched by prefix alone: no file system has such names.
constexpr std::size_t kLongestStemWithEntities = 0xFFFF;

Name nameOf(std::string_view path) {
    Name name;
    name.stem = foldedAscii(stemOf(path));
    if (name.stem.size() > kLongestStemWithEntities) {
        return name;
    }
    std::size_t start = 0;
    for (bool first = true; start <= name.stem.size(); first = false) {
        const std::size_t end = std::min(name.stem.find('_', start), name.stem.size());
        Entity entity;
        const bool isEntity = entityOf(name.stem, start, end, entity);
        if (first && !isEntity) {
            return name; // the entities of a name that is not BIDS-style are never compared
        }
        name.bids = true;
        if (isEntity) {
            name.entities.push_back(entity);
        }
        start = end + 1;
    }
    const auto order = [&name](const Entity &a, const Entity &b) {
        return std::make_pair(name.keyOf(a), name.valueOf(a)) <
               std::make_pair(name.keyOf(b), name.valueOf(b));
    };
    const auto same = [&name](const Entity &a, const Entity &b) {
        return name.keyOf(a) == name.keyOf(b) && name.valueOf(a) == name.valueOf(b);
    };
    std::sort(name.entities.begin(), name.entities.end(), order);
    name.entities.erase(std::unique(name.entities.begin(), name.entities.end(), same),
                        name.entities.end());
    return name;
}

// A labelled folder: a subject's or a session's, by its kind and label.
struct FolderLabel {
    std::string kind;
    std::string label;
    bool operator==(const FolderLabel &other) const {
        return kind == other.kind && label == other.label;
    }
};

// The label of one folder's name, if it has one: "key-value" of letters and
// digits is of kind key; a name ending in digits is of the kind before them.
bool labelOf(std::string_view name, FolderLabel &folder) {
    const std::string folded = foldedAscii(name);
    std::string_view kind;
    std::string_view label;
    const std::size_t dash = folded.find('-');
    const std::string_view text(folded);
    if (dash != std::string::npos && allOf(text.substr(0, dash), isLetterOrDigit) &&
        allOf(text.substr(dash + 1), isLetterOrDigit)) {
        kind = text.substr(0, dash);
        label = text.substr(dash + 1);
    } else {
        std::size_t digits = text.size();
        while (digits > 0 && isDigit(text[digits - 1])) {
            --digits;
        }
        if (digits == text.size()) {
            return false; // prt, vtc, protocols: of no kind
        }
        label = text.substr(digits);
        kind = text.substr(0, digits);
        while (!kind.empty() &&
               std::string_view("-_. ").find(kind.back()) != std::string_view::npos) {
            kind.remove_suffix(1);
        }
    }
    if (allOf(label, isDigit)) {
        label.remove_prefix(std::min(label.find_first_not_of('0'), label.size() - 1));
    }
    folder.kind = std::string(kind);
    folder.label = std::string(label);
    return true;
}

// The labelled folders of a folder path ("S01/ses2/vtc/").
template <typename Visit> void forEachLabel(std::string_view folder, Visit visit) {
    for (std::size_t start = 0; start < folder.size();) {
        const std::size_t end = folder.find('/', start);
        FolderLabel label;
        if (labelOf(folder.substr(start, end - start), label)) {
            visit(std::move(label), end + 1);
        }
        start = end + 1;
    }
}

// The index key of a set of the name's entities, sorted.
std::string entityKey(const Name &name, const std::vector<const Entity *> &entities) {
    std::string key = "e";
    key.reserve(64);
    for (const Entity *entity : entities) {
        key += name.keyOf(*entity);
        key += '-';
        key += name.valueOf(*entity);
        key += '_';
    }
    return key;
}

std::string prefixKey(std::string_view stem) {
    std::string key = "p";
    key += stem;
    return key;
}

// An entity set larger than this is matched on its first entities only, so
// that the subsets tried stay few.
constexpr std::size_t kMostEntitiesTried = 12;

// Whose the PRT files of one folder are: the folder's labelled folders of a
// kind that VTC paths hold too, and the folder up to the last of them.
struct Owners {
    std::vector<FolderLabel> labels;
    std::string_view owner;
};

struct Prt {
    Name name;
    std::string_view folder;
    std::string_view scope;
    std::size_t owners = 0; // into the index's table: the PRT files of a folder share theirs
};

// The labelled folders of the last VTC file's folder: the VTC files of a
// folder come one after another.
class VtcFolderLabels {
public:
    const std::vector<FolderLabel> &of(std::string_view folder);

private:
    std::string_view folder_;
    std::vector<FolderLabel> labels_;
    bool known_ = false;
};

// How well a PRT file fits a VTC file: nearness, then entities before
// prefix, then specificity, then a name equal to the VTC's in every way
// (sub-01_task-a_bold.prt against sub-01_task-a.prt for sub-01_task-a_bold.vtc).
// Larger is better.
using Fit = std::tuple<std::size_t, int, std::size_t, bool>;
// The same, by the name alone first: entities before prefix, specificity,
// then nearness.
using Specificity = std::tuple<int, std::size_t, std::size_t>;

class ProtocolIndex {
public:
    // anyVtcByPrefix: some VTC name is not BIDS-style.
    ProtocolIndex(const std::vector<std::string> &vtcs, bool anyVtcByPrefix,
                  const std::vector<std::string> &prts);
    Pairing pair(const std::string &vtc, const Name &name, VtcFolderLabels &folderLabels) const;
    // Whether prt may serve any VTC file of the study, being nobody's.
    bool servesWholeStudy(std::size_t prt) const {
        return prts_[prt].scope.empty() && owners_[prts_[prt].owners].labels.empty();
    }

private:
    // A PRT file under one of its keys, in its scope. The entries are one
    // sorted table, by key, then scope, then PRT file: a look-up is a binary
    // search, and building it allocates next to nothing per PRT file.
    struct Entry {
        std::string_view key; // into keyText_
        std::string_view scope;
        std::size_t prt;
        bool operator<(const Entry &other) const {
            return std::tie(key, scope, prt) < std::tie(other.key, other.scope, other.prt);
        }
    };
    using Entries = std::vector<Entry>::const_iterator;

    // Adds an entry whose key is only measured until keyText_ is whole.
    void add(const std::string &key, std::size_t prt);
    void takeKeyViews();
    // The entries under key.
    std::pair<Entries, Entries> entriesOf(std::string_view key) const;
    bool isUsedEntityKey(std::string_view key) const {
        return std::find(usedEntityKeys_.begin(), usedEntityKeys_.end(), key) !=
               usedEntityKeys_.end();
    }
    // The keys under which a PRT file may fit the VTC of this name.
    std::vector<std::string> keysFor(const Name &vtc) const;
    // Adds the entity keys of the VTC name's entities under each key set in
    // use; false when the name needs every subset tried.
    bool keysFromSets(const Name &vtc, std::vector<std::string> &keys) const;
    template <typename Visit>
    void forEachCandidate(const Name &vtc, std::string_view folder, bool inScope,
                          Visit visitFit) const;

    std::vector<Prt> prts_;
    std::vector<Owners> owners_;
    std::unordered_set<std::string> vtcKinds_; // the kinds of the VTC paths' labelled folders
    std::string keyText_;                      // every key of entries_, one after another
    std::vector<std::size_t> keyLengths_;      // while the index is built
    std::vector<Entry> entries_;
    std::vector<std::string> usedEntityKeys_; // the entity keys PRT names hold: a handful
    // The sets of entity keys that PRT names hold ({run, sub, task}, say):
    // few, so that a VTC name is looked up under each that it holds, rather
    // than under every subset of its entities.
    std::set<std::vector<std::string>> usedKeySets_;
    bool anyPrefixRule_ = false; // some PRT file is not BIDS-style
};

ProtocolIndex::ProtocolIndex(const std::vector<std::string> &vtcs, bool anyVtcByPrefix,
                             const std::vector<std::string> &prts) {
    // Every folder that holds VTC files at any depth.
    std::unordered_set<std::string_view> holdsVtcs{std::string_view()};
    std::string_view previous;
    for (const std::string &vtc : vtcs) {
        const std::string_view own = folderOf(vtc);
        if (own == previous) {
            continue; // the files of a folder come one after another
        }
        previous = own;
        for (std::string_view folder = own; !folder.empty(); folder = parentOf(folder)) {
            if (!holdsVtcs.insert(folder).second) {
                break; // its parents are in already
            }
        }
        forEachLabel(own, [this](FolderLabel label, std::size_t) {
            vtcKinds_.insert(std::move(label.kind));
        });
    }
    // A BIDS-style PRT name fits a BIDS-style VTC name by its entities alone:
    // its prefix is needed only when some VTC name is of another style.
    prts_.reserve(prts.size());
    entries_.reserve(2 * prts.size());
    std::vector<const Entity *> all;   // the entities of one PRT name
    std::vector<std::string> lastKeys; // the keys of the last PRT name with others
    for (std::size_t i = 0; i < prts.size(); ++i) {
        Prt prt{nameOf(prts[i]), folderOf(prts[i]), {}, 0};
        std::string_view scope = prt.folder;
        while (holdsVtcs.count(scope) == 0) {
            scope = parentOf(scope);
        }
        prt.scope = scope;
        // The PRT files of a folder come one after another.
        if (i == 0 || prt.folder != prts_.back().folder) {
            Owners owners;
            forEachLabel(prt.folder, [this, &prt, &owners](FolderLabel label, std::size_t end) {
                if (vtcKinds_.count(label.kind) != 0) {
                    owners.labels.push_back(std::move(label));
                    owners.owner = prt.folder.substr(0, end);
                }
            });
            owners_.push_back(std::move(owners));
        }
        prt.owners = owners_.size() - 1;
        prts_.push_back(std::move(prt));
        if (anyVtcByPrefix || !prts_[i].name.bids) {
            add(prefixKey(prts_[i].name.stem), i);
        }
        const Name &name = prts_[i].name;
        if (name.bids) {
            all.clear();
            for (const Entity &entity : name.entities) {
                all.push_back(&entity);
            }
            add(entityKey(name, all), i);
            // Most PRT names of a study hold the same keys as the one before.
            const bool sameKeys =
                lastKeys.size() == name.entities.size() &&
                std::equal(lastKeys.begin(), lastKeys.end(), name.entities.begin(),
                           [&name](const std::string &key, const Entity &entity) {
                               return key == name.keyOf(entity);
                           });
            if (!sameKeys) {
                lastKeys.clear();
                for (const Entity &entity : name.entities) {
                    lastKeys.emplace_back(name.keyOf(entity));
                    if (!isUsedEntityKey(lastKeys.back())) {
                        usedEntityKeys_.push_back(lastKeys.back());
                    }
                }
                usedKeySets_.insert(lastKeys);
            }
        } else {
            anyPrefixRule_ = true;
        }
    }
    takeKeyViews();
    std::sort(entries_.begin(), entries_.end());
}

void ProtocolIndex::add(const std::string &key, std::size_t prt) {
    keyText_ += key;
    keyLengths_.push_back(key.size());
    entries_.push_back({{}, prts_[prt].scope, prt});
}

void ProtocolIndex::takeKeyViews() {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].key = std::string_view(keyText_).substr(offset, keyLengths_[i]);
        offset += keyLengths_[i];
    }
    keyLengths_ = {};
}

std::pair<ProtocolIndex::Entries, ProtocolIndex::Entries>
ProtocolIndex::entriesOf(std::string_view key) const {
    // A binary search for both ends: a lab's study holds thousands of run1.prt.
    const auto first = std::lower_bound(
        entries_.begin(), entries_.end(), key,
        [](const Entry &entry, std::string_view wanted) { return entry.key < wanted; });
    const auto last = std::upper_bound(
        first, entries_.end(), key,
        [](std::string_view wanted, const Entry &entry) { return wanted < entry.key; });
    return {first, last};
}

std::vector<std::string> ProtocolIndex::keysFor(const Name &vtc) const {
    std::vector<std::string> keys;
    // A BIDS-style PRT name fits a BIDS-style VTC name by its entities alone,
    // but a name of another style may still be its prefix.
    if (anyPrefixRule_ || !vtc.bids) {
        const std::string &stem = vtc.stem;
        for (std::size_t end = 1; end <= stem.size(); ++end) {
            if (end == stem.size() || stem[end] == '_' || stem[end] == '-' || stem[end] == '.') {
                keys.push_back(prefixKey(std::string_view(stem).substr(0, end)));
            }
        }
    }
    if (vtc.bids && keysFromSets(vtc, keys)) {
        return keys;
    }
    if (vtc.bids) {
        std::vector<const Entity *> usable;
        for (const Entity &entity : vtc.entities) {
            if (isUsedEntityKey(vtc.keyOf(entity)) && usable.size() < kMostEntitiesTried) {
                usable.push_back(&entity);
            }
        }
        const std::size_t subsets = std::size_t{1} << usable.size();
        std::vector<const Entity *> subset;
        for (std::size_t bits = 1; bits < subsets; ++bits) {
            subset.clear();
            for (std::size_t i = 0; i < usable.size(); ++i) {
                if ((bits >> i & 1U) != 0) {
                    subset.push_back(usable[i]);
                }
            }
            keys.push_back(entityKey(vtc, subset));
        }
    }
    return keys;
}

bool ProtocolIndex::keysFromSets(const Name &vtc, std::vector<std::string> &keys) const {
    constexpr std::size_t kMostKeySets = 64;
    for (std::size_t i = 1; i < vtc.entities.size(); ++i) {
        if (vtc.keyOf(vtc.entities[i]) == vtc.keyOf(vtc.entities[i - 1])) {
            return false; // a key of two values: every subset is tried instead
        }
    }
    if (usedKeySets_.size() > kMostKeySets) {
        return false;
    }
    std::vector<const Entity *> subset;
    for (const std::vector<std::string> &keySet : usedKeySets_) {
        subset.clear();
        auto entity = vtc.entities.begin();
        for (const std::string &key : keySet) { // both sorted by key
            while (entity != vtc.entities.end() && vtc.keyOf(*entity) < key) {
                ++entity;
            }
            if (entity == vtc.entities.end() || vtc.keyOf(*entity) != key) {
                break;
            }
            subset.push_back(&*entity);
        }
        if (subset.size() == keySet.size()) {
            keys.push_back(entityKey(vtc, subset));
        }
    }
    return true;
}

template <typename Visit>
void ProtocolIndex::forEachCandidate(const Name &vtc, std::string_view folder, bool inScope,
                                     Visit visitFit) const {
    for (const std::string &key : keysFor(vtc)) {
        const auto [first, last] = entriesOf(key);
        const bool byEntities = key[0] == 'e';
        const auto visit = [&](std::size_t prt) {
            if (byEntities || !(vtc.bids && prts_[prt].name.bids)) {
                visitFit(prt, byEntities);
            }
        };
        if (!inScope) {
            for (auto entry = first; entry != last; ++entry) {
                visit(entry->prt);
            }
            continue;
        }
        // The scopes that hold this VTC file: its folder and every one above.
        for (std::string_view scope = folder;; scope = parentOf(scope)) {
            auto candidate = std::lower_bound(
                first, last, scope,
                [](const Entry &entry, std::string_view wanted) { return entry.scope < wanted; });
            for (; candidate != last && candidate->scope == scope; ++candidate) {
                visit(candidate->prt);
            }
            if (scope.empty()) {
                break;
            }
        }
    }
}

// Whether the VTC file whose folder holds these labels may get the PRT files
// of these owners.
bool serves(const Owners &owners, const std::vector<FolderLabel> &vtcLabels) {
    return std::all_of(
        owners.labels.begin(), owners.labels.end(), [&vtcLabels](const FolderLabel &own) {
            return std::find(vtcLabels.begin(), vtcLabels.end(), own) != vtcLabels.end();
        });
}

const std::vector<FolderLabel> &VtcFolderLabels::of(std::string_view folder) {
    if (!known_ || folder != folder_) {
        labels_.clear();
        forEachLabel(folder, [this](FolderLabel label, std::size_t) {
            labels_.push_back(std::move(label));
        });
        folder_ = folder;
        known_ = true;
    }
    return labels_;
}

Pairing ProtocolIndex::pair(const std::string &vtc, const Name &name,
                            VtcFolderLabels &folderLabels) const {
    const std::string_view folder = folderOf(vtc);
    const std::vector<FolderLabel> &labels = folderLabels.of(folder);
    const auto fitOf = [&](std::size_t prt, bool byEntities) {
        return Fit{sharedLeadingFolders(prts_[prt].folder, folder), byEntities ? 1 : 0,
                   byEntities ? prts_[prt].name.entities.size() : prts_[prt].name.stem.size(),
                   prts_[prt].name.stem == name.stem};
    };
    Pairing pairing;
    Fit best{};
    Specificity mostSpecific{};
    std::size_t specific = 0;
    bool found = false;
    bool tie = false;
    bool another = false; // a PRT file in scope fits, but is another subject's or session's
    std::size_t anotherPrt = 0;
    forEachCandidate(name, folder, true, [&](std::size_t prt, bool byEntities) {
        if (!serves(owners_[prts_[prt].owners], labels)) {
            // Of PRT files that belong elsewhere, the first in order is named.
            anotherPrt = another ? std::min(anotherPrt, prt) : prt;
            another = true;
            return;
        }
        const Fit fit = fitOf(prt, byEntities);
        const Specificity bySpecificity{std::get<1>(fit), std::get<2>(fit), std::get<0>(fit)};
        if (!found || bySpecificity > mostSpecific) {
            mostSpecific = bySpecificity;
            specific = prt;
        }
        if (!found || fit > best) {
            found = true;
            tie = false;
            best = fit;
            pairing.prt = prt;
        } else if (fit == best && prt != pairing.prt) {
            tie = true;
            pairing.rival = prt;
        }
    });
    if (found) {
        if (std::make_pair(std::get<0>(mostSpecific), std::get<1>(mostSpecific)) >
            std::make_pair(std::get<1>(best), std::get<2>(best))) {
            pairing.outcome = Pairing::NearerLessSpecific;
            pairing.rival = specific;
        } else {
            pairing.outcome = tie ? Pairing::Tie : Pairing::Paired;
        }
        return pairing;
    }
    if (another) {
        pairing.outcome = Pairing::BelongsElsewhere;
        pairing.prt = anotherPrt;
        pairing.owner = owners_[prts_[anotherPrt].owners].owner;
        return pairing;
    }
    // What fits outside its scope is only named, as the one the VTC file cannot have.
    forEachCandidate(name, folder, false, [&](std::size_t prt, bool byEntities) {
        const Fit fit = fitOf(prt, byEntities);
        // Of PRT files that fit as well elsewhere, the first in order is named.
        if (!found || fit > best || (fit == best && prt < pairing.prt)) {
            found = true;
            best = fit;
            pairing.prt = prt;
        }
    });
    if (found) {
        pairing.outcome = Pairing::BelongsElsewhere;
        pairing.owner = prts_[pairing.prt].scope;
    }
    return pairing;
}

} // namespace

namespace {

// The runs that are siblings, as one key: the task of a BIDS-style name, else
// the whole name (run1_SCCAI in every subject's folder).
std::string siblingsKey(const Name &name) {
    for (const Entity &entity : name.entities) {
        if (name.keyOf(entity) == "task") {
            return "task-" + std::string(name.valueOf(entity));
        }
    }
    return name.stem;
}

// Leaves out the runs that would get only a PRT file serving the whole study
// where most of their siblings have one of their own: their own is missing.
// siblingKeys holds each paired run's key.
void leaveOutUnlikeSiblings(const ProtocolIndex &index, const std::vector<std::string> &siblingKeys,
                            std::vector<Pairing> &pairings) {
    struct Counts {
        std::size_t own = 0;
        std::size_t shared = 0;
    };
    std::unordered_map<std::string_view, Counts> counts;
    for (std::size_t i = 0; i < pairings.size(); ++i) {
        if (pairings[i].outcome == Pairing::Paired) {
            Counts &group = counts[siblingKeys[i]];
            ++(index.servesWholeStudy(pairings[i].prt) ? group.shared : group.own);
        }
    }
    for (std::size_t i = 0; i < pairings.size(); ++i) {
        if (pairings[i].outcome == Pairing::Paired && index.servesWholeStudy(pairings[i].prt)) {
            const Counts &group = counts[siblingKeys[i]];
            if (group.own > group.shared) {
                pairings[i].outcome = Pairing::UnlikeSiblings;
            }
        }
    }
}

// Whether the name is BIDS-style, as nameOf reads it, without reading the rest.
bool isBidsStyle(std::string_view path) {
    const std::string_view stem = stemOf(path);
    const std::string first = foldedAscii(stem.substr(0, stem.find('_')));
    Entity entity;
    return stem.size() <= kLongestStemWithEntities && entityOf(first, 0, first.size(), entity);
}

} // namespace

std::vector<Pairing> pairProtocols(const std::vector<std::string> &vtcs,
                                   const std::vector<std::string> &prts) {
    const bool anyVtcByPrefix = !std::all_of(vtcs.begin(), vtcs.end(), isBidsStyle);
    const ProtocolIndex index(vtcs, anyVtcByPrefix, prts);
    std::vector<Pairing> pairings;
    pairings.reserve(vtcs.size());
    // Each VTC name is read as it is paired: a study's names held at once
    // would be most of make's memory.
    std::vector<std::string> siblingKeys(vtcs.size());
    VtcFolderLabels folderLabels;
    for (std::size_t i = 0; i < vtcs.size(); ++i) {
        const Name name = nameOf(vtcs[i]);
        pairings.push_back(index.pair(vtcs[i], name, folderLabels));
        if (pairings.back().outcome == Pairing::Paired) {
            siblingKeys[i] = siblingsKey(name);
        }
    }
    leaveOutUnlikeSiblings(index, siblingKeys, pairings);
    return pairings;
}

std::string taskOf(const std::string &vtc) {
    const Name name = nameOf(vtc);
    const std::string key = siblingsKey(name);
    return name.bids && key.rfind("task-", 0) == 0 ? key.substr(5) : std::string();
}
