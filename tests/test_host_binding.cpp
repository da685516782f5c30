// Binding the host's functions: what it does outside the host, and how it
// compares the host's version with the one it needs.
#include "host_interface/host_binding.h"
#include "host_interface/host_function_table.h"

#include "tests/fake_host/fake_host.h"

#include <gtest/gtest.h>

namespace {

TEST(HostBinding, FailsOutsideTheHostAndKeepsThePointers) {
    FakeHost host; // points the table at itself
    const auto logText = HostFunctionTable::zrLogText;

    EXPECT_FALSE(bindHostFunctions());

    EXPECT_EQ(HostFunctionTable::zrLogText, logText);
    EXPECT_EQ(HostFunctionTable::zrGetVersionOfVazidiredIZ, nullptr);
}

struct TripleCase {
    int a[3];
    int b[3];
    bool atLeast;
};

class TripleComparison : public testing::TestWithParam<TripleCase> {};

TEST_P(TripleComparison, IsLexicographic) {
    const TripleCase &c = GetParam();
    EXPECT_EQ(isTripleAtLeast(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]), c.atLeast);
}

INSTANTIATE_TEST_SUITE_P(Cases, TripleComparison,
                         testing::Values(TripleCase{{2, 5, 0}, {2, 4, 9}, true},
                                         TripleCase{{2, 5, 0}, {2, 5, 1}, false},
                                         TripleCase{{2, 5, 1}, {2, 5, 1}, true},
                                         TripleCase{{3, 0, 0}, {2, 9, 9}, true},
                                         TripleCase{{1, 9, 9}, {2, 0, 0}, false},
                                         TripleCase{{-1, 0, 0}, {0, 0, 0}, false}));

} // namespace
