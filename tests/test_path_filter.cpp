// The patterns of --include and --exclude, and the two together.
#include "prtvtc_list/path_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(PathPatterns, MatchWithinAndAcrossFolders) {
    struct Row {
        const char *pattern;
        const char *path;
        bool matches;
    };
    const Row rows[] = {
        {"*_THPGLMF2c.vtc", "sub-01/func/run1_THPGLMF2c.vtc", true}, // no '/': the name alone
        {"*_THPGLMF2c.vtc", "sub-01/func/run1_THPGLMF2c_x.vtc", false},
        {"*_thpglmf2C.VTC", "run1_THPGLMF2c.vtc", true},
        {"old/**", "old/sub-01/run1.vtc", true},
        {"old/**", "sub-01/old/run1.vtc", false},
        {"**/old/**", "sub-01/old/run1.vtc", true},
        {"**/run1.vtc", "run1.vtc", true}, // "**/" is no folder too
        {"**/run1.vtc", "a/b/run1.vtc", true},
        {"sub-*/run?.vtc", "sub-01/run1.vtc", true},
        {"sub-*/run?.vtc", "sub-01/run10.vtc", false},
        {"sub-*/run?.vtc", "sub-01/x/run1.vtc", false},    // '*' stays within a folder
        {"sub-0?/*", "sub-0/a.vtc", false},                // '?' is one character,
        {"sub-01?run1/*.vtc", "sub-01/run1/a.vtc", false}, // never '/'
        {"sub-01?run1/*.vtc", "sub-01_run1/a.vtc", true},
        {"s*/*.vtc", "s/a.vtc", true},
        {"a/*", "a/", true},
        {"a/*", "a", false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(matchesPattern(row.pattern, row.path), row.matches)
            << row.pattern << " on " << row.path;
    }
}

TEST(PathPatterns, IncludeAndExcludeTogether) {
    PathFilter filter;
    // With both lists empty a path is taken: an empty include list sets no condition.
    EXPECT_TRUE(filter.takes("anything.vtc"));
    filter.exclude = {"old/**"};
    EXPECT_TRUE(filter.takes("new/run1.vtc"));
    EXPECT_FALSE(filter.takes("old/run1.vtc"));
    // Now a path must also fit at least one include pattern: run1_c.vtc fits the second,
    // run1_a.vtc neither.
    filter.include = {"*_b.vtc", "*_c.vtc"};
    EXPECT_TRUE(filter.takes("new/run1_c.vtc"));
    EXPECT_FALSE(filter.takes("new/run1_a.vtc"));
    EXPECT_FALSE(filter.takes("old/run1_b.vtc"));
}

} // namespace
