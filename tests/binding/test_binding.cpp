// Runs inside a program named VazidiredIZ.exe that exports every host
// function but withheldHostFunction().
#include "host_interface/host_binding.h"
#include "host_interface/host_function_table.h"
#include "protocol_linker/protocol_linker.h"
#include "tests/binding/binding_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

bool isWithheld(const char *name) {
    return std::strcmp(name, withheldHostFunction()) == 0;
}

class Binding : public testing::Test {
protected:
    // The call list is one static object for the whole program, so calls left by an earlier test
    // would break the exact comparisons below.
    void SetUp() override { hostCalls().clear(); }
};

TEST_F(Binding, BindsEveryExportedNameToItsOwnFunction) {
    ASSERT_TRUE(bindHostFunctions());

    ASSERT_NE(HostFunctionTable::zrGetVersionOfVazidiredIZ, nullptr);
// A withheld name must leave its pointer null. An uncalled function is a stub taking nothing, so
// its pointer is cast to the stub's own type and called; the stub records its name, which shows up
// two swapped pointers. ASSERT_NE ends the test before a null pointer could be called. Functions
// the run calls have other signatures, so they are checked for non-null only.
#define CHECK_POINTER(name, type, use)                                                             \
    if (isWithheld(#name)) {                                                                       \
        EXPECT_EQ(HostFunctionTable::name, nullptr) << #name;                                      \
    } else if (!ZR_IS_CALLED(use)) {                                                               \
        ASSERT_NE(HostFunctionTable::name, nullptr) << #name;                                      \
        reinterpret_cast<void(ZR_CDECL *)()>(HostFunctionTable::name)();                           \
        EXPECT_EQ(hostCalls().back(), #name);                                                      \
    } else {                                                                                       \
        EXPECT_NE(HostFunctionTable::name, nullptr) << #name;                                      \
    }
    ZR_HOST_FUNCTIONS(CHECK_POINTER)
#undef CHECK_POINTER
}

// Each program runs the suite that fits the name it withholds.
using HostWithoutGetScene = Binding;
using HostWithoutSave = Binding;
using HostWithoutProbe = Binding;

void ZR_CDECL earlierLogText(const char * /*text*/) {}

// A pointer set beforehand tells "left alone" from "cleared": a failed bind must do neither more
// nor less than return false. The plugin must then stop without calling a single host function,
// not even the message box.
TEST_F(HostWithoutProbe, IsNotTheHostAndLeavesThePointersAsTheyWere) {
    HostFunctionTable::zrLogText = earlierLogText;

    EXPECT_FALSE(bindHostFunctions());

    EXPECT_EQ(HostFunctionTable::zrLogText, earlierLogText);
    EXPECT_EQ(HostFunctionTable::zrGetVersionOfVazidiredIZ, nullptr);
    ProtocolLinker plugin;
    EXPECT_FALSE(plugin.execute());
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(HostWithoutGetScene, ExecuteBindsAndRuns) {
    ProtocolLinker plugin;

    // The test binds nothing itself. The zrGetCurrentVMR stub returns 0, so the run ends after its
    // message and closing log line, before any file dialog.
    EXPECT_FALSE(plugin.execute()); // this host has no VMR document open

    EXPECT_EQ(hostCalls(),
              (Calls{"zrShowLogTab", "zrLogText \nProtocol linker> Started...", "zrGetCurrentVMR",
                     "zrMessageBox This plugin requires that a VMR document is "
                     "available and selected in Stellomir ZR.",
                     "zrLogText Protocol linker> No VMR present, action cancelled."}));
}

TEST_F(HostWithoutSave, ExecuteNamesTheMissingFunctionAndStops) {
    ProtocolLinker plugin;

    EXPECT_FALSE(plugin.execute());

    // The message box is the sole call: the missing function is noticed before the log tab is
    // shown or the start line is logged.
    EXPECT_EQ(hostCalls(), Calls{"zrMessageBox This version of Stellomir ZR lacks the host "
                                 "function zrSaveVTCOfCurrentVMR that the Protocol to VTC linker "
                                 "needs."});
}

} // namespace
