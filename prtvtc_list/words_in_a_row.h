#pragma once

#include <string>
#include <vector>

// Names as a sentence gives them: "a", "a and b", "a, b and c"; last goes
// between the last two.
inline std::string wordsInARow(const std::vector<std::string> &words, const char *last = " and ") {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == words.size() ? last : ", ") + words[i];
    }
    return text;
}
