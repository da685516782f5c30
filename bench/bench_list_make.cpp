// prtvtc-list make, check and protocols over generated studies, each side by
// side with its floor: the least the file system must be asked for the same
// work, done by this program (floors_posix.h), so that the tool's cost can be
// told from the file system's; make beside fd (fd-find) over the same tree
// too. make runs as a user runs it, the built program in a process of its
// own, and so do its floors (this program, run again for them), so that their
// peak memory (max RSS) compares; check and protocols run in a child process
// each. The rounds take turns, and the best of five is kept.
//
// usage: bench_list_make [VTC_FILES ...]     (default: 1000 10000 100000)
//        bench_list_make --scaling [VTC_FILES] (make's walk on 1 to 16 threads)
//        bench_list_make --wine BUILD_DIR [RUNS [ROUNDS]] (the Windows build
//            under Wine, against its floor program, bench_floor.exe; default
//            50000 runs, best of 3 rounds)
//        bench_list_make --tree LAYOUT VTC_FILES FOLDER (a study left in
//            place, to profile a command over)
#include "bench/floors_posix.h"
#include "bench/study_trees.h"
#include "prtvtc_list/check/check_command.h"
#include "prtvtc_list/make/look_on_walk.h"
#include "prtvtc_list/make/make_command.h"
#include "prtvtc_list/protocols/protocols_command.h"
#include "prtvtc_list/study_walk.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Rounds for every native comparison, where measureLayout thus forks 25 children for a tree (5
// rounds of 5 measurements); Wine runs use kWineRounds unless the command line gives a number.
constexpr int kRounds = 5;
constexpr int kWineRounds = 3;
// Caps the protocols bench at the smaller of this and the largest size asked for: the default
// sizes give 10000 events files, a lone size of 1000 gives 1000.
constexpr int kEventsFiles = 10000; // at most

// The goals, as ratios to the floors.
constexpr double kMostMakeToFd = 1.5;       // make on its threads, fd on its own
constexpr double kMostMakeToItsFloor = 1.3; // on the same threads
constexpr double kMostCheckRatio = 1.0;     // check on its threads, its floor on one
constexpr double kMostGrowth = 1.3; // make's per-VTC time at the largest size against the smallest
constexpr double kMostKiBPerVtc = 1.0; // make's peak above its floor's
constexpr double kMostWineRatio = 1.5; // on an idle machine
constexpr double kMostProtocolsRatio = 1.5;
constexpr double kMostTemplateRatio = 1.0; // make by templates against make by names, same study

// The programs make is measured beside: the one built with this bench, and
// fd, which searches a tree on threads of its own.
constexpr const char *kTool = PTVL_TOOL;
constexpr const char *kFd = "fdfind";

// Options of the tool as this build has them: a build before the parallel
// walk has no thread count, and walks on one.
template <typename Options>
auto setThreads(Options &options, unsigned threads, int)
    -> decltype(options.threads = threads, void()) {
    // Chosen when options has a threads member. Callers pass a literal 0, which matches int
    // exactly and so beats the long overload below; without the member, the decltype drops this
    // overload and the long one is left.
    options.threads = threads;
}
// The fallback leaves options untouched, so callers need not know which kind of build they are in.
template <typename Options> void setThreads(Options & /*options*/, unsigned /*threads*/, long) {}

// make's walk alone, on a number of threads, where this build has them.
template <typename... Arguments>
auto walkOn(int, Arguments &&...arguments) -> decltype(walkStudy(arguments...)) {
    // The arguments are named here and so pass as lvalues, both in this call and in the decltype
    // that tests for it. That lets walkStudy fill the caller's files and error.
    return walkStudy(arguments...);
}
// Taken when no walkStudy accepts these arguments. The false it returns makes benchScaling stop
// with a message instead of timing an empty call.
template <typename... Arguments> bool walkOn(long, Arguments &&.../*arguments*/) {
    return false;
}

// Redirects stdout for the whole process, so it belongs only in a child: called in the parent it
// would swallow the result tables. Messages from fail go to stderr and still appear.
void quiet() {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::exit(1);
    }
}

// Also used inside the children. There the exit comes before the time is written to the pipe, so
// inChild in the parent reads nothing and fails in turn; one failure thus ends the whole bench.
void fail(const std::string &why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(1);
}

struct Measured {
    // Larger than any real time, so the first round always replaces it in keepBest.
    double seconds = 1e9;
    long peakKiB = 0;
};

// Time and memory are folded separately and may come from different rounds: 2.0 s with 5000 KiB,
// then 1.8 s with 5200 KiB and 1.9 s with 5100 KiB, give 1.8 s and 5200 KiB.
void keepBest(Measured &best, const Measured &round) {
    best.seconds = std::min(best.seconds, round.seconds);
    best.peakKiB = std::max(best.peakKiB, round.peakKiB);
}

// Runs work in a child process, after before (not timed): its time, as the
// child measures it, and its peak memory.
Measured inChild(const std::function<void()> &work, const std::function<void()> &before = {}) {
    // The child's time comes back through this pipe, since memory written after fork is not shared
    // with the parent.
    int channel[2];
    if (pipe(channel) != 0) {
        fail("pipe");
    }
    std::fflush(stdout); // a child must not write what this process has yet to
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Runs in the child before the clock starts, so its time is left out, though any memory it
        // uses still counts towards the child's peak.
        if (before) {
            before();
        }
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool sent = write(channel[1], &seconds, sizeof seconds) == sizeof seconds;
        // _exit rather than exit, so the child runs none of the exit handlers or static
        // destructors it has copied from the parent.
        _exit(sent ? 0 : 1);
    }
    // The parent must give up its write end before reading. Otherwise a child that dies without
    // writing would leave the read waiting for ever instead of returning 0 bytes.
    close(channel[1]);
    Measured measured;
    // Blocks until the child has finished its work, or has ended without a result. A failed fork
    // also ends up here, reading 0 bytes because no write end is left open.
    const bool got = read(channel[0], &measured.seconds, sizeof measured.seconds) ==
                     static_cast<ssize_t>(sizeof measured.seconds);
    close(channel[0]);
    int status = 0;
    struct rusage usage {};
    // The order matters: status means something only once wait4 has returned this child. wait4 is
    // used because it gives the usage of that one child, not a total or maximum over all of them.
    if (!got || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        fail("a measurement failed");
    }
    measured.peakKiB = usage.ru_maxrss; // Linux gives KiB
    return measured;
}

// Runs a program with its output thrown away, timed from here, as a user
// runs it: its start is paid as a user pays it. Its peak memory is its own
// process's, from the moment it is started.
Measured program(const std::vector<std::string> &command, int expectedStatus) {
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "r", stdin) == nullptr) {
            _exit(127);
        }
        std::vector<char *> arguments;
        for (const std::string &argument : command) {
            arguments.push_back(const_cast<char *>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != expectedStatus) {
        fail("failed: " + command[1] + " " + command[2] + " (status " +
             std::to_string(WEXITSTATUS(status)) + ")");
    }
    Measured measured;
    measured.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measured.peakKiB = usage.ru_maxrss; // Linux gives KiB
    return measured;
}

// A program found on PATH, as a shell finds it: its path.
std::string onPath(const std::string &name) {
    const char *path = std::getenv("PATH");
    std::string folders = path == nullptr ? "" : path;
    for (std::size_t at = 0; at <= folders.size();) {
        const std::size_t colon = std::min(folders.find(':', at), folders.size());
        const std::string candidate = folders.substr(at, colon - at) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        at = colon + 1;
    }
    fail(name + " is not installed (scripts/install-deps installs it)");
    return {};
}

// This program, run again for a floor in a process of its own.
std::string self() {
    return fs::read_symlink("/proc/self/exe").string();
}

// Meant to run inside inChild, as it silences stdout. A threads value of 0 leaves the number to
// the tool; measureLayout uses 1 and 0 for its two make columns.
void make(const fs::path &root, unsigned threads) {
    MakeOptions options;
    options.folder = root.u8string();
    setThreads(options, threads, 0);
    quiet();
    if (runMake(options) != 0) {
        fail("make did not pair every run of " + root.string());
    }
}

// Needs a list that make has already written, so a make must come before it in each round.
void check(const fs::path &list) {
    CheckOptions options;
    options.list = list.u8string();
    quiet();
    if (runCheck(options) != 0) {
        fail("check did not find every pair of " + list.string() + " ready");
    }
}

// Works for both the untimed first run and the timed ones in benchProtocols, which clears the
// output folder before each.
void protocols(const fs::path &root, const fs::path &output) {
    ProtocolsOptions options;
    options.folder = root.u8string();
    options.output = output.u8string();
    quiet();
    if (runProtocols(options) != 0) {
        fail("protocols did not write every PRT file of " + root.string());
    }
}

unsigned cores() {
    // hardware_concurrency may return 0 when the number is unknown. That becomes 1 here, so the
    // parallel goal is then not judged.
    return std::max(1U, std::thread::hardware_concurrency());
}

double ratio(const Measured &tool, const Measured &floor) {
    // Below 1 means the tool beat its floor: 3.0 s against 2.0 s gives 1.5. Both sides must have
    // covered the same files, as no count enters here.
    return tool.seconds / floor.seconds;
}

double perFile(const Measured &measured, int files) {
    // Seconds to microseconds per file: 0.5 s for 10000 files gives 50.
    return measured.seconds / files * 1e6;
}

const char *mark(bool met) {
    return met ? "" : "  missed";
}

// make as a user runs it, beside fd and beside its own floor on its threads.
struct MakeRow {
    const char *layout;
    int vtcs;
    int makeStatus;     // 1 where make leaves runs out: there only its growth has a goal
    Measured walkFloor; // one thread, for reference
    Measured fd;
    Measured floor; // make's own, on make's threads
    Measured make;
};

// "  missed: make/fd 1.62 > 1.5, ..." for the goals a row misses, or "".
std::string
missedGoals(const std::vector<std::pair<std::string, std::pair<double, double>>> &goals) {
    std::string missed;
    for (const auto &[what, figures] : goals) {
        if (figures.first > figures.second) {
            char text[96];
            std::snprintf(text, sizeof text, "%s %s %.2f > %.2f",
                          missed.empty() ? "  missed:" : ",", what.c_str(), figures.first,
                          figures.second);
            missed += text;
        }
    }
    return missed;
}

void printMakeTable(const std::vector<MakeRow> &rows, bool &met) {
    std::printf("\nmake as a user runs it, on its threads (%u of %u cores), beside fd (%s -u -t f) "
                "and its own floor on the same threads (the walk, its questions of each VTC file, "
                "each PRT file read):\n",
                defaultWalkThreads(), cores(), kFd);
    std::printf("%8s %9s %8s %8s %8s %8s %7s %7s %7s %9s %9s %8s\n", "layout", "VTC files",
                "walk us", "fd us", "floor us", "make us", "to fd", "floor", "growth", "make KiB",
                "floor KiB", "KiB/VTC");
    for (const MakeRow &row : rows) {
        const auto first = std::find_if(rows.begin(), rows.end(), [&row](const MakeRow &other) {
            return std::strcmp(other.layout, row.layout) == 0;
        });
        const double growth = perFile(row.make, row.vtcs) / perFile(first->make, first->vtcs);
        const double kibPerVtc =
            static_cast<double>(row.make.peakKiB - row.floor.peakKiB) / row.vtcs;
        const bool largest =
            &row == &rows.back() || std::strcmp((&row + 1)->layout, row.layout) != 0;
        const std::string missed =
            !largest ? std::string()
            : row.makeStatus != 0
                ? missedGoals({{"growth", {growth, kMostGrowth}}})
                : missedGoals({{"make/fd", {ratio(row.make, row.fd), kMostMakeToFd}},
                               {"make/floor", {ratio(row.make, row.floor), kMostMakeToItsFloor}},
                               {"growth", {growth, kMostGrowth}},
                               {"KiB/VTC", {kibPerVtc, kMostKiBPerVtc}}});
        met = met && missed.empty();
        std::printf("%8s %9d %8.2f %8.2f %8.2f %8.2f %7.2f %7.2f %7.2f %9ld %9ld %8.3f%s\n",
                    row.layout, row.vtcs, perFile(row.walkFloor, row.vtcs),
                    perFile(row.fd, row.vtcs), perFile(row.floor, row.vtcs),
                    perFile(row.make, row.vtcs), ratio(row.make, row.fd),
                    ratio(row.make, row.floor), growth, row.make.peakKiB, row.floor.peakKiB,
                    kibPerVtc, missed.c_str());
    }
    std::printf("(us per VTC file, each a process's time from its start; goals at the largest "
                "size: make at most %.1fx fd and %.1fx its floor, growth at most %.1f, at most "
                "%.1f KiB per VTC above its floor; where make leaves runs out, the growth alone)\n",
                kMostMakeToFd, kMostMakeToItsFloor, kMostGrowth, kMostKiBPerVtc);
}

// The lab layout as its templates say it: a subject's runs and protocols in
// vtc/ and prt/, or side by side.
const char *const kLabTemplates[][2] = {
    {"{subject}/vtc/run{run}_*.vtc", "{subject}/prt/run{run}.prt"},
    {"{subject}/run{run}_*.vtc", "{subject}/run{run}.prt"},
};
constexpr const char *kTemplateLayout = "template"; // the lab layout, made by its templates

// One round of make's measurements over root, each a program of its own.
void measureMakeRound(MakeRow &row, const fs::path &root) {
    const std::string folder = root.string();
    keepBest(row.walkFloor, program({self(), "--floor-walk", folder}, 0));
    keepBest(row.fd, program({onPath(kFd), "-u", "-t", "f", ".", folder}, 0));
    keepBest(row.floor,
             program({self(), "--floor-make", folder, std::to_string(defaultWalkThreads())}, 0));
    fs::remove(root / "prtvtcfilelist.txt");
    fs::remove(root / "prtvtc-list.patterns");
    std::vector<std::string> command = {kTool, "make", folder};
    if (std::strcmp(row.layout, kTemplateLayout) == 0) {
        for (const auto &pair : kLabTemplates) {
            command.insert(command.end(), {"--vtc-pattern", pair[0], "--prt-pattern", pair[1]});
        }
    }
    keepBest(row.make, program(command, row.makeStatus));
}

// make by templates against make by names, on the same lab study.
void printTemplateTable(const std::vector<MakeRow> &rows, bool &met) {
    std::printf("\nmake by templates (--vtc-pattern, --prt-pattern) against make by names, on "
                "the lab layout, as a user runs them:\n");
    std::printf("%9s %9s %12s %6s\n", "VTC files", "names us", "templates us", "ratio");
    for (const MakeRow &row : rows) {
        if (std::strcmp(row.layout, kTemplateLayout) != 0) {
            continue;
        }
        const auto byNames = std::find_if(rows.begin(), rows.end(), [&row](const MakeRow &other) {
            return std::strcmp(other.layout, "lab") == 0 && other.vtcs == row.vtcs;
        });
        if (byNames == rows.end()) {
            continue;
        }
        // At the largest size, as make's goals: a small study's time is mostly noise.
        const bool largest =
            &row == &rows.back() || std::strcmp((&row + 1)->layout, row.layout) != 0;
        const bool rowMet = !largest || ratio(row.make, byNames->make) <= kMostTemplateRatio;
        met = met && rowMet;
        std::printf("%9d %9.2f %12.2f %6.2f%s\n", row.vtcs, perFile(byNames->make, row.vtcs),
                    perFile(row.make, row.vtcs), ratio(row.make, byNames->make), mark(rowMet));
    }
    std::printf("(us per VTC file; goal at the largest size: at most %.1fx make by names)\n",
                kMostTemplateRatio);
}

// check of make's list, against the calls it needs.
struct Row {
    const char *layout;
    int vtcs;
    Measured checkFloor;
    Measured check;
};

void printCheckTable(const std::vector<Row> &rows, bool &met) {
    std::printf("\ncheck of make's list, against the system calls it needs:\n");
    std::printf("%8s %9s %9s %9s %6s\n", "layout", "pairs", "floor us", "check us", "ratio");
    for (const Row &row : rows) {
        // At the largest size, as make's goals: a small list's time is
        // mostly the start of check's threads.
        const bool largest =
            &row == &rows.back() || std::strcmp((&row + 1)->layout, row.layout) != 0;
        const bool rowMet = !largest || ratio(row.check, row.checkFloor) <= kMostCheckRatio;
        met = met && rowMet;
        std::printf("%8s %9d %9.2f %9.2f %6.2f%s\n", row.layout, row.vtcs,
                    perFile(row.checkFloor, row.vtcs), perFile(row.check, row.vtcs),
                    ratio(row.check, row.checkFloor), mark(rowMet));
    }
    std::printf("(us per pair; goal at the largest size: at most %.1fx the floor)\n",
                kMostCheckRatio);
}

void measureLayout(const Layout &layout, int vtcs, const fs::path &base,
                   std::vector<MakeRow> &makeRows, std::vector<Row> &rows) {
    const fs::path root = base / (std::string(layout.name) + "-" + std::to_string(vtcs));
    layout.make(root, vtcs);
    const fs::path list = root / "prtvtcfilelist.txt";
    MakeRow &makeRow =
        makeRows.emplace_back(MakeRow{layout.name, vtcs, layout.makeStatus, {}, {}, {}, {}});
    Row &row = rows.emplace_back(Row{layout.name, vtcs, {}, {}});
    // Interleaved, best of each: the machine's moods hit them alike.
    for (int round = 0; round < kRounds; ++round) {
        measureMakeRound(makeRow, root); // leaves make's list for check
        keepBest(row.checkFloor, inChild([&list] { floorCheck(list); }));
        keepBest(row.check, inChild([&list] { check(list); }));
    }
    fs::remove_all(root);
}

bool benchProtocols(int eventsFiles, const fs::path &base) {
    const fs::path root = base / "events";
    const fs::path output = base / "protocols";
    makeEventsDataset(root, eventsFiles);
    const auto clean = [&output] { fs::remove_all(output); };
    // An untimed run whose output is kept, only to learn what a PRT file looks like; its
    // measurement is dropped.
    inChild([&] { protocols(root, output); }, clean);
    // The floor writes as many bytes as protocols wrote for a run.
    const fs::path written =
        output / "sub-1" / "ses-01" / "func" / "sub-1_ses-01_task-faces_run-01_events.prt";
    // A missing file gives size 0 and so an empty string, which the test below turns into a clear
    // failure instead of a floor that writes empty files.
    std::string prt(fs::exists(written) ? fs::file_size(written) : 0, '\0');
    std::ifstream(written, std::ios::binary).read(prt.data(), static_cast<long>(prt.size()));
    if (prt.empty()) {
        fail("protocols wrote no PRT file where it was expected");
    }
    Measured floor;
    Measured tool;
    for (int round = 0; round < kRounds; ++round) {
        // The floor and the tool both start without the output folder, so neither gains from files
        // or folders that already exist.
        keepBest(floor, inChild([&] { floorProtocols(root, output, prt); }, clean));
        keepBest(tool, inChild([&] { protocols(root, output); }, clean));
    }
    fs::remove_all(root);
    fs::remove_all(output);
    const bool met = ratio(tool, floor) <= kMostProtocolsRatio;
    std::printf("\nprotocols, against the walk that reads each events file and writes its PRT "
                "file:\n%12s %9s %12s %6s\n%12d %9.2f %12.2f %6.2f%s\n",
                "events files", "floor us", "protocols us", "ratio", eventsFiles,
                perFile(floor, eventsFiles), perFile(tool, eventsFiles), ratio(tool, floor),
                mark(met));
    std::printf("(us per events file; goal: at most %.1fx the floor)\n", kMostProtocolsRatio);
    return met;
}

int benchNative(std::vector<int> sizes, const fs::path &base) {
    if (sizes.empty()) {
        sizes = {1000, 10000, 100000};
    }
    std::vector<MakeRow> makeRows;
    std::vector<Row> rows;
    const Layout templated{kTemplateLayout, kLayouts[1].make};
    for (const Layout *layout :
         {&kLayouts[0], &kLayouts[1], &kLayouts[2], &templated, &kLayouts[3]}) {
        for (const int vtcs : sizes) {
            measureLayout(*layout, vtcs, base, makeRows, rows);
        }
    }
    bool met = true;
    printMakeTable(makeRows, met);
    printTemplateTable(makeRows, met);
    printCheckTable(rows, met);
    met = benchProtocols(std::min(kEventsFiles, *std::max_element(sizes.begin(), sizes.end())),
                         base) &&
          met;
    std::printf("\ngoals: %s\n", met ? "met" : "missed");
    return 0;
}

// make, and its walk alone, over a BIDS tree on 1 to 16 threads, against the floor.
int benchScaling(int vtcs, const fs::path &base) {
    const fs::path root = base / "bids";
    kLayouts[0].make(root, vtcs);
    const fs::path list = root / "prtvtcfilelist.txt";
    const auto removeList = [&list] { fs::remove(list); };
    const std::vector<unsigned> threads = {1, 2, 4, 8, 16};
    Measured floor;
    std::vector<Measured> makes(threads.size());
    std::vector<Measured> walks(threads.size());
    std::vector<Measured> bareWalks(threads.size()); // asking nothing of the files
    for (int round = 0; round < kRounds; ++round) {
        keepBest(floor, inChild([&root] { floorWalk(root); }));
        for (std::size_t i = 0; i < threads.size(); ++i) {
            for (const bool look : {false, true}) {
                keepBest(look ? walks[i] : bareWalks[i], inChild([&root, &threads, i, look] {
                             StudyFiles files;
                             std::string error;
                             MakeLookOnWalk looks;
                             if (!walkOn(0, root, files, error, std::string(), threads[i],
                                         look ? &looks : nullptr)) {
                                 fail("no walk on threads in this build");
                             }
                         }));
            }
            keepBest(makes[i],
                     inChild([&root, &threads, i] { make(root, threads[i]); }, removeList));
        }
    }
    fs::remove_all(root);
    std::printf("\nover a BIDS tree of %d VTC files on %u cores, against the one-thread floor "
                "walk (%.3f s): the walk alone, the walk with what make asks of each VTC "
                "and PRT file, "
                "and make\n%8s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n",
                vtcs, cores(), floor.seconds, "threads", "walk s", "speed-up", "to floor",
                "looks s", "speed-up", "to floor", "make s", "speed-up", "to floor");
    for (std::size_t i = 0; i < threads.size(); ++i) {
        std::printf("%8u %9.3f %9.2f %9.2f %9.3f %9.2f %9.2f %9.3f %9.2f %9.2f\n", threads[i],
                    bareWalks[i].seconds, bareWalks[0].seconds / bareWalks[i].seconds,
                    ratio(bareWalks[i], floor), walks[i].seconds,
                    walks[0].seconds / walks[i].seconds, ratio(walks[i], floor), makes[i].seconds,
                    makes[0].seconds / makes[i].seconds, ratio(makes[i], floor));
    }
    return 0;
}

// Whether a Windows program is a 64-bit one, by its PE header's machine.
bool is64BitProgram(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::uint32_t header = 0;
    std::uint16_t machine = 0;
    // The four bytes at 0x3C hold the offset of the PE header. Its signature takes four bytes and
    // the machine field follows: a header at 0x80 puts the machine at 0x84.
    file.seekg(0x3C);
    file.read(reinterpret_cast<char *>(&header), sizeof header);
    file.seekg(header + 4);
    file.read(reinterpret_cast<char *>(&machine), sizeof machine);
    // One test is enough for all the steps above, as a stream that has failed stays failed: it
    // catches a file that cannot be opened as well as one that is too short.
    if (!file) {
        fail(path + " is no Windows program");
    }
    return machine == 0x8664;
}

// A path as Windows programs under Wine name it: on drive Z:, Wine's root.
std::string windowsPath(const fs::path &path) {
    // Made absolute first, because a drive letter in front of a relative path would name another
    // place: /tmp/a becomes Z:\tmp\a.
    std::string text = "Z:" + fs::absolute(path).string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

int benchWine(const fs::path &buildFolder, int runs, int rounds, const fs::path &base) {
    // Wine takes its prefix, which lies in the build, by an absolute path only.
    const fs::path build = fs::absolute(buildFolder);
    const fs::path wineRun = fs::path(PTVL_SOURCE_DIR) / "cmake" / "wine-run";
    const std::string tool = (build / "prtvtc_list" / "prtvtc-list.exe").string();
    const std::string floorProgram = (build / "bench" / "bench_floor.exe").string();
    const std::string prefix = (build / "wineprefix").string();
    const char *arch = is64BitProgram(tool) ? "win64" : "win32";
    setenv("PTVL_WINEPREFIX", prefix.c_str(), 1);
    setenv("WINEARCH", arch, 1);
    const std::string prefixScript = (fs::path(PTVL_SOURCE_DIR) / "cmake" / "wine-prefix").string();
    program({prefixScript, "create", prefix, arch}, 0);
    std::printf("\nunder Wine, %s, at %d runs, against a bare FindFirstFileExW walk (make) and "
                "the calls check needs (check), each a program of its own:\n",
                build.string().c_str(), runs);
    std::printf("%8s %9s %9s %6s %9s %9s %6s\n", "layout", "floor s", "make s", "ratio", "floor s",
                "check s", "ratio");
    bool met = true;
    for (const Layout &layout : kLayouts) {
        if (layout.makeStatus != 0) {
            continue; // the goals under Wine are those of studies make pairs whole
        }
        const fs::path root = base / (std::string(layout.name) + "-wine");
        layout.make(root, runs);
        const std::string folder = windowsPath(root);
        const std::string list = windowsPath(root / "prtvtcfilelist.txt");
        Measured walkFloor;
        Measured make;
        Measured checkFloor;
        Measured check;
        const std::string runner = wineRun.string();
        for (int round = 0; round < rounds; ++round) {
            keepBest(walkFloor, program({runner, floorProgram, "walk", folder}, 0));
            fs::remove(root / "prtvtcfilelist.txt");
            keepBest(make, program({runner, tool, "make", folder}, 0));
            keepBest(checkFloor, program({runner, floorProgram, "check", list}, 0));
            keepBest(check, program({runner, tool, "check", list}, 0));
        }
        fs::remove_all(root);
        const bool rowMet =
            ratio(make, walkFloor) <= kMostWineRatio && ratio(check, checkFloor) <= kMostWineRatio;
        met = met && rowMet;
        std::printf("%8s %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f%s\n", layout.name, walkFloor.seconds,
                    make.seconds, ratio(make, walkFloor), checkFloor.seconds, check.seconds,
                    ratio(check, checkFloor), mark(rowMet));
    }
    std::printf("(seconds, with Wine's start; goal: each at most %.1fx its floor): %s\n",
                kMostWineRatio, met ? "met" : "missed");
    program({prefixScript, "stop", prefix, arch}, 0);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    const fs::path base =
        fs::temp_directory_path() / ("bench-list-make-" + std::to_string(getpid()));
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // The floors, run by this program as programs of their own.
    if (arguments.size() == 2 && arguments[0] == "--floor-walk") {
        return floorWalk(arguments[1]) > 0 ? 0 : 1;
    }
    if (arguments.size() == 3 && arguments[0] == "--floor-make") {
        return floorMakeOnThreads(arguments[1],
                                  static_cast<unsigned>(std::atoi(arguments[2].c_str()))) > 0
                   ? 0
                   : 1;
    }
    // A tree left in place, to profile a command over: --tree LAYOUT VTC_FILES FOLDER.
    if (arguments.size() == 4 && arguments[0] == "--tree") {
        for (const Layout &layout : kLayouts) {
            if (arguments[1] == layout.name) {
                layout.make(arguments[3], std::atoi(arguments[2].c_str()));
                return 0;
            }
        }
        fail("no layout " + arguments[1]);
    }
    int status = 0;
    if (!arguments.empty() && arguments[0] == "--scaling") {
        status =
            benchScaling(arguments.size() > 1 ? std::atoi(arguments[1].c_str()) : 100000, base);
    } else if (arguments.size() > 1 && arguments[0] == "--wine") {
        status =
            benchWine(arguments[1], arguments.size() > 2 ? std::atoi(arguments[2].c_str()) : 50000,
                      arguments.size() > 3 ? std::atoi(arguments[3].c_str()) : kWineRounds, base);
    } else {
        std::vector<int> sizes;
        for (const std::string &argument : arguments) {
            sizes.push_back(std::atoi(argument.c_str()));
        }
        status = benchNative(sizes, base);
    }
    fs::remove_all(base);
    return status;
}
