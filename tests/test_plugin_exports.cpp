// The plugin's plain exports: the texts the host shows, and the plugin they
// create.
#include "protocol_linker/plugin_exports.h"
#include "protocol_linker/protocol_linker.h"

#include "tests/fake_host/fake_host.h"

#include <gtest/gtest.h>

#include <memory>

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

} // namespace
