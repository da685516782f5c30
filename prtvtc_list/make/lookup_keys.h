#pragma once

#include "study_names/file_name.h"
#include "study_names/name_entities.h"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The keys under which make's key table (protocol_keys.h) holds a PRT file
// and under which a VTC name looks it up: a prefix of a lab's name, a set of
// a BIDS-style name's entities, or a lab name's words in any order. Each
// kind of key begins with a letter of its own, so that kinds never meet.

// A PRT name of more words is looked up by its start alone: the sets of a
// VTC name's words tried stay few.
constexpr std::size_t kMostWordsLookedUp = 4;
// Of a VTC name, only its first words make the sets tried.
constexpr std::size_t kMostVtcWordsTried = 10;
// An entity set larger than this is matched on its first entities only, so
// that the subsets tried stay few.
constexpr std::size_t kMostEntitiesTried = 12;

// A name's stem, or the start of one.
std::string prefixKey(std::string_view stem);
// A set of entities, sorted.
std::string entityKey(const std::vector<const Entity *> &entities);
// A lab's name by its words in any order (comparableWordsOf), for a name
// that holds them all but not at its start: P01/nback_run1.prt for
// P01_nback_run1_SCCAI.vtc.
std::string wordsKey(std::vector<std::string> words);

// The prefix keys of a name: each start of its stem that ends where one of
// its words does, as FileName reads them (run01_run is no start of
// run01_run-01: run-01 is one word).
void addPrefixKeysOf(const FileName &name, std::vector<std::string> &keys);

// Which sets of entity keys the study's PRT names hold ({run, sub, task},
// say): few, so that a VTC name is looked up under each that it holds, rather
// than under every subset of its entities.
class EntityKeySets {
public:
    // A PRT name's entities (entitiesOf).
    void add(const std::vector<Entity> &entities);
    // Adds the entity keys under which a PRT name may fit a VTC name of these
    // entities.
    void addKeysOf(const std::vector<Entity> &entities, std::vector<std::string> &keys) const;

private:
    bool isUsed(std::string_view key) const;
    // Adds the keys under each set in use; false when the entities need every
    // subset tried.
    bool addFromSets(const std::vector<Entity> &entities, std::vector<std::string> &keys) const;

    std::vector<std::string> usedKeys_; // the entity keys PRT names hold: a handful
    std::set<std::vector<std::string>> usedSets_;
    std::vector<std::string> lastKeys_; // of the last PRT name: most hold the same keys
};
