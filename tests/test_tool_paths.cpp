// The one place where the list tool turns, cuts, joins and compares paths:
// each function on the paths that tell its rule apart, on the system it runs
// on (a '\' separates folders on Windows and is a character of a name
// elsewhere).
#include "prtvtc_list/tool_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

#if defined(_WIN32)
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// What a function gives here, and on the other system.
struct Turned {
    const char *given;
    const char *onPosix;
    const char *onWindows;
};

std::string expected(const Turned &row) {
    return kWindows ? row.onWindows : row.onPosix;
}

TEST(ToolPaths, SeparatorsTurnAsTheSystemWritesThem) {
    const Turned toSlashes[] = {
        {"a\\b/c.vtc", "a\\b/c.vtc", "a/b/c.vtc"},
        {"C:\\Studies\\S01\\", "C:\\Studies\\S01\\", "C:/Studies/S01/"},
        {"plain.vtc", "plain.vtc", "plain.vtc"},
    };
    for (const Turned &row : toSlashes) {
        EXPECT_EQ(withSlashes(row.given), expected(row)) << row.given;
        EXPECT_EQ(withSlashesOfAnySystem(row.given), row.onWindows) << row.given;
    }
    const Turned toSystem[] = {
        {"a/b/c.vtc", "a/b/c.vtc", "a\\b\\c.vtc"},
        {"S01/", "S01/", "S01\\"},
    };
    for (const Turned &row : toSystem) {
        EXPECT_EQ(inSystemForm(row.given), expected(row)) << row.given;
        EXPECT_EQ(shown(std::string(row.given)), expected(row)) << row.given;
        EXPECT_EQ(inWindowsForm(row.given), row.onWindows) << row.given;
    }
    // A list made on Windows, read here: the form this system opens.
    EXPECT_EQ(inSystemFormFromAnySystem("S01\\run1.vtc"),
              kWindows ? "S01\\run1.vtc" : "S01/run1.vtc");
}

TEST(ToolPaths, FolderAndNameOfASlashPath) {
    struct Row {
        const char *path;
        const char *folder;
        const char *name;
    };
    const Row rows[] = {
        {"S01/vtc/run1.vtc", "S01/vtc/", "run1.vtc"},
        {"run1.vtc", "", "run1.vtc"},
        {"S01/", "S01/", ""},
        {"a\\b.vtc", "", "a\\b.vtc"}, // a '/' path: '\' belongs to the name
    };
    for (const Row &row : rows) {
        EXPECT_EQ(folderOf(row.path), row.folder) << row.path;
        EXPECT_EQ(nameOf(row.path), row.name) << row.path;
    }
}

TEST(ToolPaths, NamesInASlashFolder) {
    EXPECT_EQ(inFolder("", "run1.vtc"), "run1.vtc");
    EXPECT_EQ(inFolder("S01/vtc/", "run1.vtc"), "S01/vtc/run1.vtc");
    EXPECT_EQ(subfolderOf("", "S01"), "S01/");
    EXPECT_EQ(subfolderOf("S01/", "vtc"), "S01/vtc/");
}

TEST(ToolPaths, JoinedWithOneSeparator) {
    const Turned rows[] = {
        {"studies", "studies/run1.vtc", "studies\\run1.vtc"},
        {"studies/", "studies/run1.vtc", "studies/run1.vtc"},
        {"", "run1.vtc", "run1.vtc"},
        {"C:\\studies\\", "C:\\studies\\/run1.vtc", "C:\\studies\\run1.vtc"},
    };
    for (const Turned &row : rows) {
        EXPECT_EQ(joinedInSystemForm(row.given, "run1.vtc"), expected(row)) << row.given;
    }
}

TEST(ToolPaths, ComparableAsTheFileSystemComparesThem) {
    const Turned rows[] = {
        {"a/./b/run1.vtc", "a/b/run1.vtc", "A/B/RUN1.VTC"},
        {"a/x/../b/run1.vtc", "a/b/run1.vtc", "A/B/RUN1.VTC"},
        {"a//b/run1.vtc", "a/b/run1.vtc", "A/B/RUN1.VTC"},
        {"a\\b\\Run1.vtc", "a\\b\\Run1.vtc", "A/B/RUN1.VTC"},
        {"/data/S01/run1.vtc", "/data/S01/run1.vtc", "/DATA/S01/RUN1.VTC"},
        {"Köln/run1.vtc", "Köln/run1.vtc", "KÖLN/RUN1.VTC"},
    };
    for (const Turned &row : rows) {
        EXPECT_EQ(comparable(row.given), expected(row)) << row.given;
    }
    if (kWindows) {
        // After a drive, a "." is still taken away.
        EXPECT_EQ(comparable("C:.\\a"), comparable("C:a"));
    }
}

TEST(ToolPaths, HostPathsShownInUtf8) {
    EXPECT_EQ(shownHostPath("S01/run1.vtc"), "S01/run1.vtc");
}

} // namespace
