// make reads the pairs it is about to list back with the plugin's reader, a
// stretch of pairs at a time on threads: each pair's reason is its own,
// wherever a stretch ends.
#include "prtvtc_list/make/listable_pair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ListablePairs, EachPairReadBackAsTheWholeListWouldRead) {
    ListedPaths pairs;
    for (int i = 0; i < 9000; ++i) {
        pairs.emplace_back("sub-" + std::to_string(i) + "/faces.prt",
                           "sub-" + std::to_string(i) + "/run 1.vtc");
    }
    // Pairs the plugin would not link, at the ends of the stretches too.
    const std::string tooLong = std::string(300, 'v') + ".vtc";
    for (const std::size_t at :
         {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, std::size_t{8999}}) {
        pairs[at].second = tooLong;
    }
    pairs[5000].first = "a\"b.prt";
    // A name that is not ASCII in one stretch: the others read as they did.
    pairs[6000].second = "K\xC3\xB6ln/run1.vtc";
    std::vector<std::string> hostVtcs;
    const std::vector<std::string> reasons = whyNotListable(pairs, "prtvtcfilelist.txt", &hostVtcs);
    ASSERT_EQ(reasons.size(), pairs.size());
    ASSERT_EQ(hostVtcs.size(), pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i == 6000) {
            continue; // outside some code pages: what matters is its stretch's other pairs
        }
        if (i == 0 || i == 4095 || i == 4096 || i == 8999) {
            EXPECT_EQ(reasons[i], "a path is longer than 260 characters") << i;
            EXPECT_EQ(hostVtcs[i], "") << i;
        } else if (i == 5000) {
            EXPECT_EQ(reasons[i], "a path holds a quote or a control character");
        } else {
            EXPECT_EQ(reasons[i], "") << i;
            // The host's path of the VTC file, in the list's folder.
            EXPECT_NE(hostVtcs[i].find("sub-" + std::to_string(i) + "/run 1.vtc"),
                      std::string::npos)
                << i << ": " << hostVtcs[i];
        }
    }
}

} // namespace
