// A list whose reading fails part-way, as a network share that drops does:
// the failure is reported as what it is, and nothing is saved from a pair
// that was not read whole.
#include "list_format/byte_source.h"
#include "tests/support/linking_run_fixture.h"
#include "tests/support/list_bytes.h"

#include <string>

namespace {

constexpr char kCannotRead[] = "Not able to read the PRT-VTC file list.";

struct FaultCase {
    const char *description;
    std::string list;
    std::size_t failAt;
    Lines log;
    std::vector<std::string> saved;
};

std::ostream &operator<<(std::ostream &out, const FaultCase &c) {
    return out << c.description << " (fails at byte " << c.failAt << ")";
}

class ReadFaults : public LinkingRun, public testing::WithParamInterface<FaultCase> {};

TEST_P(ReadFaults, AreReportedAndSaveNothingHalfRead) {
    const FaultCase &c = GetParam();
    host.chosenListFile = "C:\\lists\\prtvtcfilelist.txt";
    FailingByteSource list(c.list, c.failAt);

    EXPECT_TRUE(runProtocolLinkingFrom(list));

    EXPECT_EQ(host.log, runLog(c.log));
    std::vector<std::string> saved;
    for (const FakeHost::SavedVtc &vtc : host.saved) {
        saved.push_back(vtc.path);
    }
    EXPECT_EQ(saved, c.saved);
}

// Offsets: the mark 0-2, "2" 3, CR LF 4-5, C:\a.prt 6-13, the quoted path
// 15-31 (its text 16-30), CR LF 32-33, C:\b.prt 34-41, C:\b.vtc 43-50, CR LF 51-52.
const std::string kMarked = "\xEF\xBB\xBF"
                            "2\r\nC:\\a.prt \"C:\\my vtc\\a.vtc\"\r\nC:\\b.prt C:\\b.vtc\r\n";
const Lines kNoCount = {kCannotRead};
const std::string kFirstVtc = "C:\\my vtc\\a.vtc";

Lines failedAfter(int pairs) {
    return joined(
        {pairs == 1 ? linked(kFirstVtc, "a.prt") : Lines{},
         {"Reading the PRT-VTC file list failed after " + std::to_string(pairs) + " of 2 pairs."},
         account(pairs, 2)});
}

Lines countAnd(const Lines &rest) {
    return joined({{"Number of PRT-VTC pairs: 2"}, rest});
}

INSTANTIATE_TEST_SUITE_P(
    MarkedList, ReadFaults,
    testing::Values(
        FaultCase{"at the first byte", kMarked, 0, kNoCount, {}},
        FaultCase{"just after the mark", kMarked, 3, kNoCount, {}},
        FaultCase{"inside the count, which might go on", kMarked, 4, kNoCount, {}},
        FaultCase{"inside the first PRT path", kMarked, 10, countAnd(failedAfter(0)), {}},
        FaultCase{"inside a quoted path", kMarked, 20, countAnd(failedAfter(0)), {}},
        FaultCase{"before a closing quote", kMarked, 31, countAnd(failedAfter(0)), {}},
        FaultCase{"between pairs", kMarked, 34, countAnd(failedAfter(1)), {kFirstVtc}},
        FaultCase{"inside the last VTC path", kMarked, 47, countAnd(failedAfter(1)), {kFirstVtc}},
        FaultCase{"just after the last path, which might go on",
                  kMarked,
                  51,
                  countAnd(failedAfter(1)),
                  {kFirstVtc}},
        // A failure while looking past the last pair logs nothing more.
        FaultCase{"after the last pair",
                  kMarked,
                  53,
                  countAnd(joined({linked(kFirstVtc, "a.prt"),
                                   linked("C:\\b.vtc", "b.prt"),
                                   account(2, 2),
                                   {kSucceeded}})),
                  {kFirstVtc, "C:\\b.vtc"}}));

// An 8-bit list without a mark is read ahead to its end, to decide its
// encoding, when the first path that is not ASCII comes: a failure anywhere
// in what the reader has not reached then ends the reading there.
const std::string kUnmarked = "2\r\nC:\\a.prt C:\\a.vtc\r\nC:\\b.prt C:\\b.vtc\r\n";
const std::string kUnmarkedUtf8 = "2\r\nC:\\a.prt C:\\a.vtc\r\nC:\\K\xC3\xB6ln.prt C:\\b.vtc\r\n";
const Lines kFirstLinked = linked("C:\\a.vtc", "a.prt");

INSTANTIATE_TEST_SUITE_P(
    UnmarkedList, ReadFaults,
    testing::Values(
        FaultCase{"inside the count", kUnmarked, 1, kNoCount, {}},
        FaultCase{"inside the first VTC path",
                  kUnmarked,
                  12,
                  countAnd({"Reading the PRT-VTC file list failed after 0 of 2 pairs.",
                            "Linked 0 of 2 pairs."}),
                  {}},
        FaultCase{"after the last pair of an ASCII list",
                  kUnmarked,
                  kUnmarked.size(),
                  countAnd(joined(
                      {kFirstLinked, linked("C:\\b.vtc", "b.prt"), account(2, 2), {kSucceeded}})),
                  {"C:\\a.vtc", "C:\\b.vtc"}},
        FaultCase{"at the end, met while deciding the encoding",
                  kUnmarkedUtf8,
                  kUnmarkedUtf8.size(),
                  countAnd(joined({kFirstLinked,
                                   {"Reading the PRT-VTC file list failed after 1 of 2 pairs."},
                                   account(1, 2)})),
                  {"C:\\a.vtc"}}));

const std::string kUtf16 =
    encodeList("2\nC:\\a.prt C:\\a.vtc\nC:\\b.prt C:\\b.vtc\n", ListBytes::Utf16LEWithMark, "\r\n");

INSTANTIATE_TEST_SUITE_P(
    Utf16List, ReadFaults,
    testing::Values(FaultCase{"inside the count's code unit", kUtf16, 3, kNoCount, {}},
                    FaultCase{"between the bytes of a code unit in a path",
                              kUtf16,
                              15,
                              {"Number of PRT-VTC pairs: 2",
                               "Reading the PRT-VTC file list failed after 0 of 2 pairs.",
                               "Linked 0 of 2 pairs."},
                              {}},
                    FaultCase{"inside the second pair",
                              kUtf16,
                              50,
                              joined({{"Number of PRT-VTC pairs: 2"},
                                      linked("C:\\a.vtc", "a.prt"),
                                      {"Reading the PRT-VTC file list failed after 1 of 2 pairs."},
                                      account(1, 2)}),
                              {"C:\\a.vtc"}}));

TEST_F(LinkingRun, ReportsAListPathThatNamesAFolder) {
    host.chosenListFile = folder.path().string();

    EXPECT_TRUE(runProtocolLinking());

#if defined(_WIN32)
    // The Windows C run-time does not open a folder as a file.
    EXPECT_EQ(host.log, runLog({"Not able to open the PRT-VTC file list.",
                                *host.chosenListFile + ": Permission denied"}));
#else
    // POSIX opens it, and the first read fails.
    EXPECT_EQ(host.log, runLog({kCannotRead}));
#endif
    EXPECT_TRUE(host.saved.empty());
}

} // namespace
