// Where the list reader takes its bytes many at a time, and where it takes
// them a block at a time: a character, a line end or a surrogate pair split
// between two blocks, a byte that decides the encoding after the first block,
// and the tails of the runs taken sixteen bytes at a time.
#include "host_interface/host_code_page.h"
#include "list_format/byte_source.h"
#include "list_format/list_encoding.h"
#include "list_format/list_reader.h"
#include "list_format/listed_pairs.h"
#include "list_format/read_buffer.h"
#include "list_format/utf16_source.h"
#include "tests/support/list_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBlock = kListReadBuffer;

// Hands out at most chunk bytes a read, as a pipe or a network share may.
class ChunkedByteSource final : public ByteSource {
public:
    ChunkedByteSource(std::string bytes, std::size_t chunk)
        : bytes_(std::move(bytes)), chunk_(chunk) {}

    SourceRead read(unsigned char *buffer, std::size_t capacity, std::size_t &count) override {
        count = std::min({capacity, chunk_, bytes_.size() - position_});
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return count > 0 ? SourceRead::Bytes : SourceRead::End;
    }
    bool rewind() override {
        position_ = 0;
        return true;
    }

private:
    std::string bytes_;
    std::size_t chunk_;
    std::size_t position_ = 0;
};

// A pair of a UTF-8 list as the host gets it: "PRT VTC", or the reason it is
// skipped in a code page that lacks a character.
std::string inHost(const std::string &prt, const std::string &vtc) {
    char prtPath[kMaxListedPathLength + 1];
    char vtcPath[kMaxListedPathLength + 1];
    if (hostTextFromUtf8(prt.data(), prt.size(), prtPath, sizeof prtPath) != HostText::Converted ||
        hostTextFromUtf8(vtc.data(), vtc.size(), vtcPath, sizeof vtcPath) != HostText::Converted) {
        return problemReason(PairProblem::OutsideCodePage);
    }
    return std::string(prtPath) + " " + vtcPath;
}

// Each pair of a list as "PRT VTC", or the reason it was skipped.
std::vector<std::string> pairsOf(ByteSource &source) {
    PairReader reader(source, "C:\\lists\\list.txt");
    int count = 0;
    EXPECT_EQ(reader.readCount(count), CountRead::Read);
    std::vector<std::string> pairs;
    ListedPair pair;
    for (int i = 0; i < count; ++i) {
        const PairRead read = reader.next(pair);
        if (read == PairRead::Complete) {
            pairs.push_back(std::string(pair.prtPath) + " " + pair.vtcPath);
        } else if (read == PairRead::Skipped) {
            pairs.emplace_back(problemReason(pair.pathProblem));
        } else {
            pairs.emplace_back("reading ended");
            break;
        }
    }
    return pairs;
}

std::vector<std::string> pairsOf(const std::string &list) {
    MemoryByteSource source(list.data(), list.size());
    return pairsOf(source);
}

// Spaces up to offset, so that what comes next starts there.
std::string paddedTo(std::string list, std::size_t offset) {
    list.resize(std::max(list.size(), offset), ' ');
    return list;
}

const std::string kMalformed = problemReason(PairProblem::Malformed);

struct BlockCase {
    const char *description;
    std::string list;
    std::vector<std::string> pairs;
};

std::ostream &operator<<(std::ostream &out, const BlockCase &c) {
    return out << c.description;
}

class ListAcrossBlocks : public testing::TestWithParam<BlockCase> {};

TEST_P(ListAcrossBlocks, ReadsEachPairAsTheWholeListDecides) {
    EXPECT_EQ(pairsOf(GetParam().list), GetParam().pairs);
}

const std::string kKoeln = "C:\\K\xC3\xB6ln\\a.vtc";

std::vector<BlockCase> blockCases() {
    const std::string start = "3\r\nC:\\a.prt " + kKoeln + "\r\n";
    const std::string first = inHost("C:\\a.prt", kKoeln);
    // What comes before the character that straddles two blocks.
    const std::string before = "C:\\b.prt C:\\";
    return {
        // The decision waits for the end of the list, which the first block
        // does not hold: read in the code page, byte for byte, both
        // the UTF-8 path before the bad byte and the path that holds it.
        {"a byte that is no UTF-8 after the first block",
         paddedTo(start, 2 * kBlock + 10) + "C:\\b.prt C:\\b.vtc C:\\c.prt C:\\K\xF6ln.vtc",
         {"C:\\a.prt " + kKoeln, "C:\\b.prt C:\\b.vtc", "C:\\c.prt C:\\K\xF6ln.vtc"}},
        {"a byte that is no UTF-8 in the first block",
         start + "C:\\b.prt C:\\b.vtc C:\\c.prt C:\\K\xF6ln.vtc",
         {"C:\\a.prt " + kKoeln, "C:\\b.prt C:\\b.vtc", "C:\\c.prt C:\\K\xF6ln.vtc"}},
        {"a sequence cut off by the end of a list longer than a block",
         paddedTo(start, kBlock + 10) + "C:\\b.prt C:\\b.vtc C:\\c.prt C:\\c\xC3",
         {"C:\\a.prt " + kKoeln, "C:\\b.prt C:\\b.vtc", "C:\\c.prt C:\\c\xC3"}},
        {"UTF-8 up to a Ctrl+Z after the first block, a bad byte after it",
         paddedTo(start, kBlock + 10) + "C:\\b.prt C:\\b.vtc C:\\c.prt C:\\c.vtc\x1A\xF6",
         {first, "C:\\b.prt C:\\b.vtc", "C:\\c.prt C:\\c.vtc"}},
        {"UTF-8 whose character straddles the first two blocks",
         paddedTo(start, kBlock - 1 - before.size()) + before + "\xC3\xB6.vtc C:\\c.prt C:\\c.vtc",
         {first, inHost("C:\\b.prt", "C:\\\xC3\xB6.vtc"), "C:\\c.prt C:\\c.vtc"}},
        {"UTF-8 whose four-byte character straddles the first two blocks",
         paddedTo(start, kBlock - 2 - before.size()) + before +
             "\xF0\x9F\x98\x80.vtc C:\\c.prt C:\\c.vtc",
         {first, inHost("C:\\b.prt", "C:\\\xF0\x9F\x98\x80.vtc"), "C:\\c.prt C:\\c.vtc"}},
        // Marked: UTF-8 whatever follows, each path judged alone once the
        // list has shown a byte that is no UTF-8.
        {"marked UTF-8 with a bad path after the first block, then a good one",
         paddedTo("\xEF\xBB\xBF" + start, kBlock + 10) + "C:\\b.prt C:\\b\xF6.vtc C:\\c.prt " +
             kKoeln,
         {first, kMalformed, inHost("C:\\c.prt", kKoeln)}},
        {"marked UTF-8 with a bad path right after a good one",
         "\xEF\xBB\xBF" + start + "C:\\b.prt C:\\b\xF6.vtc C:\\c.prt " + kKoeln,
         {first, kMalformed, inHost("C:\\c.prt", kKoeln)}},
        {"marked UTF-8 whose path ends in a sequence cut off by the end",
         "\xEF\xBB\xBF" + start + "C:\\b.prt C:\\b.vtc C:\\c.prt C:\\c\xC3",
         {first, "C:\\b.prt C:\\b.vtc", kMalformed}},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, ListAcrossBlocks, testing::ValuesIn(blockCases()));

TEST(ListAcrossBlocks, CountsACrLfSplitBetweenBlocksAsOneLineEnd) {
    const std::string list =
        paddedTo("2\r\na.prt a.vtc", kBlock - 1) + "\r\nb.prt b.vtc\r\n\r\nc.prt";
    MemoryByteSource source(list.data(), list.size());
    PairReader reader(source, "C:\\lists\\list.txt");
    int count = 0;
    ListedPair pair;
    ASSERT_EQ(reader.readCount(count), CountRead::Read);
    ASSERT_EQ(reader.next(pair), PairRead::Complete);
    EXPECT_EQ(pair.line, 2);
    ASSERT_EQ(reader.next(pair), PairRead::Complete);
    EXPECT_EQ(pair.line, 3);
    EXPECT_EQ(reader.readRest(false).firstLine, 5);
}

// A UTF-16 LE list with its mark, whose units after the first path start at
// an even offset.
std::string utf16List(const std::u16string &units) {
    return utf16Units(u"\uFEFF" + units, false);
}

TEST(ListAcrossBlocks, JoinsASurrogatePairSplitBetweenBlocks) {
    // The high surrogate is the last unit of the decoder's first block.
    std::u16string units = u"1\r\nC:\\a.prt ";
    units.resize(kBlock / 2 - 5, u' ');
    units += u"C:\\";
    units += u"\U0001F600.vtc";
    ASSERT_EQ(utf16List(units).substr(kBlock - 2, 2), "\x3D\xD8");
    EXPECT_EQ(pairsOf(utf16List(units)),
              std::vector<std::string>{inHost("C:\\a.prt", "C:\\\xF0\x9F\x98\x80.vtc")});
}

// Every kind of list, handed out a few bytes at a time, reads as it does
// whole: units, characters, marks and line ends split at every place.
TEST(ListAcrossBlocks, ReadsTheSameInShortReads) {
    const std::string text =
        "3\r\n\"C:\\Mein Ordner\\K\xC3\xB6ln 1.prt\" C:\\\xE7\xA0\x94\\a.vtc\r\n"
        "C:\\b.prt C:\\\xF0\x9F\x98\x80\\b.vtc\rC:\\c.prt c.vtc\n";
    for (const ListBytes encoding :
         {ListBytes::Utf8, ListBytes::Utf16LE, ListBytes::Utf16LEWithMark, ListBytes::Utf16BE,
          ListBytes::Utf16BEWithMark}) {
        const std::string list = encodeList(text, encoding, "\n");
        const std::vector<std::string> whole = pairsOf(list);
        ASSERT_EQ(whole.size(), 3U) << nameOf(encoding);
        for (const std::size_t chunk : {1U, 2U, 3U, 7U}) {
            ChunkedByteSource source(list, chunk);
            EXPECT_EQ(pairsOf(source), whole) << nameOf(encoding) << " in reads of " << chunk;
        }
    }
}

// The UTF-8 of a UTF-16 list, decoded through the product's source.
std::string decoded(const std::string &utf16, bool bigEndian) {
    MemoryByteSource bytes(utf16.data(), utf16.size());
    Utf16ToUtf8Source source(bytes, bigEndian);
    std::string utf8;
    unsigned char buffer[64];
    std::size_t count = 0;
    while (source.read(buffer, sizeof buffer, count) == SourceRead::Bytes) {
        utf8.append(reinterpret_cast<const char *>(buffer), count);
    }
    return utf8;
}

// A character that is not ASCII at every place of the sixteen units that the
// decoder takes at once, and of its tails: each unit has a byte that makes it
// no ASCII (the low one, the high one, both, a surrogate).
TEST(Utf16Decoding, FindsTheFirstUnitThatIsNoAsciiWherever) {
    const std::vector<std::pair<std::u16string, std::string>> characters = {
        {u"\u0080", "\xC2\x80"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u0100", "\xC4\x80"},
        {u"\u7814", "\xE7\xA0\x94"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string(1, u'\0'), std::string(1, '\0')},
    };
    for (const auto &[units, utf8] : characters) {
        for (std::size_t before = 0; before <= 40; ++before) {
            const std::u16string text =
                std::u16string(before, u'a') + units + u"bcdefghijklmnopqrs";
            const std::string expected = std::string(before, 'a') + utf8 + "bcdefghijklmnopqrs";
            for (const bool bigEndian : {false, true}) {
                EXPECT_EQ(decoded(utf16Units(text, bigEndian), bigEndian), expected)
                    << utf8 << " after " << before << (bigEndian ? " BE" : " LE");
            }
        }
    }
}

// Followed as one block, or split into two at every place.
struct ValidityRow {
    std::string middle;
    bool utf8;      // the list is UTF-8
    bool validText; // the text up to a Ctrl+Z is valid UTF-8
};

TEST(Utf8Validity, FollowsEveryByteWhereverItStands) {
    const std::vector<ValidityRow> rows = {
        {"\xC3\xB6", true, true},         {"\xE7\xA0\x94", true, true},
        {"\xF0\x9F\x98\x80", true, true}, {"\xF6", false, false},
        {"\xC3", false, false},           {"\xED\xA0\x80", false, false},
        {"\x1A\xF6", false, true}, // ASCII up to the Ctrl+Z: no multi-byte sequence
        {"\xC3\xB6\x1A\xF6", true, true}, {"\xC3\x1A", false, false},
        {"\x7F\x01", false, true},
    };
    for (const ValidityRow &row : rows) {
        for (std::size_t before = 0; before <= 40; ++before) {
            const std::string text = std::string(before, 'a') + row.middle + "bcdefghijklmnopq";
            const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
            for (std::size_t split = 0; split <= text.size(); ++split) {
                Utf8Validity validity;
                validity.follow(bytes, split);
                validity.follow(bytes + split, text.size() - split);
                validity.end();
                ASSERT_EQ(validity.isUtf8(), row.utf8)
                    << "after " << before << " split at " << split;
            }
            EXPECT_EQ(isValidUtf8(text.data(), std::min(text.find('\x1A'), text.size())),
                      row.validText)
                << "after " << before;
        }
    }
}

// A byte that ends or marks a token at every place of the sixteen bytes
// taken at once, and of their tails, quoted and not.
TEST(ListTokens, EndWhereverTheirEndingByteStands) {
    struct Row {
        const char *description;
        std::string opening;
        std::string byte;
        TokenStatus status;
        bool endsToken;
        bool isAscii;
        bool holdsNonUtf8Byte = false;
    };
    const std::vector<Row> rows = {
        {"a space", "", " ", TokenStatus::Read, true, true},
        {"a tab", "", "\t", TokenStatus::Read, true, true},
        {"a Ctrl+Z", "", "\x1A", TokenStatus::Read, true, true},
        {"a quote inside a word", "", "\"", TokenStatus::Read, false, true},
        {"a control character", "", "\x01", TokenStatus::InvalidCharacter, false, true},
        {"a delete", "", "\x7F", TokenStatus::InvalidCharacter, false, true},
        {"a byte that is not ASCII", "", "\xC3", TokenStatus::Read, false, false},
        {"a byte that no UTF-8 holds", "", "\xC1", TokenStatus::Read, false, false, true},
        // What follows the token's end is another token's, even where it
        // comes in the same bytes taken at once.
        {"a space before bytes that are not ASCII", "", " \xC3\xA9\xFF", TokenStatus::Read, true,
         true},
        {"a closing quote", "\"", "\"", TokenStatus::Read, true, true},
        {"a space inside quotes", "\"", " ", TokenStatus::Read, false, true},
        {"a tab inside quotes", "\"", "\t", TokenStatus::Read, false, true},
        {"a control character inside quotes", "\"", "\x01", TokenStatus::InvalidCharacter, false,
         true},
        {"a byte that is not ASCII inside quotes", "\"", "\xFF", TokenStatus::Read, false, false,
         true},
        {"a closing quote before bytes that are not ASCII", "\"", "\"\xF5", TokenStatus::Read, true,
         true},
    };
    for (const Row &row : rows) {
        // From 1: a byte that ends a token and starts the list is no token's.
        for (std::size_t before = 1; before <= 40; ++before) {
            const std::string word = std::string(before, 'a') + row.byte + "bcdefghijklmnopqrs";
            const std::string closing = row.opening.empty() || row.endsToken ? "" : "\"";
            const std::string list = row.opening + word + closing + " next";
            MemoryByteSource source(list.data(), list.size());
            ListReader reader(source);
            ListToken token;
            ASSERT_EQ(reader.next(token), row.status) << row.description << " after " << before;
            const std::string expected = row.endsToken ? std::string(before, 'a') : word;
            EXPECT_EQ(std::string(token.text, token.length), expected)
                << row.description << " after " << before;
            EXPECT_EQ(token.isAscii, row.isAscii) << row.description << " after " << before;
            EXPECT_EQ(token.holdsNonUtf8Byte, row.holdsNonUtf8Byte)
                << row.description << " after " << before;
        }
    }
}

} // namespace
