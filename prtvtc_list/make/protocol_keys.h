#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The study's PRT files under the keys that a VTC name is looked up by (a
// prefix of a lab's name, a set of a BIDS-style name's entities), each in
// its scope: the folder whose VTC files it may serve. One table sorted by
// key, then scope, then PRT file, whose keys are found by a hash: a look-up
// costs the same however large the study, and building the table allocates
// next to nothing for each PRT file. The table is sorted by numbers alone
// (each key's hash, each scope's number), so that a study's thousands of PRT
// files under one key are not told apart by their texts.
class ProtocolKeys {
public:
    struct Entry {
        std::string_view key; // into the table's own text
        std::uint32_t scope;  // scopes numbered as they came
        std::size_t prt;
        std::size_t hash; // of key
    };
    using Entries = std::vector<Entry>::const_iterator;

    void reserve(std::size_t entries) { entries_.reserve(entries); }
    // Adds prt under key; scope must outlive the table.
    void add(const std::string &key, std::string_view scope, std::size_t prt);
    // Once every entry is in: before it, nothing is found.
    void settle();

    // The entries under key, sorted by scope, then PRT file.
    std::pair<Entries, Entries> entriesOf(std::string_view key) const;
    // Those of them in this scope.
    std::pair<Entries, Entries> inScope(std::pair<Entries, Entries> entries,
                                        std::string_view scope) const;
    // Those of them whose scope is folder or lies below it (folder with '/',
    // "" for the top), and maybe a few others: the scopes are numbered in the
    // PRT files' order, where a folder's files come one after another, so
    // that the scopes below a folder make one stretch of numbers.
    std::pair<Entries, Entries> belowFolder(std::pair<Entries, Entries> entries,
                                            std::string_view folder) const;

private:
    std::string keyText_;                 // every key of entries_, one after another
    std::vector<std::size_t> keyLengths_; // until settled: the views are taken then
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> keyStarts_; // of each key's entries, then entries_.size()
    std::vector<std::uint32_t> keySlots_;  // 1 + an index of keyStarts_, or 0 for none
    std::unordered_map<std::string_view, std::uint32_t> scopes_; // each scope's number
    // The first and last numbers of the scopes at and below each folder that holds one.
    std::unordered_map<std::string_view, std::pair<std::uint32_t, std::uint32_t>> below_;
};
