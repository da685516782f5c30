// A list the list tool writes is read back by the plugin's reader as written.
#include "host_interface/host_code_page.h"
#include "list_format/byte_source.h"
#include "list_format/list_writer.h"
#include "list_format/listed_pairs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the host gets of a UTF-8 path.
std::string inHostCodePage(const std::string &utf8) {
    HostPath path = {};
    // EXPECT and not ASSERT: gtest's ASSERT returns without a value, which a function returning a
    // string does not allow. The same holds for readBack.
    EXPECT_EQ(hostTextFromUtf8(utf8.data(), utf8.size(), path, sizeof path), HostText::Converted);
    return path;
}

ListedPaths readBack(const std::string &text) {
    MemoryByteSource source(text.data(), text.size());
    // The pairs come back as listed: relative paths are not joined to this folder, so they can be
    // compared with what was written.
    PairReader reader(source, "C:\\lists\\list.txt");
    int count = 0;
    EXPECT_EQ(reader.readCount(count), CountRead::Read);
    ListedPaths pairs;
    ListedPair pair;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(reader.next(pair), PairRead::Complete) << "pair " << i + 1;
        pairs.emplace_back(pair.prtPath, pair.vtcPath);
    }
    return pairs;
}

TEST(ListWriter, WritesWhatTheReaderReadsBack) {
    // These pairs cover a plain path, spaces, a letter outside ASCII and a tab.
    const ListedPaths written = {{"prt\\run1.prt", "vtc\\run1.vtc"},
                                 {"C:\\My Study\\run 2.prt", "C:\\My Study\\run 2.vtc"},
                                 {"K\xC3\xB6ln\\lauf3.prt", "K\xC3\xB6ln\\lauf 3.vtc"},
                                 {"prt\\run4.prt", "vtc\\run\t4.vtc"}};
    const std::string text = listText(written);

    // Six bytes are compared: three of the mark, the digit, CR and LF. The literal is split
    // because "\xBF4" would be read as a single escape.
    EXPECT_EQ(text.compare(0, 6,
                           "\xEF\xBB\xBF"
                           "4\r\n"),
              0);
    // Quotes are set path by path: the tab brings them to the VTC path while its PRT path stays
    // bare.
    EXPECT_NE(text.find("prt\\run4.prt \"vtc\\run\t4.vtc\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\"C:\\My Study\\run 2.prt\" \"C:\\My Study\\run 2.vtc\"\r\n"),
              std::string::npos);
    ListedPaths expected;
    for (const auto &[prt, vtc] : written) {
        // The reader hands out paths in the host's code page, so the UTF-8 originals must be
        // converted before they can equal them.
        expected.emplace_back(inHostCodePage(prt), inHostCodePage(vtc));
    }
    EXPECT_EQ(readBack(text), expected);
}

TEST(ListWriter, MarksOnlyListsThatAreNotAscii) {
    EXPECT_EQ(listText({{"a.prt", "a.vtc"}}), "1\r\na.prt a.vtc\r\n");
    // The mark comes of any byte that is not ASCII, in a PRT path as in a VTC path.
    EXPECT_EQ(listText({{"a.prt", "a.vtc"}, {"K\xC3\xB6ln.prt", "b.vtc"}}),
              "\xEF\xBB\xBF"
              "2\r\na.prt a.vtc\r\nK\xC3\xB6ln.prt b.vtc\r\n");
    EXPECT_EQ(listText({{"a.prt", "K\xC3\xB6ln.vtc"}}), "\xEF\xBB\xBF"
                                                        "1\r\na.prt K\xC3\xB6ln.vtc\r\n");
    EXPECT_EQ(
        listText({{"a.prt", "a.vtc"}, {"b.prt", "b\xC3\xBF"}}), // the list's last byte of text
        "\xEF\xBB\xBF"
        "2\r\na.prt a.vtc\r\nb.prt b\xC3\xBF\r\n");
    // An empty list still has its count line, and no mark.
    EXPECT_EQ(listText({}), "0\r\n");
}

// A study's list written piece by piece: the pieces, in order, are the
// list's bytes, the mark before the first where a path far down needs it.
TEST(ListWriter, WritesAListInPiecesThatMakeItsText) {
    ListedPaths pairs;
    for (int i = 0; i < 500; ++i) {
        pairs.emplace_back("sub-" + std::to_string(i) + "/a b.prt", "run" + std::to_string(i));
    }
    pairs.emplace_back("K\xC3\xB6ln.prt", "last.vtc");
    for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{100}, std::size_t{1} << 20}) {
        std::vector<std::string> pieces;
        EXPECT_TRUE(forEachPieceOfList(pairs, pieceBytes, [&pieces](std::string &piece) {
            pieces.push_back(piece);
            return true;
        }));
        std::string joined;
        for (const std::string &piece : pieces) {
            EXPECT_LE(piece.size(), pieceBytes + 40) << pieceBytes; // a line past the size at most
            joined += piece;
        }
        EXPECT_EQ(joined, listText(pairs)) << pieceBytes;
        EXPECT_EQ(joined.rfind("\xEF\xBB\xBF"
                               "501\r\n",
                               0),
                  0U)
            << pieceBytes;
    }
    // A piece that cannot be written stops the rest.
    int taken = 0;
    EXPECT_FALSE(forEachPieceOfList(pairs, 100, [&taken](std::string &) { return ++taken < 3; }));
    EXPECT_EQ(taken, 3);
}

TEST(ListWriter, RefusesPathsNoListCanHold) {
    // Tab is the one control character tried here that a path may hold; it only needs quotes.
    EXPECT_TRUE(canBeListed("C:\\My Study\\run\t1.vtc"));
    // A quote inside a path would end the quoted text early.
    EXPECT_FALSE(canBeListed("a\"b.vtc"));
    EXPECT_FALSE(canBeListed("a\nb.vtc"));
    // The length is given because a string built from the literal alone would stop at the zero
    // byte, leaving "a".
    EXPECT_FALSE(canBeListed(std::string("a\0b.vtc", 7)));
    EXPECT_FALSE(canBeListed("a\x7F"
                             "b.vtc"));
    EXPECT_FALSE(canBeListed("a\x1F"
                             "b.vtc"));
    // Space (0x20) and '~' (0x7E) are the allowed neighbours of the refused 0x1F and 0x7F.
    EXPECT_TRUE(canBeListed("a b~.vtc"));
}

} // namespace
