// The plugin's class outside the host, and its check that the host offers
// every function a run needs.
#include "host_interface/host_function_table.h"
#include "protocol_linker/protocol_linker.h"

#include "tests/fake_host/fake_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ProtocolLinker, ExecuteOutsideTheHostCallsNothing) {
    FakeHost host;
    // A list file is chosen, so the absence of calls does not come from having nothing to open.
    host.chosenListFile = "list.txt";
    ProtocolLinker plugin;

    EXPECT_FALSE(plugin.execute());

    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.log.empty());
}

TEST(RunFunctionCheck, NamesTheFirstMissingFunctionInTableOrder) {
    FakeHost host;
    EXPECT_TRUE(hostOffersRunFunctions());

    // Two entries are cleared, the one that stands later in the table first. The message names the
    // other, so the order of clearing plays no part.
    HostFunctionTable::zrSaveVTCOfCurrentVMR = nullptr;
    HostFunctionTable::zrGetOpenFileName = nullptr;
    EXPECT_FALSE(hostOffersRunFunctions());

    EXPECT_EQ(host.messages,
              std::vector<std::string>{"This version of Stellomir ZR lacks the host function "
                                       "zrGetOpenFileName that the Protocol to VTC linker needs."});
    // The check reads the pointers and calls nothing but the message box.
    EXPECT_EQ(host.calls, std::vector<std::string>{"zrMessageBox"});
}

TEST(RunFunctionCheck, StaysSilentWithoutAMessageBox) {
    FakeHost host;
    HostFunctionTable::zrMessageBox = nullptr;
    // The result is still false, so the caller learns of the gap without any text.
    EXPECT_FALSE(hostOffersRunFunctions());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.log.empty());
}

} // namespace
