// The flags of each conversion into the host's code page: Windows fails a
// conversion with flags it refuses for that code page, and Wine accepts them
// all, so no run under Wine shows the fault. A row per code page that Windows
// documents as taking other flags, and the ANSI code pages.
#include "host_interface/code_page_flags.h"

#include <gtest/gtest.h>

namespace {

struct FlagsCase {
    unsigned codePage;
    unsigned long flags;
    bool tellsUsedDefault;
};

class CodePageFlags : public testing::TestWithParam<FlagsCase> {};

TEST_P(CodePageFlags, AreThoseWindowsTakesForTheCodePage) {
    const WideToCodePageFlags flags = wideToCodePageFlags(GetParam().codePage);
    EXPECT_EQ(flags.flags, GetParam().flags);
    EXPECT_EQ(flags.tellsUsedDefault, GetParam().tellsUsedDefault);
}

constexpr unsigned long kNone = 0;

INSTANTIATE_TEST_SUITE_P(
    TakingNoFlags, CodePageFlags,
    testing::Values(
        FlagsCase{42, kNone, true}, FlagsCase{50220, kNone, true}, FlagsCase{50221, kNone, true},
        FlagsCase{50222, kNone, true}, FlagsCase{50225, kNone, true}, FlagsCase{50227, kNone, true},
        FlagsCase{50229, kNone, true}, FlagsCase{57002, kNone, true}, FlagsCase{57003, kNone, true},
        FlagsCase{57004, kNone, true}, FlagsCase{57005, kNone, true}, FlagsCase{57006, kNone, true},
        FlagsCase{57007, kNone, true}, FlagsCase{57008, kNone, true}, FlagsCase{57009, kNone, true},
        FlagsCase{57010, kNone, true}, FlagsCase{57011, kNone, true},
        // UTF-7 does not tell whether a default character was used.
        FlagsCase{65000, kNone, false}));

INSTANTIATE_TEST_SUITE_P(TakingOnlyInvalidChars, CodePageFlags,
                         testing::Values(FlagsCase{65001, kErrorInvalidChars, false},
                                         FlagsCase{54936, kErrorInvalidChars, true}));

INSTANTIATE_TEST_SUITE_P(
    AnsiCodePages, CodePageFlags,
    testing::Values(FlagsCase{874, kNoBestFitChars, true}, FlagsCase{932, kNoBestFitChars, true},
                    FlagsCase{936, kNoBestFitChars, true}, FlagsCase{949, kNoBestFitChars, true},
                    FlagsCase{950, kNoBestFitChars, true}, FlagsCase{1250, kNoBestFitChars, true},
                    FlagsCase{1251, kNoBestFitChars, true}, FlagsCase{1252, kNoBestFitChars, true},
                    FlagsCase{1253, kNoBestFitChars, true}, FlagsCase{1254, kNoBestFitChars, true},
                    FlagsCase{1255, kNoBestFitChars, true}, FlagsCase{1256, kNoBestFitChars, true},
                    FlagsCase{1257, kNoBestFitChars, true}, FlagsCase{1258, kNoBestFitChars, true},
                    // Either side of the ISCII code pages.
                    FlagsCase{57001, kNoBestFitChars, true},
                    FlagsCase{57012, kNoBestFitChars, true}));

} // namespace
