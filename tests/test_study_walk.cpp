// The study walk over trees on disk: links to folders (loops, links to the
// study's folder, links that come before the folder they reach), hidden and
// sourcedata folders, the folder the tool writes to, links to nothing. On any
// number of threads it finds exactly what one thread finds, in the same
// order, and that is what a plain walk in the order of names finds, each
// folder by the first path to reach it.
#include "prtvtc_list/study_walk.h"

#include "prtvtc_list/make/look_on_walk.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

class StudyWalkTree : public testing::Test {
protected:
    void SetUp() override {
        study_ = scratch_.path() / "study";
        fs::create_directories(study_);
    }

    void file(const std::string &relative) {
        fs::create_directories((study_ / fs::u8path(relative)).parent_path());
        std::FILE *made = std::fopen((study_ / fs::u8path(relative)).string().c_str(), "wb");
        ASSERT_NE(made, nullptr) << relative;
        std::fputs("VTC", made);
        std::fclose(made);
    }
    void folder(const std::string &relative) { fs::create_directories(study_ / relative); }
    // False where the system makes no links: a Windows user without the right,
    // or Wine, whose links the tests of the program make from outside.
    bool link(const std::string &relative, const std::string &target, bool toFolder) {
        std::error_code failure;
        const fs::path at = study_ / relative;
        fs::create_directories(at.parent_path());
        if (toFolder) {
            fs::create_directory_symlink(target, at, failure);
        } else {
            fs::create_symlink(target, at, failure);
        }
        return !failure;
    }

    // A folder of this run's own: another run of the tests may walk at the same time.
    TempFolder scratch_;
    fs::path study_;
};

// The walk with make's look at each VTC file, which must come beside every
// VTC file found, in its order, whatever the threads.
StudyFiles walked(const fs::path &study, unsigned threads, const std::string &skipped = {},
                  std::vector<std::optional<VtcOnDisk>> *onDisk = nullptr) {
    StudyFiles files;
    std::string error;
    MakeLookOnWalk look;
    EXPECT_TRUE(walkStudy(study, files, error, skipped, threads, &look)) << error;
    EXPECT_EQ(look.onDisk.size(), files.vtcs.size());
    if (onDisk != nullptr) {
        *onDisk = std::move(look.onDisk);
    }
    return files;
}

std::vector<std::string> sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::pair<std::string, std::string>>
pairsOf(const std::vector<UnsearchedFolder> &folders) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const UnsearchedFolder &folder : folders) {
        pairs.emplace_back(folder.folder, folder.reason);
    }
    return pairs;
}

// The files found, each kind in the order found, and every folder not searched.
void expectSame(const StudyFiles &a, const StudyFiles &b, const std::string &what) {
    EXPECT_EQ(a.vtcs, b.vtcs) << what;
    EXPECT_EQ(a.prts, b.prts) << what;
    EXPECT_EQ(a.events, b.events) << what;
    EXPECT_EQ(a.sidecars, b.sidecars) << what;
    EXPECT_EQ(a.vtcLinksToNothing, b.vtcLinksToNothing) << what;
    EXPECT_EQ(pairsOf(a.unreadable), pairsOf(b.unreadable)) << what;
    EXPECT_EQ(pairsOf(a.reachedAgain), pairsOf(b.reachedAgain)) << what;
    EXPECT_EQ(a.hidden, b.hidden) << what;
    EXPECT_EQ(a.sourceData, b.sourceData) << what;
}

std::string folded(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return name;
}

bool endsWith(const std::string &name, const std::string &suffix) {
    return name.size() > suffix.size() &&
           folded(name).compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The walk as one plainly written: each folder's entries in the order of
// their names, a folder by the first path to reach it (its canonical path
// telling which is the same), files of each kind sorted.
StudyFiles plainWalk(const fs::path &study, const std::string &skipped) {
    StudyFiles files;
    std::map<fs::path, std::string> searched;
    struct Pending {
        fs::path path;
        std::string relative;
    };
    std::vector<Pending> pending = {{study, ""}};
    while (!pending.empty()) {
        const Pending current = pending.back();
        pending.pop_back();
        const fs::path identity = fs::canonical(current.path);
        const auto [first, isNew] = searched.emplace(identity, current.relative);
        if (!isNew) {
            files.reachedAgain.push_back({current.relative, first->second});
            continue;
        }
        std::vector<std::string> names;
        for (const fs::directory_entry &entry : fs::directory_iterator(current.path)) {
            names.push_back(entry.path().filename().u8string());
        }
        std::sort(names.begin(), names.end(),
                  [](const std::string &a, const std::string &b) { return a + '/' < b + '/'; });
        std::vector<Pending> subfolders;
        for (const std::string &name : names) {
            const fs::path path = current.path / fs::u8path(name);
            std::error_code notThere;
            if (fs::is_directory(path, notThere)) {
                const std::string relative = current.relative + name + '/';
                if (name[0] == '.') {
                    files.hidden.push_back(relative);
                } else if (folded(name) == "sourcedata") {
                    files.sourceData.push_back(relative);
                } else if (relative != skipped) {
                    subfolders.push_back({path, relative});
                }
                continue;
            }
            std::vector<std::string> *kind = endsWith(name, ".vtc")           ? &files.vtcs
                                             : endsWith(name, ".prt")         ? &files.prts
                                             : endsWith(name, "_events.tsv")  ? &files.events
                                             : endsWith(name, "_events.json") ? &files.sidecars
                                                                              : nullptr;
            if (kind != nullptr && fs::is_regular_file(path, notThere)) {
                kind->push_back(current.relative + name);
            } else if (kind == &files.vtcs && fs::is_symlink(fs::symlink_status(path)) &&
                       !fs::exists(path, notThere)) {
                files.vtcs.push_back(current.relative + name);
                files.vtcLinksToNothing.push_back(current.relative + name);
            }
        }
        pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
    }
    return files;
}

void expectAsPlainWalk(const StudyFiles &walk, const StudyFiles &plain, const std::string &what) {
    // A folder's files come in the order the system lists them.
    EXPECT_EQ(sorted(walk.vtcs), sorted(plain.vtcs)) << what;
    EXPECT_EQ(sorted(walk.prts), sorted(plain.prts)) << what;
    EXPECT_EQ(sorted(walk.events), sorted(plain.events)) << what;
    EXPECT_EQ(sorted(walk.sidecars), sorted(plain.sidecars)) << what;
    EXPECT_EQ(sorted(walk.vtcLinksToNothing), sorted(plain.vtcLinksToNothing)) << what;
    EXPECT_EQ(pairsOf(walk.reachedAgain), pairsOf(plain.reachedAgain)) << what;
    EXPECT_EQ(walk.hidden, plain.hidden) << what;
    EXPECT_EQ(walk.sourceData, plain.sourceData) << what;
    EXPECT_TRUE(walk.unreadable.empty()) << what;
}

TEST_F(StudyWalkTree, EachFolderByItsFirstPathInTheOrderOfNames) {
    file("S01/run1.prt");
    file("S01/run1_SCCAI.vtc");
    file("S02/vtc/run1_SCCAI.VTC");
    file("sub-01/func/sub-01_task-a_events.tsv");
    file("task-a_events.json");
    file(".git/S01/run1_SCCAI.vtc");
    file("sourcedata/sub-01/run1_SCCAI.vtc");
    file("out/run9_SCCAI.vtc");
    folder("S02/.backup");
    const bool links = link("A", "S02", true) && link("S01/self", ".", true) &&
                       link("S01/up", "..", true) && link("S03", "S01", true) &&
                       link("S01/gone_SCCAI.vtc", "nowhere", false) && link("B", "out", true);
    std::vector<std::optional<VtcOnDisk>> onDisk;
    const StudyFiles files = walked(study_, 1, "out/", &onDisk);
    expectAsPlainWalk(files, plainWalk(study_, "out/"), "the plain walk");
    // Each ordinary VTC file is seen readable where it lies; a link to
    // nothing is left to make's slow way, which gives the reason.
    for (std::size_t i = 0; i < files.vtcs.size(); ++i) {
        const bool toNothing = files.vtcs[i] == "S01/gone_SCCAI.vtc";
        ASSERT_EQ(onDisk[i].has_value(), !toNothing) << files.vtcs[i];
        if (!toNothing) {
            EXPECT_EQ(onDisk[i]->state, VtcOnDisk::Readable) << files.vtcs[i];
        }
    }
    // With links, S02's hidden folder is found through A, which comes first.
    EXPECT_EQ(files.hidden,
              (std::vector<std::string>{".git/", links ? "A/.backup/" : "S02/.backup/"}));
    EXPECT_EQ(files.sourceData, std::vector<std::string>{"sourcedata/"});
    if (links) {
        // A comes before S02, so S02 is the folder reached again; out/ is not
        // searched by its own path, but B/ reaches it.
        EXPECT_EQ(pairsOf(files.reachedAgain),
                  (std::vector<std::pair<std::string, std::string>>{
                      {"S01/self/", "S01/"}, {"S01/up/", ""}, {"S02/", "A/"}, {"S03/", "S01/"}}));
        EXPECT_EQ(sorted(files.vtcs),
                  (std::vector<std::string>{"A/vtc/run1_SCCAI.VTC", "B/run9_SCCAI.vtc",
                                            "S01/gone_SCCAI.vtc", "S01/run1_SCCAI.vtc"}));
        EXPECT_EQ(files.vtcLinksToNothing, std::vector<std::string>{"S01/gone_SCCAI.vtc"});
    }
    for (const unsigned threads : {2U, 3U, 8U}) {
        expectSame(walked(study_, threads, "out/"), files, std::to_string(threads) + " threads");
    }
}

// What make's look on the walk says of each VTC file is what make's slow way
// says of it by its path, which opens it as the host does: for a file that
// holds something or nothing, one that is read-only, one in a folder that
// cannot be written, and (where this user's rights count) one that cannot be
// read at all, which the look leaves to the slow way.
TEST_F(StudyWalkTree, LookOnTheWalkTellsWhatTheSlowWayTells) {
    file("S01/run1_SCCAI.vtc");
    file("S01/run2_SCCAI.vtc");
    fs::resize_file(study_ / "S01/run2_SCCAI.vtc", 0);
    file("S01/run3_SCCAI.vtc");
    fs::permissions(study_ / "S01/run3_SCCAI.vtc", fs::perms::owner_write,
                    fs::perm_options::remove);
    file("S01/run4_SCCAI.vtc");
    fs::permissions(study_ / "S01/run4_SCCAI.vtc", fs::perms::all, fs::perm_options::remove);
    file("S02/run1_SCCAI.vtc");
    fs::permissions(study_ / "S02", fs::perms::owner_write, fs::perm_options::remove);
    for (const unsigned threads : {1U, 4U}) {
        std::vector<std::optional<VtcOnDisk>> onDisk;
        const StudyFiles files = walked(study_, threads, {}, &onDisk);
        ASSERT_EQ(files.vtcs.size(), 5U);
        for (std::size_t i = 0; i < files.vtcs.size(); ++i) {
            const std::string path = (study_ / fs::u8path(files.vtcs[i])).string();
            const VtcOnDisk slow = lookAtVtc(path.c_str());
            if (!onDisk[i]) {
                // Left to the slow way only where the quick calls cannot tell.
                EXPECT_NE(slow.state, VtcOnDisk::Readable) << files.vtcs[i];
                continue;
            }
            EXPECT_EQ(onDisk[i]->state, slow.state) << files.vtcs[i];
            EXPECT_EQ(onDisk[i]->fileReadOnly, slow.fileReadOnly) << files.vtcs[i];
            EXPECT_EQ(onDisk[i]->folderReadOnly, slow.folderReadOnly) << files.vtcs[i];
        }
        const auto at = [&files, &onDisk](const std::string &vtc) {
            const auto found = std::find(files.vtcs.begin(), files.vtcs.end(), vtc);
            return onDisk[static_cast<std::size_t>(found - files.vtcs.begin())];
        };
        ASSERT_TRUE(at("S01/run1_SCCAI.vtc"));
        EXPECT_EQ(at("S01/run1_SCCAI.vtc")->state, VtcOnDisk::Readable);
        ASSERT_TRUE(at("S01/run2_SCCAI.vtc"));
        EXPECT_EQ(at("S01/run2_SCCAI.vtc")->state, VtcOnDisk::Empty);
    }
    fs::permissions(study_ / "S02", fs::perms::owner_all, fs::perm_options::add);
}

// Trees of folders, files and links made from a seed: whatever they hold, the
// threads find what one thread finds, and that is the plain walk's.
TEST_F(StudyWalkTree, ThreadsFindWhatOneThreadFinds) {
    const char *const folderNames[] = {"a",    "a-b",        "b",   "S01",  "sub-01",
                                       ".git", "sourcedata", "out", "func", "ses-2"};
    const char *const fileNames[] = {"run1.vtc",     "RUN2.VTC",      "run1.prt", "x.PRT",
                                     "a_events.tsv", "a_events.json", "notes.txt"};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&random](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        };
        fs::remove_all(study_);
        fs::create_directories(study_);
        std::vector<std::string> folders = {""};
        for (int i = 0; i < 12; ++i) {
            const std::string parent = folders[pick(folders.size())];
            if (std::count(parent.begin(), parent.end(), '/') < 3) {
                const std::string made = parent + folderNames[pick(std::size(folderNames))] + '/';
                folder(made);
                if (std::find(folders.begin(), folders.end(), made) == folders.end()) {
                    folders.push_back(made);
                }
            }
        }
        for (int i = 0; i < 14; ++i) {
            file(folders[pick(folders.size())] + fileNames[pick(std::size(fileNames))]);
        }
        for (int i = 0; i < 4; ++i) {
            // To any folder, the study's own and those above a link among them.
            const std::string at = folders[pick(folders.size())] + "link" + std::to_string(i);
            link(at, (study_ / folders[pick(folders.size())]).string(), true);
        }
        link(folders[pick(folders.size())] + "gone.vtc", "nowhere", false);
        const std::string skipped = seed % 3 == 0 ? "out/" : "";
        const StudyFiles one = walked(study_, 1, skipped);
        const std::string what = "seed " + std::to_string(seed);
        expectAsPlainWalk(one, plainWalk(study_, skipped), what);
        for (const unsigned threads : {2U, 4U, 16U}) {
            expectSame(walked(study_, threads, skipped), one,
                       what + ", " + std::to_string(threads) + " threads");
        }
    }
}

} // namespace
