/*
 * Checks how one VTC path is matched against a list of PRT paths: a PRT name must be a prefix that
 * ends at a boundary, then the nearer folder wins, then the longer name. Each table row goes
 * through matchProtocol once; its outcome is compared, and its path too if one was found. A
 * separate test covers the extension check, which needs no list.
 */
#include "prtvtc_list/protocol_matching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MatchCase {
    const char *description;
    const char *vtc;
    std::vector<const char *> prts;
    ProtocolMatch::Outcome outcome;
    const char *prt; // when Found
};

// GoogleTest prints a failed test's parameter with this operator; without it the output would be
// the raw bytes of the struct.
std::ostream &operator<<(std::ostream &out, const MatchCase &c) {
    return out << c.description;
}

class ProtocolMatching : public testing::TestWithParam<MatchCase> {};

TEST_P(ProtocolMatching, FindsTheVtcsOwnPrtFile) {
    const MatchCase &c = GetParam();
    std::vector<std::filesystem::path> prts(c.prts.begin(), c.prts.end());
    const ProtocolMatch match = matchProtocol(c.vtc, prts);
    EXPECT_EQ(match.outcome, c.outcome);
    // prt is null in the rows for Tie and None, and a string must not be compared with a null
    // pointer.
    if (c.outcome == ProtocolMatch::Found) {
        // generic_string gives forward slashes on Windows too, which is how the table writes its
        // paths.
        EXPECT_EQ(match.prt.generic_string(), c.prt);
    }
}

// Nearness goes before length: s1/vtc/run1_task.vtc takes s1/run1.prt, which shares its s1 folder,
// over other/run1_task.prt with the longer name. A tie is not final either: a/run1.prt and
// b/run1.prt tie for c/run1.vtc, but c/run1.prt, last in the list, still wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtocolMatching,
    testing::Values(
        MatchCase{"a name that goes on after an underscore",
                  "s1/vtc/run1_SCCAI_3DMCTS_THPGLMF2c.vtc",
                  {"s1/prt/run1.prt", "s1/prt/run10.prt"},
                  ProtocolMatch::Found,
                  "s1/prt/run1.prt"},
        MatchCase{"a prefix that does not end at a boundary",
                  "s1/vtc/run10_SCCAI.vtc",
                  {"s1/prt/run1.prt", "s1/prt/run10.prt"},
                  ProtocolMatch::Found,
                  "s1/prt/run10.prt"},
        MatchCase{"the same name", "run1.vtc", {"run1.prt"}, ProtocolMatch::Found, "run1.prt"},
        MatchCase{"a dash", "run1-b.vtc", {"run1.prt"}, ProtocolMatch::Found, "run1.prt"},
        MatchCase{"a dot", "run1.b.vtc", {"run1.prt"}, ProtocolMatch::Found, "run1.prt"},
        MatchCase{"letters of another case",
                  "s1/RUN1_x.VTC",
                  {"s1/Run1.PRT"},
                  ProtocolMatch::Found,
                  "s1/Run1.PRT"},
        MatchCase{"the nearest of two",
                  "s1/vtc/run1.vtc",
                  {"prt/run1.prt", "s1/run1.prt"},
                  ProtocolMatch::Found,
                  "s1/run1.prt"},
        MatchCase{"the nearest before the longest",
                  "s1/vtc/run1_task.vtc",
                  {"other/run1_task.prt", "s1/run1.prt"},
                  ProtocolMatch::Found,
                  "s1/run1.prt"},
        MatchCase{"the longest of equally near ones",
                  "s1/run1_task_x.vtc",
                  {"s1/run1.prt", "s1/run1_task.prt"},
                  ProtocolMatch::Found,
                  "s1/run1_task.prt"},
        MatchCase{"two as near and as long",
                  "c/run1.vtc",
                  {"a/run1.prt", "b/run1.prt"},
                  ProtocolMatch::Tie,
                  nullptr},
        MatchCase{"a tie beaten by a nearer one",
                  "c/run1.vtc",
                  {"a/run1.prt", "b/run1.prt", "c/run1.prt"},
                  ProtocolMatch::Found,
                  "c/run1.prt"},
        MatchCase{"no PRT file with a prefix of its name",
                  "run1.vtc",
                  {"run2.prt", "run.prt"},
                  ProtocolMatch::None,
                  nullptr},
        MatchCase{"no PRT file at all", "run1.vtc", {}, ProtocolMatch::None, nullptr}));

// What follows the last dot decides, so run1.vtc.bak does not count as a VTC file, and neither
// does a file named vtc without a dot.
TEST(ProtocolMatching, TellsExtensionsWithoutRegardToCase) {
    EXPECT_TRUE(hasExtension("a/run1.VTC", ".vtc"));
    EXPECT_TRUE(hasExtension("a/run1.vtc", ".vtc"));
    EXPECT_FALSE(hasExtension("a/run1.vtc.bak", ".vtc"));
    EXPECT_FALSE(hasExtension("a/vtc", ".vtc"));
}

} // namespace
