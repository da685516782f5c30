/*
 * Checks that LoadedModule finds modules already in the process, looks up their symbols, and never
 * brings a module in. Each platform supplies three module names and an isLoaded that asks the
 * system directly, so the tests do not rely on the class to judge itself.
 */
#include "host_interface/loaded_module.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <link.h>

#include <cstring>
#endif

namespace {

// This test program, named as Windows would match it: in other letter case.
#if defined(_WIN32)
constexpr char kThisProgram[] = "UNIT_TESTS.EXE";
constexpr char kRuntime[] = "MSVCRT.dll";
constexpr char kUnloadedLibrary[] = "winmm.dll";

bool isLoaded(const char *name) {
    return GetModuleHandleA(name) != nullptr;
}
#else
constexpr char kThisProgram[] = "UNIT_TESTS";
constexpr char kRuntime[] = "libc.so.6";
constexpr char kUnloadedLibrary[] = "libz.so.1";

bool isLoaded(const char *name) {
    // The loader reports libraries with their full paths, hence the search for a part of the name.
    // A nonzero return from the callback ends the walk and becomes its result.
    return dl_iterate_phdr(
               [](dl_phdr_info *info, std::size_t, void *searched) {
                   return std::strstr(info->dlpi_name, static_cast<const char *>(searched)) !=
                                  nullptr
                              ? 1
                              : 0;
               },
               const_cast<char *>(name)) != 0;
}
#endif

TEST(LoadedModule, FindsTheMainProgramByItsFileNameInAnyCase) {
    EXPECT_TRUE(LoadedModule::find(kThisProgram));
}

TEST(LoadedModule, FindsALoadedLibrary) {
    const LoadedModule runtime = LoadedModule::find(kRuntime);
    ASSERT_TRUE(runtime);
    EXPECT_NE(runtime.symbol("malloc"), nullptr);
    EXPECT_EQ(runtime.symbol("noSuchFunctionAnywhere"), nullptr);
}

TEST(LoadedModule, NeverLoadsAModule) {
    // This must hold first: were the library already loaded, the checks after it would prove
    // nothing.
    ASSERT_FALSE(isLoaded(kUnloadedLibrary));
    EXPECT_FALSE(LoadedModule::find(kUnloadedLibrary));
    EXPECT_FALSE(isLoaded(kUnloadedLibrary));
    EXPECT_FALSE(LoadedModule::find("VazidiredIZ.exe"));
}

TEST(LoadedModule, SeesOnlyWhatTheModuleItselfExports) {
    // abs is reachable from this program, but the C run-time exports it.
    const LoadedModule program = LoadedModule::find(kThisProgram);
    // Without a module found, the missing abs below would say nothing about exports.
    ASSERT_TRUE(program);
    EXPECT_NE(LoadedModule::find(kRuntime).symbol("abs"), nullptr);
    EXPECT_EQ(program.symbol("abs"), nullptr);
}

} // namespace
