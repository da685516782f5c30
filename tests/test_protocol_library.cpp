// The report's library of PRT files, read by several threads at once: each
// keeps what it read apart and joins the others' at its end. What it holds
// must be what one thread alone would have read.
#include "prtvtc_list/report/protocol_library.h"

#include "prtvtc_list/tool_threads.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kFiles = 2000;
constexpr int kContents = 5;

std::string prtWith(int content) {
    return "FileVersion: 2\r\n\r\nNrOfConditions: 1\r\n\r\nfaces\r\n1\r\n" +
           std::to_string(10 + content) + " 20\r\n";
}

void readShareOf(void *library, unsigned /*thread*/) {
    static_cast<ProtocolLibrary *>(library)->readShare();
}

// Many files that hold a few contents, and the first file named once more
// at the end by another spelling of its path.
TEST(ProtocolLibrary, ReadOnThreadsHoldsWhatOneThreadReads) {
    const TempFolder folder;
    ProtocolLibrary library;
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "f" + std::to_string(i) + ".prt";
        folder.write(name, prtWith(i % kContents));
        EXPECT_EQ(library.add((folder.path() / name).string()), i);
    }
    const int again = library.add((folder.path() / "." / "f0.prt").string());
    runOnThreads(8, readShareOf, &library);
    library.settle();

    const std::vector<ProtocolFile> &files = library.files();
    ASSERT_EQ(files.size(), static_cast<std::size_t>(kFiles + 1));
    // Each content once, numbered by the first file that holds it, and held
    // by each of its files once, whichever thread read them.
    ASSERT_EQ(library.contents().size(), static_cast<std::size_t>(kContents));
    for (int i = 0; i < kFiles; ++i) {
        const ProtocolFile &file = files[static_cast<std::size_t>(i)];
        EXPECT_EQ(file.state, ProtocolFile::Read) << i;
        EXPECT_EQ(file.content, i % kContents) << i;
        EXPECT_EQ(file.same, i) << i;
    }
    for (const ProtocolContent &content : library.contents()) {
        EXPECT_EQ(content.files, static_cast<std::size_t>(kFiles / kContents));
    }
    // The other spelling is the first file, read once, wherever it was read.
    const ProtocolFile &spelt = files[static_cast<std::size_t>(again)];
    EXPECT_EQ(spelt.same, 0);
    EXPECT_EQ(spelt.content, 0);
}

} // namespace
