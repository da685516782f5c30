#include "prtvtc_list/natural_order.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/task_threads.h"

#include <algorithm>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text whose byte order is the natural order of path. The folder separator
// becomes the lowest byte, so that a folder's files come before those of a
// folder whose name goes on; letters are folded; a run of digits becomes '0',
// its length without leading zeros in two bytes, and its digits, so that it
// sorts by value and, as a digit does, among other characters.
std::string sortKey(const std::string &path) {
    std::string key;
    key.reserve(path.size() + 8);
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
    return key;
}

} // namespace

bool naturallyBefore(const std::string &a, const std::string &b) {
    const std::string keyA = sortKey(a);
    const std::string keyB = sortKey(b);
    return keyA != keyB ? keyA < keyB : a < b;
}

std::vector<std::size_t> naturalOrderOf(const std::vector<std::string> &paths) {
    // A study's many keys are made on the threads, a block on each; a few
    // are made sooner than threads start.
    constexpr std::size_t kKeysABlock = 4096;
    std::vector<std::pair<std::string, std::size_t>> keyed(paths.size());
    const auto keyBlock = [&](std::size_t block) {
        const std::size_t end = std::min(paths.size(), (block + 1) * kKeysABlock);
        for (std::size_t i = block * kKeysABlock; i < end; ++i) {
            keyed[i] = {sortKey(paths[i]), i};
        }
    };
    const std::size_t blocks = (paths.size() + kKeysABlock - 1) / kKeysABlock;
    if (blocks > 1) {
        eachOnThreads(blocks, keyBlock);
    } else {
        keyBlock(0);
    }
    // Paths whose keys are equal differ in their bytes: those decide.
    std::sort(keyed.begin(), keyed.end(), [&paths](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : paths[a.second] < paths[b.second];
    });
    std::vector<std::size_t> order;
    order.reserve(paths.size());
    for (const auto &entry : keyed) {
        order.push_back(entry.second);
    }
    return order;
}

void sortNaturally(std::vector<std::string> &paths) {
    // Each path beside its key, so that a comparison finds both together.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(paths.size());
    for (std::string &path : paths) {
        std::string key = sortKey(path);
        keyed.emplace_back(std::move(key), std::move(path));
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        paths[i] = std::move(keyed[i].second);
    }
}
