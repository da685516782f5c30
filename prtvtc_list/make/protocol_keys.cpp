/*
 * Builds a table of keys in two steps, then answers look-ups from it. add gathers the keys' text,
 * numbers the scopes and appends entries; settle, called once after the last add, sorts them and
 * makes the slots and folder ranges. entriesOf finds one key's stretch, which belowFolder or
 * inScope narrows by scope number. The entries' keys are views into keyText_, so that text must
 * not change afterwards.
 */
#include "prtvtc_list/make/protocol_keys.h"

#include "study_names/path_parts.h"

#include <algorithm>
#include <functional>
#include <tuple>

void ProtocolKeys::add(const std::string &key, std::string_view scope, std::size_t prt) {
    keyText_ += key;
    keyLengths_.push_back(key.size());
    // A study's PRT files are many, its scopes few: most are found.
    auto found = scopes_.find(scope);
    if (found == scopes_.end()) {
        found = scopes_.emplace(scope, static_cast<std::uint32_t>(scopes_.size())).first;
    }
    const std::uint32_t numbered = found->second;
    // The key is left empty, as keyText_ may move while it grows and a view taken now would
    // dangle; settle fills in key and hash.
    entries_.push_back({{}, numbered, prt, 0});
}

void ProtocolKeys::settle() {
    // The keys' text is whole: each entry's view of its key can be taken.
    std::size_t offset = 0;
    // Must run before the sort, while entries_ and keyLengths_ share the order of adding: keys ab
    // and c lie as abc, and lengths 2 and 1 cut them apart again.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].key = std::string_view(keyText_).substr(offset, keyLengths_[i]);
        entries_[i].hash = std::hash<std::string_view>()(entries_[i].key);
        offset += keyLengths_[i];
    }
    keyLengths_ = {};
    const auto byNumbers = [](const Entry &a, const Entry &b) {
        return std::tie(a.hash, a.scope, a.prt) < std::tie(b.hash, b.scope, b.prt);
    };
    std::sort(entries_.begin(), entries_.end(), byNumbers);
    // Two keys of one hash, were there any, are put apart by their texts.
    for (auto run = entries_.begin(); run != entries_.end();) {
        auto end = run;
        bool oneKey = true;
        while (end != entries_.end() && end->hash == run->hash) {
            oneKey = oneKey && end->key == run->key;
            ++end;
        }
        // Sorted by scope within one hash, entries of two keys could interleave, but keyStarts_
        // needs each key's entries in one stretch.
        if (!oneKey) {
            std::sort(run, end, [](const Entry &a, const Entry &b) {
                return std::tie(a.key, a.scope, a.prt) < std::tie(b.key, b.scope, b.prt);
            });
        }
        run = end;
    }
    for (const auto &[scope, number] : scopes_) {
        // Each scope widens the range of every folder above it, up to the top: PRT/A/ as 0 and
        // PRT/B/ as 1 give PRT/ the range 0 to 1.
        for (std::string_view folder = scope;; folder = parentFolderOf(folder)) {
            const auto range = below_.emplace(folder, std::make_pair(number, number)).first;
            range->second.first = std::min(range->second.first, number);
            range->second.second = std::max(range->second.second, number);
            if (folder.empty()) {
                break;
            }
        }
    }
    // Where each key's entries begin, found by a hash of the key: a binary
    // search of a study's many keys for each key of each VTC name would grow
    // with the study.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i == 0 || entries_[i].key != entries_[i - 1].key) {
            keyStarts_.push_back(static_cast<std::uint32_t>(i));
        }
    }
    const std::size_t keys = keyStarts_.size();
    keyStarts_.push_back(static_cast<std::uint32_t>(entries_.size()));
    // A power of two, so that slots - 1 works as a mask; 3 keys get 8 slots. Some slot stays
    // empty, which ends every probe.
    std::size_t slots = 2;
    while (slots < 2 * keys) {
        slots *= 2; // at most half full: a look-up probes a slot or two
    }
    keySlots_.assign(slots, 0);
    for (std::size_t k = 0; k < keys; ++k) {
        std::size_t slot = entries_[keyStarts_[k]].hash & (slots - 1);
        while (keySlots_[slot] != 0) {
            slot = (slot + 1) & (slots - 1);
        }
        keySlots_[slot] = static_cast<std::uint32_t>(k + 1);
    }
}

std::pair<ProtocolKeys::Entries, ProtocolKeys::Entries>
ProtocolKeys::entriesOf(std::string_view key) const {
    // Not settled yet: the mask below would be taken from a size of 0.
    if (keySlots_.empty()) {
        return {entries_.end(), entries_.end()};
    }
    const std::size_t mask = keySlots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>()(key) & mask; keySlots_[slot] != 0;
         slot = (slot + 1) & mask) {
        const std::size_t k = keySlots_[slot] - 1;
        if (entries_[keyStarts_[k]].key == key) {
            return {entries_.begin() + static_cast<std::ptrdiff_t>(keyStarts_[k]),
                    entries_.begin() + static_cast<std::ptrdiff_t>(keyStarts_[k + 1])};
        }
    }
    return {entries_.end(), entries_.end()};
}

std::pair<ProtocolKeys::Entries, ProtocolKeys::Entries>
ProtocolKeys::belowFolder(std::pair<Entries, Entries> entries, std::string_view folder) const {
    const auto range = below_.find(folder);
    if (range == below_.end()) {
        return {entries.second, entries.second};
    }
    const auto [lowest, highest] = range->second;
    // The search needs one key's entries in order of scope, as entriesOf returns them. Both ends
    // count: the range 2 to 5 takes 2, 2, 5 out of 0, 2, 2, 5, 7.
    const auto first = std::lower_bound(
        entries.first, entries.second, lowest,
        [](const Entry &entry, std::uint32_t number) { return entry.scope < number; });
    const auto last = std::upper_bound(
        first, entries.second, highest,
        [](std::uint32_t number, const Entry &entry) { return number < entry.scope; });
    return {first, last};
}

std::pair<ProtocolKeys::Entries, ProtocolKeys::Entries>
ProtocolKeys::inScope(std::pair<Entries, Entries> entries, std::string_view scope) const {
    const auto numbered = scopes_.find(scope);
    if (numbered == scopes_.end()) {
        return {entries.second, entries.second};
    }
    const std::uint32_t wanted = numbered->second;
    const auto first = std::lower_bound(
        entries.first, entries.second, wanted,
        [](const Entry &entry, std::uint32_t number) { return entry.scope < number; });
    auto last = first;
    // Entries of one scope lie together, so the walk takes only as many steps as it finds entries.
    while (last != entries.second && last->scope == wanted) {
        ++last;
    }
    return {first, last};
}
