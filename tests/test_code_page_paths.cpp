/*
 * Checks how a file name is cut from a path and how an extension is dropped or replaced. Tables of
 * cases feed three parameterised suites, each comparing the owned result as text, with a missing
 * result turned into "<null>" by text(). The last suite asks the host's code page at run time
 * which of two answers to expect, because a backslash byte may be half of a character there.
 */
#include "util/code_page_paths.h"

#include "host_interface/host_code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FileNameCase {
    const char *path;
    bool stripExtension;
    bool appendDash;
    const char *expected; // null: no result
};

// Building a std::string from a null pointer is undefined, so an empty result is caught before
// get() is used.
std::string text(const OwnedString &value) {
    return value ? value.get() : "<null>";
}

class FileNameOf : public testing::TestWithParam<FileNameCase> {};

TEST_P(FileNameOf, GivesTheLastComponent) {
    const FileNameCase &c = GetParam();
    // The expected side needs the same null check as text(), since a std::string cannot be
    // compared with a null pointer.
    EXPECT_EQ(text(fileNameOf(c.path, c.stripExtension, c.appendDash)),
              c.expected != nullptr ? c.expected : "<null>")
        << "path " << (c.path != nullptr ? c.path : "<null>");
}

// A path that ends in a separator has a last component, the empty one, so "data/" gives "" and,
// with the dash, "-". An empty or null path has no result at all, whatever the flags.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameOf,
    testing::Values(
        FileNameCase{"C:\\data\\run1.prt", false, false, "run1.prt"},
        FileNameCase{"C:\\data\\run1.prt", true, false, "run1"},
        FileNameCase{"C:\\data\\run1.prt", true, true, "run1-"},
        FileNameCase{"data/s1/run1.prt", false, false, "run1.prt"},
        // Both separators count, wherever they stand.
        FileNameCase{"data/s1\\run1.prt", false, false, "run1.prt"},
        FileNameCase{"data\\s1/run1.prt", false, false, "run1.prt"},
        FileNameCase{"\\run1.prt", false, false, "run1.prt"},
        FileNameCase{"/run1.prt", false, false, "run1.prt"},
        FileNameCase{"run1.prt", false, false, "run1.prt"}, FileNameCase{"data/", false, false, ""},
        FileNameCase{"data/", false, true, "-"}, FileNameCase{"data\\", true, false, ""},
        // Only a dot after the name's first character starts an extension.
        FileNameCase{"run1", true, false, "run1"},
        FileNameCase{"C:\\data.d\\run1", true, false, "run1"},
        FileNameCase{"data/.prt", true, false, ".prt"},
        FileNameCase{"data/run1.tar.gz", true, false, "run1.tar"},
        FileNameCase{"data/run1.", true, false, "run1"}, FileNameCase{"r", true, true, "r-"},
        FileNameCase{"", false, false, nullptr}, FileNameCase{nullptr, true, true, nullptr}));

struct StemCase {
    const char *name;
    const char *suffix; // null: withoutExtension alone
    // Never null in the rows below, so it is compared without a check; a row expecting no result
    // would need one.
    const char *expected;
};

class Extensions : public testing::TestWithParam<StemCase> {};

TEST_P(Extensions, ReplaceOnlyTheLastComponentsExtension) {
    const StemCase &c = GetParam();
    const OwnedString result =
        c.suffix == nullptr ? withoutExtension(c.name) : withExtension(c.name, c.suffix);
    EXPECT_EQ(text(result), c.expected) << "name " << (c.name != nullptr ? c.name : "<null>");
}

// A dot in a folder's name is no extension: "C:\\a.b\\run1" stays whole. A suffix brings its own
// dot and is appended where there is nothing to replace. An empty or null name becomes two single
// quotes, and a suffix follows them, as in "''.vtc".
INSTANTIATE_TEST_SUITE_P(
    Cases, Extensions,
    testing::Values(StemCase{"run1.prt", nullptr, "run1"},
                    StemCase{"C:\\a.b\\run1", nullptr, "C:\\a.b\\run1"},
                    StemCase{"a.b/run1", nullptr, "a.b/run1"},
                    StemCase{"C:\\data\\run1.prt", nullptr, "C:\\data\\run1"},
                    StemCase{"run1", nullptr, "run1"}, StemCase{".prt", nullptr, ".prt"},
                    StemCase{"data\\.prt", nullptr, "data\\.prt"}, StemCase{"", nullptr, "''"},
                    StemCase{nullptr, nullptr, "''"}, StemCase{"run1.prt", ".vtc", "run1.vtc"},
                    StemCase{"run1", ".vtc", "run1.vtc"},
                    StemCase{"C:\\s.1\\run1.prt", ".vtc", "C:\\s.1\\run1.vtc"},
                    StemCase{"", ".vtc", "''.vtc"}));

// GoogleTest names the rows above Cases/FileNameOf, so a filter of FileNameOf.* runs this test
// alone.
TEST(FileNameOf, LeavesItsInputAlone) {
    // A writable array, not a literal, so that a write into the path would show in the comparison
    // below.
    char path[] = "C:\\data\\run1.prt";
    const OwnedString name = fileNameOf(path, true, true);
    EXPECT_STREQ(path, "C:\\data\\run1.prt");
    // "C:\\data\\" is eight characters long, so path + 8 is where "run1" starts.
    EXPECT_NE(name.get(), path + 8); // a copy the caller owns, not a view into the path
}

} // namespace

namespace {

// In code page 932 the last byte of 表 (0x95 0x5C) equals a backslash; in a
// single-byte code page the same bytes are two characters and a separator.
struct DoubleByteCase {
    const char *path;
    const char *inDoubleByteCodePage;
    const char *inOtherCodePages;
};

class FileNameOfByCodePage : public testing::TestWithParam<DoubleByteCase> {};

// One run checks one column only; the other needs a host whose code page is of the other kind.
TEST_P(FileNameOfByCodePage, NeverSplitsADoubleByteCharacter) {
    const DoubleByteCase &c = GetParam();
    EXPECT_EQ(text(fileNameOf(c.path, false, false)),
              hostCodePageHasLeadBytes() ? c.inDoubleByteCodePage : c.inOtherCodePages);
}

// In the first row 0x95 takes the backslash after it as its trail byte, so the name starts at
// 0x95; elsewhere that backslash is the last separator and ".prt" remains. In the second row a
// slash follows, so both kinds agree. The double-byte column counts on 0x95 being a lead byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameOfByCodePage,
    testing::Values(DoubleByteCase{"C:\\\x8C\xA4\x8B\x86\\\x95\\.prt", "\x95\\.prt", ".prt"},
                    DoubleByteCase{"data/\x95\\/run1.prt", "run1.prt", "run1.prt"},
                    DoubleByteCase{"\x95\\", "\x95\\", ""},
                    // A lead byte at the very end has no trail byte to skip.
                    DoubleByteCase{"C:\\a\x95", "a\x95", "a\x95"}));

} // namespace
