#pragma once

#include "list_format/listed_pairs.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Comments that a person wrote into a list for people ("# subject 1"). A
// list has none: the plugin reads their words as paths, and the pairs after
// a comment of an odd number of words are shifted by one path. A comment
// runs from a token that begins with '#' (not quoted, and naming no .prt or
// .vtc file) to the end of its line.

struct ListComment {
    int line;
    std::string text;       // its words as shown, UTF-8, shortened when long
    std::size_t firstToken; // counting the list's count as token 0
    std::size_t tokens;
};

class CommentWatcher final : public TokenWatcher {
public:
    void seen(std::string_view text, int line, bool quoted) override;

    const std::vector<ListComment> &comments() const { return comments_; }
    std::size_t tokensSeen() const { return tokens_; }
    std::size_t commentTokens() const { return commentTokens_; }

    // What a comment did to the pair with this number (from 1, asked in
    // increasing order once its paths are read): the comment whose words it
    // holds, or that shifts it; null when none.
    struct Touch {
        const ListComment *comment = nullptr;
        bool shifted = false; // else it holds the comment's words
    };
    Touch touching(int pair);

private:
    std::vector<ListComment> comments_;
    std::size_t tokens_ = 0;
    std::size_t commentTokens_ = 0;
    int commentLine_ = 0; // the line of the comment being read, 0 for none
    // For touching: the comments wholly before the pair asked last, and their words.
    std::size_t passed_ = 0;
    std::size_t passedTokens_ = 0;
};

// What check says of a comment, and of a pair it touched.
std::string commentReason(const ListComment &comment);
std::string touchedPairReason(const CommentWatcher::Touch &touch);
