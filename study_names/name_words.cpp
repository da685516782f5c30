#include "study_names/name_words.h"

#include <algorithm>
#include <array>

namespace {

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The keys of the entities that BIDS defines: a "word-word" of
// another key is no entity but two words of a lab's name.
constexpr std::array<std::string_view, 40> kBidsKeys = {
    "acq",   "atlas",  "ce",     "chunk", "cohort", "den",      "desc",      "dir",
    "echo",  "flip",   "from",   "hemi",  "inv",    "label",    "mod",       "mode",
    "model", "mt",     "nuc",    "part",  "proc",   "rec",      "recording", "res",
    "roi",   "run",    "sample", "seg",   "ses",    "space",    "split",     "stain",
    "sub",   "subset", "task",   "to",    "tracer", "tracksys", "trc",       "voi"};

bool isBidsKey(std::string_view key) {
    if (key.size() > 9) {
        return false;
    }
    char lower[9] = {};
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view folded(lower, key.size());
    return std::find(kBidsKeys.begin(), kBidsKeys.end(), folded) != kBidsKeys.end();
}

} // namespace

bool isBidsEntity(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == text.size()) {
        return false;
    }
    const std::string_view value = text.substr(dash + 1);
    return isBidsKey(text.substr(0, dash)) &&
           std::all_of(value.begin(), value.end(), isLetterOrDigit) &&
           std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(dash),
                       isLetterOrDigit);
}
