// The walker knows nothing of a study: handed another sieve and another
// visitor, it keeps what the sieve keeps, passes over what the sieve passes
// over with the sieve's own reason, notes on the walk's threads what the
// visitor asks, and tells the visitor everything in the order of paths,
// whatever the threads.
#include "prtvtc_list/folder_walk.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char *kTextSuffixes[] = {".txt", nullptr};

// Keeps text files; passes over folders named "skip" (reason 7) and "old" (reason 3).
class TextSieve final : public WalkSieve {
public:
    const char *const *fileSuffixes() const override { return kTextSuffixes; }
    int searches(const std::string &name, const FolderEntry & /*entry*/) const override {
        return name == "skip" ? 7 : name == "old" ? 3 : kSearch;
    }
};

// How many files the walk's thread saw in a folder, while it was open.
struct Counted final : FolderNotes {
    std::size_t files = 0;
};

// Writes down every call, in the order made.
class Recorder final : public WalkVisitor {
public:
    std::vector<std::string> calls;

    std::unique_ptr<FolderNotes> noteOn(const OpenFolder & /*folder*/,
                                        const FolderListing &listing) const override {
        auto notes = std::make_unique<Counted>();
        for (const FolderEntry &entry : listing.entries) {
            notes->files += entry.kind == FolderEntry::File ? 1 : 0;
        }
        return notes;
    }
    void visitFiles(const std::string &relative, const FolderListing &listing,
                    const FolderNotes *notes) override {
        std::size_t files = 0;
        for (const FolderEntry &entry : listing.entries) {
            if (entry.kind == FolderEntry::File) {
                ++files;
                found.push_back(relative + listing.nameOf(entry));
            }
        }
        ASSERT_NE(notes, nullptr) << relative;
        EXPECT_EQ(static_cast<const Counted *>(notes)->files, files) << relative;
        calls.push_back("files " + relative + " " + std::to_string(files));
    }
    void passedOver(const std::string &relative, int reason) override {
        calls.push_back("passed over " + relative + " " + std::to_string(reason));
    }
    void unreadable(const std::string &relative, const std::string &reason) override {
        calls.push_back("unreadable " + relative + " " + reason);
    }
    void reachedAgain(const std::string &relative, const std::string &searchedAs) override {
        calls.push_back("again " + relative + " as " + searchedAs);
    }

    std::vector<std::string> found;
};

void write(const fs::path &path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "text";
}

TEST(FolderWalk, KeepsWhatTheSieveKeepsAndTellsItInOrder) {
    const TempFolder scratch;
    const fs::path top = scratch.path() / "top";
    for (const char *file : {"a/one.txt", "a/one.vtc", "a/skip/two.txt", "b/old/three.txt",
                             "b/c/four.TXT", "b/five.txt", "six.txt", "out/seven.txt"}) {
        write(top / file);
    }
    TextSieve sieve;
    Recorder one;
    std::string error;
    ASSERT_TRUE(walkFolders(top, sieve, one, error, "out/", 1)) << error;
    EXPECT_EQ(one.calls,
              (std::vector<std::string>{"files  1", "files a/ 1", "passed over a/skip/ 7",
                                        "files b/ 1", "passed over b/old/ 3", "files b/c/ 1"}));
    EXPECT_EQ(one.found.size(), 4U); // one.txt, five.txt, four.TXT, six.txt
    for (const unsigned threads : {2U, 8U}) {
        Recorder many;
        ASSERT_TRUE(walkFolders(top, sieve, many, error, "out/", threads)) << error;
        EXPECT_EQ(many.calls, one.calls) << threads << " threads";
        EXPECT_EQ(many.found, one.found) << threads << " threads";
    }
}

TEST(FolderWalk, SaysWhyTheTopCannotBeSearched) {
    const TempFolder scratch;
    TextSieve sieve;
    Recorder visitor;
    std::string error;
    EXPECT_FALSE(walkFolders(scratch.path() / "nowhere", sieve, visitor, error));
    EXPECT_NE(error.find("cannot search"), std::string::npos) << error;
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
    EXPECT_TRUE(visitor.calls.empty());
}

} // namespace
