#include "prtvtc_list/natural_order.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/task_threads.h"

#include <algorithm>
#include <string_view>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text whose byte order is the natural order of path. The folder separator
// becomes the lowest byte, so that a folder's files come before those of a
// folder whose name goes on; letters are folded; a run of digits becomes '0',
// its length without leading zeros in two bytes, and its digits, so that it
// sorts by value and, as a digit does, among other characters.
void appendSortKey(const std::string &path, std::string &key) {
    for (std::size_t i = 0; i < path.size();) {
        if (!isDigit(path[i])) {
            key += path[i] == '/' ? '\0' : foldedLetter(path[i]);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < path.size() && isDigit(path[end])) {
            ++end;
        }
        while (i + 1 < end && path[i] == '0') {
            ++i; // 007 is 7; 0 stays 0
        }
        const std::size_t digits = std::min<std::size_t>(end - i, 0xFFFF);
        key += '0';
        key += static_cast<char>(digits >> 8U);
        key += static_cast<char>(digits & 0xFFU);
        key.append(path, i, end - i);
        i = end;
    }
}

std::string sortKey(const std::string &path) {
    std::string key;
    key.reserve(path.size() + 8);
    appendSortKey(path, key);
    return key;
}

} // namespace

bool naturallyBefore(const std::string &a, const std::string &b) {
    const std::string keyA = sortKey(a);
    const std::string keyB = sortKey(b);
    return keyA != keyB ? keyA < keyB : a < b;
}

std::vector<std::size_t> naturalOrderOf(const std::vector<std::string> &paths) {
    // A study's many keys are made on the threads, a block on each (a few
    // are made sooner than threads start), the keys of a block one after
    // another in one text: as many texts as blocks, not as paths.
    constexpr std::size_t kKeysABlock = 4096;
    struct Keyed {
        std::string_view key;
        std::size_t place = 0;
    };
    const Stretches blocks = stretchesOf(paths.size(), kKeysABlock);
    std::vector<std::string> keysOfBlock(blocks.size());
    std::vector<Keyed> keyed(paths.size());
    eachStretchOnThreads(blocks, [&](std::size_t block) {
        const std::size_t start = blocks.start(block);
        const std::size_t end = blocks.end(block);
        std::string &keys = keysOfBlock[block];
        std::size_t bytes = 0;
        for (std::size_t i = start; i < end; ++i) {
            bytes += paths[i].size() + 8;
        }
        keys.reserve(bytes);
        std::vector<std::size_t> ends;
        ends.reserve(end - start);
        for (std::size_t i = start; i < end; ++i) {
            appendSortKey(paths[i], keys);
            ends.push_back(keys.size());
        }
        // The text is whole now: its views stay.
        for (std::size_t i = start, from = 0; i < end; from = ends[i - start], ++i) {
            keyed[i] = {std::string_view(keys).substr(from, ends[i - start] - from), i};
        }
    });
    // Paths whose keys are equal differ in their bytes: those decide.
    std::sort(keyed.begin(), keyed.end(), [&paths](const Keyed &a, const Keyed &b) {
        return a.key != b.key ? a.key < b.key : paths[a.place] < paths[b.place];
    });
    std::vector<std::size_t> order;
    order.reserve(paths.size());
    for (const Keyed &entry : keyed) {
        order.push_back(entry.place);
    }
    return order;
}

void sortNaturally(std::vector<std::string> &paths) {
    const std::vector<std::size_t> order = naturalOrderOf(paths);
    std::vector<std::string> sorted;
    sorted.reserve(paths.size());
    for (const std::size_t i : order) {
        sorted.push_back(std::move(paths[i]));
    }
    paths = std::move(sorted);
}
