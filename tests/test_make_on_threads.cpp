// make on threads writes what make on one thread writes: the same list, the
// same words on standard output and standard error, the same exit status, on
// a study with every kind of problem a walk and a pairing meet, spread over
// enough folders that the threads take them in another order than one would.
#include "prtvtc_list/make/make_command.h"

#include "prtvtc_list/whole_file.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void write(const fs::path &path, const std::string &bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string read(const fs::path &path) {
    std::string bytes;
    EXPECT_TRUE(readWhole(path, bytes)) << path;
    return bytes;
}

// Links fail where the system makes none (Wine, a Windows user without the
// right): the rest of the study still counts.
void link(const fs::path &at, const fs::path &target, bool toFolder) {
    std::error_code failure;
    if (toFolder) {
        fs::create_directory_symlink(target, at, failure);
    } else {
        fs::create_symlink(target, at, failure);
    }
}

const char kPrt[] = "FileVersion: 2\r\n\r\nNrOfConditions: 0\r\n";

void makeTroubledStudy(const fs::path &study) {
    for (int s = 1; s <= 12; ++s) {
        const std::string subject = "S" + std::string(s < 10 ? "0" : "") + std::to_string(s);
        const fs::path folder = study / subject;
        write(folder / "run1_SCCAI.vtc", "VTC"); // paired
        write(folder / "run1.prt", kPrt);
        write(folder / "run2_SCCAI.vtc", "VTC"); // no PRT file of its own
        write(folder / "run3_SCCAI.vtc", "");    // empty
        write(folder / "run3.prt", kPrt);
        write(folder / "run4_SCCAI.vtc", "VTC"); // a PRT file that is no protocol
        write(folder / "run4.prt", "not a protocol");
        write(folder / "run5_SCCAI.vtc", "VTC"); // two PRT files that fit alike
        write(folder / "a" / "run5.prt", kPrt);
        write(folder / "b" / "run5.prt", kPrt);
        write(folder / "run6.prt.txt", kPrt); // saved with a second extension
        write(folder / "run6_SCCAI.vtc", "VTC");
        write(folder / ".backup" / "run1_SCCAI.vtc", "VTC"); // hidden
        link(folder / "gone_SCCAI.vtc", "nowhere", false);   // a link to nothing
        link(folder / "loop", "..", true);                   // a folder reached again
    }
    // A link deep in S01 to S02: it comes first in the order of names, but
    // threads list S02 first by its own path. Which path counts as the
    // folder's first must not be the threads' race.
    fs::create_directories(study / "S01" / "a" / "b" / "c");
    link(study / "S01" / "a" / "b" / "c" / "to_S02", "../../../../S02", true);
    // What this user may not read or write: no obstacle to root, who runs
    // some tests, and the rest of the study must read the same all the same.
    write(study / "S07" / "locked" / "run1_SCCAI.vtc", "VTC");
    fs::permissions(study / "S07" / "locked", fs::perms::none);
    fs::permissions(study / "S08" / "run1_SCCAI.vtc", fs::perms::owner_read);
    fs::permissions(study / "S09", fs::perms::owner_read | fs::perms::owner_exec);
    write(study / "sourcedata" / "S01" / "run1_SCCAI.vtc", "VTC");
    write(study / "sub-01" / "func" / "sub-01_task-faces_run-01_events.tsv", "onset\n");
}

struct MadeOnce {
    int status;
    std::string out;
    std::string err;
    std::string list;
};

MadeOnce made(const fs::path &study, unsigned threads, bool verbose) {
    fs::remove(study / "prtvtcfilelist.txt");
    MakeOptions options;
    options.folder = study.u8string();
    options.verbose = verbose;
    options.threads = threads;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    MadeOnce once;
    once.status = runMake(options);
    once.out = testing::internal::GetCapturedStdout();
    once.err = testing::internal::GetCapturedStderr();
    once.list = read(study / "prtvtcfilelist.txt");
    return once;
}

TEST(MakeOnThreads, WritesWhatOneThreadWrites) {
    const TempFolder scratch;
    const fs::path study = scratch.path() / "study";
    makeTroubledStudy(study);
    for (const bool verbose : {false, true}) {
        const MadeOnce one = made(study, 1, verbose);
        // The study shows its problems: pairs made, and runs left out.
        EXPECT_NE(one.list.find("run1_SCCAI.vtc"), std::string::npos) << one.list;
        EXPECT_NE(one.out.find("run2_SCCAI.vtc"), std::string::npos) << one.out;
        EXPECT_NE(one.out.find("hidden"), std::string::npos) << one.out;
        for (const unsigned threads : {2U, 3U, 8U}) {
            const MadeOnce many = made(study, threads, verbose);
            const std::string what =
                std::to_string(threads) + " threads" + (verbose ? ", verbose" : "");
            EXPECT_EQ(many.status, one.status) << what;
            EXPECT_EQ(many.list, one.list) << what;
            EXPECT_EQ(many.out, one.out) << what;
            EXPECT_EQ(many.err, one.err) << what;
        }
    }
    fs::permissions(study / "S07" / "locked", fs::perms::owner_all);
    fs::permissions(study / "S09", fs::perms::owner_all);
}

} // namespace
