// Text wrapped to a console's width.
#include "prtvtc_list/text_wrap.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(ConsoleText, WrapsAtSpacesWithinTheWidth) {
    struct Row {
        const char *text;
        std::size_t width;
        const char *wrapped;
    };
    // A text as wide as the width stays whole, so 13 columns fit 13 but not 12. A wrapped line
    // repeats its indent, which counts: "  words here" is 12 columns, past 10.
    const Row rows[] = {
        {"one two three", 13, "one two three"},
        {"one two three", 12, "one two\nthree"},
        {"one two three", 7, "one two\nthree"},
        {"one two three", 6, "one\ntwo\nthree"},
        {"  indented words here", 10, "  indented\n  words\n  here"},
        {"a C:\\a-very-long-path b", 5, "a\nC:\\a-very-long-path\nb"},
        {"first line\nsecond line", 6, "first\nline\nsecond\nline"},
        {"K\u00f6ln K\u00f6ln", 9, "K\u00f6ln K\u00f6ln"}, // characters, not bytes
        {"K\u00f6ln K\u00f6ln", 8, "K\u00f6ln\nK\u00f6ln"},
        {"", 5, ""},
        {"ends\n", 5, "ends\n"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(wrappedText(row.text, row.width), row.wrapped) << row.text;
    }
    // Characters are counted, not bytes: 2 + 1 + 4 = 7, though the text takes 12 bytes.
    EXPECT_EQ(columnsOf("\u7814\u7a76/K\u00f6ln"), 7U);
}

} // namespace
