/*
 * Turns names into strings that are equal when a PRT name may fit a VTC name, so that a table
 * lookup replaces comparing names in pairs. EntityKeySets works in two passes: add gathers the key
 * sets of the PRT names, then addKeysOf makes a VTC name's keys from them. A set added later is
 * missing from the keys already made, so the PRT names go first.
 */
#include "prtvtc_list/make/lookup_keys.h"

#include <algorithm>

std::string prefixKey(std::string_view stem) {
    std::string key = "p";
    key += stem;
    return key;
}

// The order of the entities is part of the key: run 1 and task rest give "erun-1_task-rest_", and
// the other order would give a key that does not match it.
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

std::string wordsKey(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    std::string key = "w";
    for (const std::string &word : words) {
        // The separator keeps "ab", "c" apart from "a", "bc".
        key += word;
        key += '\x1f';
    }
    return key;
}

void addPrefixKeysOf(const FileName &name, std::vector<std::string> &keys) {
    const std::string_view stem = name.stem();
    for (const NamePiece &piece : name.pieces()) {
        // Cuts where the piece ends: one that starts at 4 and is 5 long gives the stem's first 9
        // characters.
        keys.push_back(
            prefixKey(stem.substr(0, std::size_t{piece.text.start} + piece.text.length)));
    }
    if (name.pieces().empty()) {
        keys.push_back(prefixKey(stem));
    }
}

bool EntityKeySets::isUsed(std::string_view key) const {
    return std::find(usedKeys_.begin(), usedKeys_.end(), key) != usedKeys_.end();
}

void EntityKeySets::add(const std::vector<Entity> &entities) {
    const bool sameKeys = lastKeys_.size() == entities.size() &&
                          std::equal(lastKeys_.begin(), lastKeys_.end(), entities.begin(),
                                     [](const std::string &key, const Entity &entity) {
                                         return key == entity.first;
                                     });
    if (sameKeys) {
        return;
    }
    lastKeys_.clear();
    for (const Entity &entity : entities) {
        lastKeys_.emplace_back(entity.first);
        if (!isUsed(lastKeys_.back())) {
            usedKeys_.push_back(lastKeys_.back());
        }
    }
    usedSets_.insert(lastKeys_);
}

void EntityKeySets::addKeysOf(const std::vector<Entity> &entities,
                              std::vector<std::string> &keys) const {
    // addFromSets gives up before it adds anything, so no key is added twice here.
    if (addFromSets(entities, keys)) {
        return;
    }
    std::vector<const Entity *> usable;
    for (const Entity &entity : entities) {
        if (isUsed(entity.first) && usable.size() < kMostEntitiesTried) {
            usable.push_back(&entity);
        }
    }
    // At most 12 entities are usable, so at most 4095 subsets are tried. Counting from 1 passes
    // over the empty one; bits 5 (binary 101) takes the first and third.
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

bool EntityKeySets::addFromSets(const std::vector<Entity> &entities,
                                std::vector<std::string> &keys) const {
    constexpr std::size_t kMostKeySets = 64;
    for (std::size_t i = 1; i < entities.size(); ++i) {
        if (entities[i].first == entities[i - 1].first) {
            return false; // a key of two values: every subset is tried instead
        }
    }
    if (usedSets_.size() > kMostKeySets) {
        return false;
    }
    std::vector<const Entity *> subset;
    for (const std::vector<std::string> &keySet : usedSets_) {
        subset.clear();
        auto entity = entities.begin();
        for (const std::string &key : keySet) { // both sorted by key
            while (entity != entities.end() && entity->first < key) {
                ++entity;
            }
            // A key that is not found ends the walk with subset shorter than keySet, and the size
            // check below then drops it. Entities run, sub, task held against {run, task} pass
            // over sub and give a key; against {run, ses} they stop at sub and give none.
            if (entity == entities.end() || entity->first != key) {
                break;
            }
            subset.push_back(&*entity);
        }
        if (subset.size() == keySet.size()) {
            keys.push_back(entityKey(subset));
        }
    }
    // True even when no set fitted, so that the caller does not go on to the subsets.
    return true;
}
