// prtvtc-list make over generated studies, side by side with the bare walk
// of the same tree (std::filesystem::recursive_directory_iterator counting
// files), so that make's cost can be told from the file system's. Three
// layouts, as studies are laid out:
// - bids: a BIDS derivatives tree, eight runs a session, two sessions a
//   subject, each run with its events protocol beside it;
// - lab: a folder per subject, every subject with the same run and PRT names
//   (S00001/vtc/run1_SCCAI.vtc with S00001/prt/run1.prt, and every other
//   subject with both side by side);
// - shared: a BIDS tree of four tasks whose protocols are one per task in a
//   protocols/ folder at the top.
// Every file is empty. Each measurement runs in a child process of its own,
// so that its peak memory (max RSS) stands apart; the rounds take turns, and
// the best of five is kept.
//
// usage: bench_list_make [VTC_FILES ...]   (default: 1000 10000 100000)
#include "prtvtc_list/make/make_command.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;
constexpr int kRunsPerSession = 8;
constexpr int kSessions = 2;
constexpr const char *kTasks[] = {"faces", "houses", "motor", "rest"};

// The goals: per-VTC time at the largest size against the smallest, make's
// time against the walk's, and make's peak memory above the walk's per VTC.
constexpr double kMostGrowth = 1.3;
constexpr double kMostRatio = 2.5;
constexpr double kMostKiBPerVtc = 1.0;

std::string digits(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// A file of one byte: make leaves an empty VTC file out, as check reports it.
void touch(const fs::path &path) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fputc('x', file) == EOF || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

void makeBids(const fs::path &root, int vtcs, bool shared) {
    for (int i = 0; i < vtcs; ++i) {
        const int run = i % kRunsPerSession + 1;
        const int session = i / kRunsPerSession % kSessions + 1;
        const int subject = i / (kRunsPerSession * kSessions) + 1;
        const std::string sub = "sub-" + std::to_string(subject);
        const std::string ses = "ses-" + digits(session, 2);
        const fs::path folder = root / sub / ses / "func";
        if (run == 1) {
            fs::create_directories(folder);
        }
        const std::string task = shared ? kTasks[(run - 1) % 4] : "faces";
        const std::string stem = sub + "_" + ses + "_task-" + task + "_run-" + digits(run, 2);
        touch(folder / (stem + "_bold_SCCAI_3DMCTS_THPGLMF2c.vtc"));
        if (!shared) {
            touch(folder / (stem + "_events.prt"));
        }
    }
    if (shared) {
        fs::create_directories(root / "protocols");
        for (const char *task : kTasks) {
            touch(root / "protocols" / (std::string("task-") + task + ".prt"));
        }
    }
}

void makeLab(const fs::path &root, int vtcs) {
    for (int i = 0; i < vtcs; ++i) {
        const int run = i % kRunsPerSession + 1;
        const int subject = i / kRunsPerSession + 1;
        const fs::path folder = root / ("S" + digits(subject, 5));
        const bool apart = subject % 2 == 1;
        if (run == 1) {
            fs::create_directories(apart ? folder / "vtc" : folder);
            if (apart) {
                fs::create_directories(folder / "prt");
            }
        }
        const std::string name = "run" + std::to_string(run);
        touch((apart ? folder / "vtc" : folder) / (name + "_SCCAI_3DMCTS.vtc"));
        touch((apart ? folder / "prt" : folder) / (name + ".prt"));
    }
}

struct Layout {
    const char *name;
    void (*make)(const fs::path &root, int vtcs);
};

const Layout kLayouts[] = {
    {"bids", [](const fs::path &root, int vtcs) { makeBids(root, vtcs, false); }},
    {"lab", makeLab},
    {"shared", [](const fs::path &root, int vtcs) { makeBids(root, vtcs, true); }},
};

void bareWalk(const fs::path &root) {
    std::size_t files = 0;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root)) {
        files += entry.is_regular_file() ? 1U : 0U;
    }
    if (files == 0) {
        std::exit(1);
    }
}

// The list of the last round is removed before the clock starts.
void removeList(const fs::path &root) {
    fs::remove(root / "prtvtcfilelist.txt");
}

void make(const fs::path &root) {
    MakeOptions options;
    options.folder = root.u8string();
    std::FILE *quiet = std::freopen("/dev/null", "w", stdout);
    if (quiet == nullptr || runMake(options) != 0) {
        std::fprintf(stderr, "make did not pair every run of %s\n", root.c_str());
        std::exit(1);
    }
}

struct Measured {
    double seconds = 1e9;
    long peakKiB = 0;
};

// Runs work on root in a child process: its time, as it measures it, and its
// peak memory.
Measured inChild(void (*work)(const fs::path &), const fs::path &root,
                 void (*before)(const fs::path &) = nullptr) {
    int channel[2];
    if (pipe(channel) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (before != nullptr) {
            before(root);
        }
        const auto start = std::chrono::steady_clock::now();
        work(root);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool sent = write(channel[1], &seconds, sizeof seconds) == sizeof seconds;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    Measured measured;
    const bool got = read(channel[0], &measured.seconds, sizeof measured.seconds) ==
                     static_cast<ssize_t>(sizeof measured.seconds);
    close(channel[0]);
    int status = 0;
    struct rusage usage {};
    if (!got || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a measurement of %s failed\n", root.c_str());
        std::exit(1);
    }
    measured.peakKiB = usage.ru_maxrss; // Linux gives KiB
    return measured;
}

struct Row {
    const char *layout;
    int vtcs;
    Measured make;
    Measured walk;
};

void keepBest(Measured &best, const Measured &round) {
    best.seconds = std::min(best.seconds, round.seconds);
    best.peakKiB = std::max(best.peakKiB, round.peakKiB);
}

} // namespace

int main(int argc, char **argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {1000, 10000, 100000};
    }
    const fs::path base =
        fs::temp_directory_path() / ("bench-list-make-" + std::to_string(getpid()));
    std::vector<Row> rows;
    for (const Layout &layout : kLayouts) {
        for (const int vtcs : sizes) {
            const fs::path root = base / (std::string(layout.name) + "-" + std::to_string(vtcs));
            layout.make(root, vtcs);
            Row row{layout.name, vtcs, {}, {}};
            // Interleaved, best of each: the machine's moods hit both alike.
            for (int round = 0; round < kRounds; ++round) {
                keepBest(row.walk, inChild(bareWalk, root));
                keepBest(row.make, inChild(make, root, removeList));
            }
            rows.push_back(row);
            fs::remove_all(root);
        }
    }
    fs::remove_all(base);
    std::printf("\n%8s %10s %12s %12s %7s %8s %10s %10s %9s\n", "layout", "VTC files",
                "make us/VTC", "walk us/VTC", "ratio", "growth", "make KiB", "walk KiB", "KiB/VTC");
    bool met = true;
    for (const Row &row : rows) {
        const auto first = std::find_if(rows.begin(), rows.end(), [&row](const Row &other) {
            return std::string(other.layout) == row.layout;
        });
        const double perVtc = row.make.seconds / row.vtcs * 1e6;
        const double growth = perVtc / (first->make.seconds / first->vtcs * 1e6);
        const double ratio = row.make.seconds / row.walk.seconds;
        const double kibPerVtc =
            static_cast<double>(row.make.peakKiB - row.walk.peakKiB) / row.vtcs;
        const bool largest = &row == &rows.back() || std::string((&row + 1)->layout) != row.layout;
        const bool rowMet = ratio <= kMostRatio && (!largest || growth <= kMostGrowth) &&
                            (!largest || kibPerVtc <= kMostKiBPerVtc);
        met = met && rowMet;
        std::printf("%8s %10d %12.2f %12.2f %7.2f %8.2f %10ld %10ld %9.3f%s\n", row.layout,
                    row.vtcs, perVtc, row.walk.seconds / row.vtcs * 1e6, ratio, growth,
                    row.make.peakKiB, row.walk.peakKiB, kibPerVtc, rowMet ? "" : "  missed");
    }
    std::printf("\ngoals: ratio at most %.1f at every size; at the largest size, growth at most "
                "%.1f and at most %.1f KiB per VTC file above the walk: %s\n",
                kMostRatio, kMostGrowth, kMostKiBPerVtc, met ? "met" : "missed");
    return 0;
}
