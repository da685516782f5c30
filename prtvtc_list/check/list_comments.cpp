/*
 * Finds comments in the stream of tokens read from a list and tells which pairs they spoil. Tokens
 * arrive one by one through seen, which numbers them and collects the words of each comment;
 * touching then compares those numbers with the two tokens a pair occupies. The reason functions
 * turn the results into text.
 */
#include "prtvtc_list/check/list_comments.h"

#include "list_format/list_encoding.h"
#include "prtvtc_list/check/list_hints.h"

namespace {

// Enough of a comment to know it again.
constexpr std::size_t kMostShown = 40;

// A word as it can be shown: bytes of another code page become '?'.
std::string shownWord(std::string_view text) {
    if (isValidUtf8(text.data(), text.size())) {
        return std::string(text);
    }
    std::string shown;
    for (const char c : text) {
        shown += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    }
    return shown;
}

} // namespace

void CommentWatcher::seen(std::string_view text, int line, bool quoted) {
    const std::size_t token = tokens_++;
    if (line != commentLine_) {
        commentLine_ = 0;
    }
    // A name such as "#1.prt" opens no comment, since it may be a real path.
    const bool opens =
        !quoted && !text.empty() && text[0] == '#' && kindOf(std::string(text)) == PathKind::Other;
    if (commentLine_ == 0 && opens) {
        commentLine_ = line;
        comments_.push_back({line, {}, token, 0});
    }
    if (commentLine_ == 0) {
        return;
    }
    ListComment &comment = comments_.back();
    ++comment.tokens;
    ++commentTokens_;
    // Once cut, the text is 43 bytes with its dots, so later words are counted but no longer
    // added.
    if (comment.text.size() < kMostShown) {
        comment.text += (comment.text.empty() ? "" : " ") + shownWord(text);
        if (comment.text.size() >= kMostShown) {
            comment.text = comment.text.substr(0, kMostShown) + "...";
        }
    }
}

CommentWatcher::Touch CommentWatcher::touching(int pair) {
    // Token 0 is the count, so pair 3 holds tokens 5 and 6.
    const auto prt = static_cast<std::size_t>(pair) * 2 - 1;
    while (passed_ < comments_.size() &&
           comments_[passed_].firstToken + comments_[passed_].tokens <= prt) {
        passedTokens_ += comments_[passed_].tokens;
        ++passed_;
    }
    Touch touch;
    // A three-word comment at tokens 1 to 3 is held by pairs 1 and 2; pair 3 starts at 5, past it.
    if (passed_ < comments_.size() && comments_[passed_].firstToken <= prt + 1) {
        touch.comment = &comments_[passed_];
    } else if (passedTokens_ % 2 != 0) {
        // Two odd comments cancel out, so the sum decides. An odd sum means at least one comment
        // was passed, and the nearest is blamed.
        touch.comment = &comments_[passed_ - 1];
        touch.shifted = true;
    }
    return touch;
}

std::string commentReason(const ListComment &comment) {
    return "\"" + comment.text +
           "\" is a comment, but a list has none: the plugin reads its words as paths; delete "
           "the line";
}

std::string touchedPairReason(const CommentWatcher::Touch &touch) {
    const std::string line = std::to_string(touch.comment->line);
    return touch.shifted ? "shifted by one path by the comment on line " + line +
                               ": its paths are not a PRT and a VTC path of one pair"
                         : "holds words of the comment on line " + line + ", read as paths";
}
