#include "list_format/listed_path.h"

#include "host_interface/host_code_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct ListedPathCase {
    std::string listPath;
    std::string listed;
    std::optional<std::string> resolved; // empty: too long
};

class ListedPath : public testing::TestWithParam<ListedPathCase> {};

TEST_P(ListedPath, IsTakenRelativeToTheListsFolder) {
    const ListedPathCase &c = GetParam();
    HostPath resolved = {};
    const bool fits = resolveListedPath(c.listPath.c_str(), c.listed.c_str(), resolved);
    EXPECT_EQ(fits ? std::optional<std::string>(resolved) : std::nullopt, c.resolved)
        << c.listPath << " + " << c.listed;
}

const std::string kList = "C:\\study\\lists\\prtvtcfilelist.txt";
// A relative path's backslashes separate folders on every system; on POSIX,
// where no name holds one, the host gets '/'.
#if defined(_WIN32)
const std::string kRelativeSeparator = "\\";
#else
const std::string kRelativeSeparator = "/";
#endif
const std::string kLongFolder = "C:\\" + std::string(196, 'f') + "\\"; // 200 characters

INSTANTIATE_TEST_SUITE_P(
    Cases, ListedPath,
    testing::Values(
        ListedPathCase{kList, "vtc\\run1.vtc",
                       "C:\\study\\lists\\vtc" + kRelativeSeparator + "run1.vtc"},
        ListedPathCase{kList, "..\\vtc\\run1.vtc",
                       "C:\\study\\lists\\.." + kRelativeSeparator + "vtc" + kRelativeSeparator +
                           "run1.vtc"},
        ListedPathCase{"/home/u/study/list.txt", "S01\\vtc/run1.vtc",
                       "/home/u/study/S01" + kRelativeSeparator + "vtc/run1.vtc"},
        ListedPathCase{kList, "run 1.vtc", "C:\\study\\lists\\run 1.vtc"},
        ListedPathCase{kList, "1:run1.vtc", "C:\\study\\lists\\1:run1.vtc"},
        // Not relative: as listed.
        ListedPathCase{kList, "D:\\other\\run1.vtc", "D:\\other\\run1.vtc"},
        ListedPathCase{kList, "d:run1.vtc", "d:run1.vtc"},
        ListedPathCase{kList, "\\\\server\\share\\run1.vtc", "\\\\server\\share\\run1.vtc"},
        ListedPathCase{kList, "\\run1.vtc", "\\run1.vtc"},
        ListedPathCase{kList, "/data/run1.vtc", "/data/run1.vtc"},
        // POSIX and mixed list paths.
        ListedPathCase{"/home/u/study/list.txt", "vtc/run1.vtc", "/home/u/study/vtc/run1.vtc"},
        ListedPathCase{"C:/mixed\\lists/list.txt", "a.vtc", "C:/mixed\\lists/a.vtc"},
        ListedPathCase{"list.txt", "vtc/run1.vtc", "vtc/run1.vtc"},
        // The resolved path holds at most 260 characters.
        ListedPathCase{kLongFolder + "list.txt", std::string(60, 'v'),
                       kLongFolder + std::string(60, 'v')},
        ListedPathCase{kLongFolder + "list.txt", std::string(61, 'v'), std::nullopt},
        ListedPathCase{kLongFolder + "list.txt", "C:\\" + std::string(257, 'v'),
                       "C:\\" + std::string(257, 'v')}));

// A list named 表list.txt: in code page 932 the backslash after 0x95 is the
// second byte of 表, not the end of the folder.
TEST(ListedPathInADoubleByteCodePage, KeepsTheListsFolderWhole) {
    HostPath resolved = {};
    ASSERT_TRUE(resolveListedPath("C:\\dir\\\x95\\list.txt", "a.vtc", resolved));
    EXPECT_EQ(std::string(resolved),
              hostCodePageHasLeadBytes() ? "C:\\dir\\a.vtc" : "C:\\dir\\\x95\\a.vtc");
}

} // namespace
