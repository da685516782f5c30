#include "prtvtc_list/protocol_pairing.h"

#include "prtvtc_list/ascii_case.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool allOf(std::string_view text, bool (*test)(char)) {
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

using Entity =
    std::pair<std::string, std::string>; // key, value; folded, numbers without leading zeros

bool entityOf(std::string_view piece, Entity &entity) {
    const std::size_t dash = piece.find('-');
    if (dash == std::string_view::npos) {
        return false;
    }
    const std::string_view key = piece.substr(0, dash);
    std::string_view value = piece.substr(dash + 1);
    if (!allOf(key, isLetterOrDigit) || !allOf(value, isLetterOrDigit)) {
        return false;
    }
    if (allOf(value, [](char c) { return c >= '0' && c <= '9'; })) {
        const std::size_t firstDigit = std::min(value.find_first_not_of('0'), value.size() - 1);
        value = value.substr(firstDigit); // run-01 is run-1
    }
    entity = {foldedAscii(key), foldedAscii(value)};
    return true;
}

// What of a file's name the rules compare.
struct Name {
    std::string stem; // folded, without the extension
    bool bids = false;
    std::vector<Entity> entities; // sorted, each once
};

Name nameOf(std::string_view path) {
    const std::string_view file = path.substr(folderOf(path).size());
    const std::size_t dot = file.rfind('.');
    Name name;
    name.stem = foldedAscii(dot == 0 || dot == std::string_view::npos ? file : file.substr(0, dot));
    std::size_t start = 0;
    for (bool first = true; start <= name.stem.size(); first = false) {
        const std::size_t end = std::min(name.stem.find('_', start), name.stem.size());
        Entity entity;
        const bool isEntity =
            entityOf(std::string_view(name.stem).substr(start, end - start), entity);
        if (first) {
            name.bids = isEntity;
        }
        if (isEntity) {
            name.entities.push_back(std::move(entity));
        }
        start = end + 1;
    }
    std::sort(name.entities.begin(), name.entities.end());
    name.entities.erase(std::unique(name.entities.begin(), name.entities.end()),
                        name.entities.end());
    return name;
}

// The index key of a set of entities, sorted.
std::string entityKey(const std::vector<const Entity *> &entities) {
    std::string key = "e";
    key.reserve(64);
    for (const Entity *entity : entities) {
        key += entity->first;
        key += '-';
        key += entity->second;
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

struct Prt {
    Name name;
    std::string_view folder;
    std::string_view scope;
};

// How well a PRT file fits a VTC file: nearness, then entities before
// prefix, then specificity. Larger is better.
using Fit = std::tuple<std::size_t, int, std::size_t>;

class ProtocolIndex {
public:
    // vtcNames are the names of vtcs, read once for both the index and the pairing.
    ProtocolIndex(const std::vector<std::string> &vtcs, const std::vector<Name> &vtcNames,
                  const std::vector<std::string> &prts);
    Pairing pair(const std::string &vtc, const Name &name) const;

private:
    // The PRT files under one key, by scope: sorted by scope once built.
    using ByScope = std::vector<std::pair<std::string_view, std::size_t>>;

    void add(std::string key, std::size_t prt);
    bool isUsedEntityKey(const std::string &key) const {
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
    std::unordered_map<std::string, ByScope> index_;
    std::vector<std::string> usedEntityKeys_; // the entity keys PRT names hold: a handful
    // The sets of entity keys that PRT names hold ({run, sub, task}, say):
    // few, so that a VTC name is looked up under each that it holds, rather
    // than under every subset of its entities.
    std::set<std::vector<std::string>> usedKeySets_;
    bool anyPrefixRule_ = false; // some PRT file is not BIDS-style
};

ProtocolIndex::ProtocolIndex(const std::vector<std::string> &vtcs,
                             const std::vector<Name> &vtcNames,
                             const std::vector<std::string> &prts) {
    // Every folder that holds VTC files at any depth.
    std::unordered_set<std::string_view> holdsVtcs{std::string_view()};
    for (const std::string &vtc : vtcs) {
        for (std::string_view folder = folderOf(vtc); !folder.empty(); folder = parentOf(folder)) {
            if (!holdsVtcs.insert(folder).second) {
                break; // its parents are in already
            }
        }
    }
    // A BIDS-style PRT name fits a BIDS-style VTC name by its entities alone:
    // its prefix is needed only when some VTC name is of another style.
    const bool anyVtcByPrefix =
        std::any_of(vtcNames.begin(), vtcNames.end(), [](const Name &name) { return !name.bids; });
    prts_.reserve(prts.size());
    index_.reserve(2 * prts.size());
    for (std::size_t i = 0; i < prts.size(); ++i) {
        Prt prt{nameOf(prts[i]), folderOf(prts[i]), {}};
        std::string_view scope = prt.folder;
        while (holdsVtcs.count(scope) == 0) {
            scope = parentOf(scope);
        }
        prt.scope = scope;
        prts_.push_back(std::move(prt));
        if (anyVtcByPrefix || !prts_[i].name.bids) {
            add(prefixKey(prts_[i].name.stem), i);
        }
        if (prts_[i].name.bids) {
            std::vector<const Entity *> all;
            std::vector<std::string> keys;
            for (const Entity &entity : prts_[i].name.entities) {
                all.push_back(&entity);
                if (!isUsedEntityKey(entity.first)) {
                    usedEntityKeys_.push_back(entity.first);
                }
                keys.push_back(entity.first);
            }
            add(entityKey(all), i);
            usedKeySets_.insert(std::move(keys));
        } else {
            anyPrefixRule_ = true;
        }
    }
    for (auto &[key, byScope] : index_) {
        std::sort(byScope.begin(), byScope.end());
    }
}

void ProtocolIndex::add(std::string key, std::size_t prt) {
    index_[std::move(key)].emplace_back(prts_[prt].scope, prt);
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
            if (isUsedEntityKey(entity.first) && usable.size() < kMostEntitiesTried) {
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
            keys.push_back(entityKey(subset));
        }
    }
    return keys;
}

bool ProtocolIndex::keysFromSets(const Name &vtc, std::vector<std::string> &keys) const {
    constexpr std::size_t kMostKeySets = 64;
    for (std::size_t i = 1; i < vtc.entities.size(); ++i) {
        if (vtc.entities[i].first == vtc.entities[i - 1].first) {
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
            while (entity != vtc.entities.end() && entity->first < key) {
                ++entity;
            }
            if (entity == vtc.entities.end() || entity->first != key) {
                break;
            }
            subset.push_back(&*entity);
        }
        if (subset.size() == keySet.size()) {
            keys.push_back(entityKey(subset));
        }
    }
    return true;
}

template <typename Visit>
void ProtocolIndex::forEachCandidate(const Name &vtc, std::string_view folder, bool inScope,
                                     Visit visitFit) const {
    for (const std::string &key : keysFor(vtc)) {
        const auto found = index_.find(key);
        if (found == index_.end()) {
            continue;
        }
        const bool byEntities = key[0] == 'e';
        const auto visit = [&](std::size_t prt) {
            if (byEntities || !(vtc.bids && prts_[prt].name.bids)) {
                visitFit(prt, byEntities);
            }
        };
        const ByScope &byScope = found->second;
        if (!inScope) {
            for (const auto &[scope, prt] : byScope) {
                visit(prt);
            }
            continue;
        }
        // The scopes that hold this VTC file: its folder and every one above.
        for (std::string_view scope = folder;; scope = parentOf(scope)) {
            auto candidate =
                std::lower_bound(byScope.begin(), byScope.end(), scope,
                                 [](const std::pair<std::string_view, std::size_t> &entry,
                                    std::string_view wanted) { return entry.first < wanted; });
            for (; candidate != byScope.end() && candidate->first == scope; ++candidate) {
                visit(candidate->second);
            }
            if (scope.empty()) {
                break;
            }
        }
    }
}

Pairing ProtocolIndex::pair(const std::string &vtc, const Name &name) const {
    const std::string_view folder = folderOf(vtc);
    Pairing pairing;
    Fit best{};
    bool found = false;
    for (const bool inScope : {true, false}) {
        forEachCandidate(name, folder, inScope, [&](std::size_t prt, bool byEntities) {
            const Fit fit{sharedLeadingFolders(prts_[prt].folder, folder), byEntities ? 1 : 0,
                          byEntities ? prts_[prt].name.entities.size()
                                     : prts_[prt].name.stem.size()};
            // Of PRT files that fit as well elsewhere, the first in order is named.
            if (!found || fit > best || (!inScope && fit == best && prt < pairing.prt)) {
                found = true;
                best = fit;
                pairing.prt = prt;
                pairing.outcome = inScope ? Pairing::Paired : Pairing::OutOfScope;
            } else if (fit == best && inScope && prt != pairing.prt) {
                pairing.outcome = Pairing::Tie;
                pairing.rival = prt;
            }
        });
        if (found) {
            break; // what fits in scope is never weighed against what fits outside it
        }
    }
    if (pairing.outcome == Pairing::OutOfScope) {
        pairing.scope = std::string(prts_[pairing.prt].scope);
    }
    return pairing;
}

} // namespace

std::vector<Pairing> pairProtocols(const std::vector<std::string> &vtcs,
                                   const std::vector<std::string> &prts) {
    std::vector<Name> names;
    names.reserve(vtcs.size());
    for (const std::string &vtc : vtcs) {
        names.push_back(nameOf(vtc));
    }
    const ProtocolIndex index(vtcs, names, prts);
    std::vector<Pairing> pairings;
    pairings.reserve(vtcs.size());
    for (std::size_t i = 0; i < vtcs.size(); ++i) {
        pairings.push_back(index.pair(vtcs[i], names[i]));
    }
    return pairings;
}
