// Where each pair of a list begins, and what follows its last counted pair:
// what the list tool points the user to.
#include "list_format/byte_source.h"
#include "list_format/listed_pairs.h"
#include "tests/support/list_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Read {
    std::vector<int> lines; // of the pairs read whole
    // Single tokens, not pairs: two whole pairs beyond the count make 4.
    int restTokens;
    // Line of the first token beyond the count, 0 if there is none.
    int restLine;
};

// The calls follow the order of the list: the count, then that many pairs, then the rest, which
// goes on from where the last counted pair ended.
Read readAll(const std::string &list) {
    MemoryByteSource source(list.data(), list.size());
    PairReader reader(source, "C:\\lists\\list.txt");
    int count = 0;
    EXPECT_EQ(reader.readCount(count), CountRead::Read) << list;
    Read read{{}, 0, 0};
    ListedPair pair;
    for (int i = 0; i < count; ++i) {
        const PairRead status = reader.next(pair);
        // A skipped pair still has its line recorded. On other outcomes the rest is not read, and
        // restTokens and restLine stay 0.
        if (status != PairRead::Complete && status != PairRead::Skipped) {
            return read;
        }
        read.lines.push_back(pair.line);
    }
    const PairReader::Rest rest = reader.readRest(false);
    EXPECT_FALSE(rest.failed);
    read.restTokens = rest.tokens;
    read.restLine = rest.firstLine;
    return read;
}

TEST(PairLines, CountEveryKindOfLineEnd) {
    struct Row {
        const char *description;
        std::string list;
        std::vector<int> lines;
        int restTokens;
        int restLine;
    };
    const std::vector<Row> rows = {
        {"LF", "2\na.prt a.vtc\nb.prt b.vtc\n", {2, 3}, 0, 0},
        {"CR LF", "2\r\na.prt a.vtc\r\nb.prt b.vtc\r\n", {2, 3}, 0, 0},
        {"lone CR", "2\ra.prt a.vtc\rb.prt b.vtc\r", {2, 3}, 0, 0},
        {"a CR, a token, then an LF", "2\ra.prt\na.vtc b.prt b.vtc", {2, 3}, 0, 0},
        {"LF CR is two line ends", "1\n\ra.prt a.vtc", {3}, 0, 0},
        {"blank lines and a pair over two lines",
         "2\r\n\r\na.prt\r\na.vtc\r\n\r\nb.prt b.vtc",
         {3, 6},
         0,
         0},
        {"pairs on one line", "2 a.prt a.vtc b.prt b.vtc", {1, 1}, 0, 0},
        {"a quoted path with spaces", "2\n\"a b.prt\" \"a b.vtc\"\nb.prt b.vtc", {2, 3}, 0, 0},
        {"a UTF-8 mark",
         "\xEF\xBB\xBF"
         "1\r\nK\xC3\xB6ln.prt K\xC3\xB6ln.vtc\r\n",
         {2},
         0,
         0},
        {"two pairs beyond the count",
         "1\r\na.prt a.vtc\r\nb.prt b.vtc\r\nc.prt c.vtc\r\n",
         {2},
         4,
         3},
        {"a stray word beyond the count", "1\na.prt a.vtc\n\n  stray", {2}, 1, 4},
        {"words beyond a count of 0", "0\na.prt a.vtc", {}, 2, 2},
        {"nothing after a Ctrl+Z",
         "1\na.prt a.vtc\n\x1A"
         "b.prt b.vtc",
         {2},
         0,
         0},
        {"an open quote ends the rest", "1\na.prt a.vtc\n\"b.prt\nc.prt c.vtc", {2}, 1, 3},
    };
    for (const Row &row : rows) {
        const Read read = readAll(row.list);
        EXPECT_EQ(read.lines, row.lines) << row.description;
        EXPECT_EQ(read.restTokens, row.restTokens) << row.description;
        EXPECT_EQ(read.restLine, row.restLine) << row.description;
    }
}

TEST(PairLines, CountLinesInUtf16AsInUtf8) {
    const std::u16string text = u"2\r\na.prt a.vtc\r\n\r\nb.prt b.vtc\r\nc.prt";
    std::string bytes = "\xFF\xFE";
    // Low byte first, as the mark FF FE announces: the letter a, 0x0061, becomes 61 00.
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFFU);
        bytes += static_cast<char>(unit >> 8U);
    }
    const Read read = readAll(bytes);
    EXPECT_EQ(read.lines, (std::vector<int>{2, 4}));
    EXPECT_EQ(read.restTokens, 1);
    EXPECT_EQ(read.restLine, 5);
}

// Drives the reader directly, since readAll expects the rest not to fail.
TEST(PairLines, ARestThatCannotBeReadSaysSo) {
    const std::string list = "1\na.prt a.vtc\nb.prt b.vtc\n";
    // The offset is 14 + 6 + 2 = 22, two bytes into b.vtc: b.prt before it is whole and makes the
    // 1 token expected below, while the path cut short is not counted.
    FailingByteSource source(list, list.find("b.vtc") + 2);
    PairReader reader(source, "C:\\lists\\list.txt");
    int count = 0;
    ListedPair pair;
    ASSERT_EQ(reader.readCount(count), CountRead::Read);
    ASSERT_EQ(reader.next(pair), PairRead::Complete);
    const PairReader::Rest rest = reader.readRest(false);
    EXPECT_TRUE(rest.failed);
    EXPECT_EQ(rest.tokens, 1);
    EXPECT_EQ(rest.firstLine, 3);
}

} // namespace
