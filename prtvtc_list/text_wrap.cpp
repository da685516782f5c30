/*
 * Splits text at its line ends and fills each line with as many words as fit, measured in
 * characters, not bytes, so that accented letters do not break it early.
 */
#include "prtvtc_list/text_wrap.h"

namespace {

std::string wrappedLine(const std::string &line, std::size_t width) {
    const std::size_t indent = line.find_first_not_of(' ');
    // A line that fits keeps its inner runs of spaces; one that is broken has each reduced to one.
    if (indent == std::string::npos || columnsOf(line) <= width) {
        return line;
    }
    const std::string margin(indent, ' ');
    std::string wrapped;
    std::string current;
    for (std::size_t start = indent; start < line.size();) {
        std::size_t end = line.find(' ', start);
        end = end == std::string::npos ? line.size() : end;
        const std::string word = line.substr(start, end - start);
        start = line.find_first_not_of(' ', end);
        start = start == std::string::npos ? line.size() : start;
        if (word.empty()) {
            continue;
        }
        // At width 10, "  aaa bbb ccc" breaks before ccc: 9 columns, a space and 3 more make 13.
        if (!current.empty() && columnsOf(current) + 1 + columnsOf(word) > width) {
            wrapped += current + '\n';
            current.clear();
        }
        current += (current.empty() ? margin : std::string(" ")) + word;
    }
    return wrapped + current;
}

} // namespace

std::size_t columnsOf(const std::string &utf8) {
    std::size_t columns = 0;
    for (const char c : utf8) {
        // Every byte but a continuation byte starts a character.
        columns += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1U : 0U;
    }
    return columns;
}

std::string wrappedText(const std::string &text, std::size_t width) {
    std::string wrapped;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // After the last line end, end is npos and the length too large; substr stops at the
        // text's end.
        wrapped += wrappedLine(text.substr(start, end - start), width);
        if (end == std::string::npos) {
            return wrapped;
        }
        wrapped += '\n';
        start = end + 1;
    }
}
