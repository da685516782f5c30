// The order in which the list tool lists paths: numbers as numbers.
#include "prtvtc_list/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(NaturalOrder, NumbersAsNumbersFolderByFolder) {
    std::vector<std::string> paths = {"sub-10/run1.vtc", "sub-2/run10.vtc", "sub-2/run2.vtc",
                                      "sub-2/Run1.vtc",  "sub-2/run01.vtc", "sub-2_old/run1.vtc",
                                      "sub-2/a/run3.vtc"};
    std::vector<std::string> sorted = paths;
    sortNaturally(sorted);
    std::sort(paths.begin(), paths.end(), naturallyBefore);
    EXPECT_EQ(sorted, paths);
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "sub-2/a/run3.vtc", "sub-2/Run1.vtc", "sub-2/run01.vtc", "sub-2/run2.vtc",
                         "sub-2/run10.vtc", "sub-2_old/run1.vtc", "sub-10/run1.vtc"}));
    EXPECT_FALSE(naturallyBefore("run1", "run1"));
    // A run of digits sorts where a digit would among other characters.
    EXPECT_TRUE(naturallyBefore("a!", "a1"));
    EXPECT_TRUE(naturallyBefore("a1", "a_"));
    EXPECT_TRUE(naturallyBefore("a9", "a10"));
    EXPECT_TRUE(naturallyBefore("a/b", "a!b"));
    EXPECT_TRUE(naturallyBefore("a007", "a8"));
    EXPECT_TRUE(naturallyBefore("a0", "a00")); // equal numbers, then byte by byte
    EXPECT_TRUE(naturallyBefore("run", "run1"));
    EXPECT_FALSE(naturallyBefore("run1", "run"));
}

// A study's many paths, whose keys are made on threads a block at a time:
// the places follow the order of the paths, across the blocks' ends.
TEST(NaturalOrder, PlacesOfManyPathsFollowTheirOrder) {
    std::vector<std::string> paths;
    for (int i = 0; i < 10000; ++i) {
        // Runs in descending order, in folders that run the other way.
        paths.push_back("sub-" + std::to_string(i % 97) + "/run" + std::to_string(10000 - i) +
                        ".vtc");
    }
    const std::vector<std::size_t> order = naturalOrderOf(paths);
    std::vector<std::string> placed;
    for (const std::size_t i : order) {
        placed.push_back(paths[i]);
    }
    std::vector<std::string> sorted = paths;
    std::sort(sorted.begin(), sorted.end(), naturallyBefore);
    EXPECT_EQ(placed, sorted);
}

} // namespace
