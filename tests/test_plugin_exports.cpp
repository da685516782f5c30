#include "host_interface/host_binding.h"
#include "host_interface/host_function_table.h"
#include "protocol_linker/plugin_exports.h"
#include "protocol_linker/protocol_linker.h"

#include "tests/fake_host/fake_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(PluginExports, IdentifyThePlugin) {
    EXPECT_STREQ(getPluginName(), "Protocol to VTC linker");
    EXPECT_STREQ(getPluginDescription(),
                 "~~~ protocol to vtc linker ~~~<BR>Run first the createFileList_PRT_VTC.qs "
                 "script<BR>to obtain the prtvtcfilelist.txt that contains the prt-vtc "
                 "pairs.<BR>Have fun!");
    EXPECT_STREQ(getAuthor(), "<i>Protocol to VTC linker contributors</i>");
    ASSERT_NE(getHelpFile(), nullptr);
    EXPECT_STREQ(getHelpFile(), "");
    // Static texts: the host may hold on to them.
    EXPECT_EQ(getPluginName(), getPluginName());
}

TEST(PluginExports, CreatePluginMakesAnAvailableProtocolLinker) {
    const std::unique_ptr<ProtocolLinker> plugin(static_cast<ProtocolLinker *>(createPlugin()));
    ASSERT_NE(plugin, nullptr);
    FakeHost noVmr;
    noVmr.vmrAvailable = false;
    EXPECT_TRUE(plugin->isAvailable());
    EXPECT_TRUE(noVmr.calls.empty());
}

TEST(ProtocolLinker, ExecuteOutsideTheHostCallsNothing) {
    FakeHost host;
    host.chosenListFile = "list.txt";
    ProtocolLinker plugin;

    EXPECT_FALSE(plugin.execute());

    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.log.empty());
}

TEST(HostBinding, FailsOutsideTheHostAndKeepsThePointers) {
    FakeHost host; // points the table at itself
    const auto logText = HostFunctionTable::zrLogText;

    EXPECT_FALSE(bindHostFunctions());

    EXPECT_EQ(HostFunctionTable::zrLogText, logText);
    EXPECT_EQ(HostFunctionTable::zrGetVersionOfVazidiredIZ, nullptr);
}

TEST(RunFunctionCheck, NamesTheFirstMissingFunctionInTableOrder) {
    FakeHost host;
    EXPECT_TRUE(hostOffersRunFunctions());

    HostFunctionTable::zrSaveVTCOfCurrentVMR = nullptr;
    HostFunctionTable::zrGetOpenFileName = nullptr;
    EXPECT_FALSE(hostOffersRunFunctions());

    EXPECT_EQ(host.messages,
              std::vector<std::string>{"This version of Stellomir ZR lacks the host function "
                                       "zrGetOpenFileName that the Protocol to VTC linker needs."});
    EXPECT_EQ(host.calls, std::vector<std::string>{"zrMessageBox"});
}

TEST(RunFunctionCheck, StaysSilentWithoutAMessageBox) {
    FakeHost host;
    HostFunctionTable::zrMessageBox = nullptr;
    EXPECT_FALSE(hostOffersRunFunctions());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.log.empty());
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
