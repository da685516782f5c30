// prtvtc-list make over generated studies, side by side with the bare walk
// of the same tree (std::filesystem::recursive_directory_iterator counting
// files), so that make's cost can be told from the file system's. Each study
// is laid out as a BIDS derivatives tree: eight runs a session, two sessions
// a subject, each run with its events protocol beside it (empty files).
//
// usage: bench_list_make [VTC_FILES ...]   (default: 1000 10000 100000)
#include "prtvtc_list/make/make_command.h"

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

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

void touch(const fs::path &path) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

void makeStudy(const fs::path &root, int vtcs) {
    for (int i = 0; i < vtcs; ++i) {
        const int run = i % kRunsPerSession + 1;
        const int session = i / kRunsPerSession % kSessions + 1;
        const int subject = i / (kRunsPerSession * kSessions) + 1;
        const std::string sub = "sub-" + std::to_string(subject);
        const std::string ses = "ses-" + twoDigits(session);
        const fs::path folder = root / sub / ses / "func";
        if (run == 1) {
            fs::create_directories(folder);
        }
        const std::string stem = sub + "_" + ses + "_task-faces_run-" + twoDigits(run);
        touch(folder / (stem + "_bold_SCCAI_3DMCTS_THPGLMF2c.vtc"));
        touch(folder / (stem + "_events.prt"));
    }
}

double secondsOf(void (*work)(const fs::path &), const fs::path &root) {
    const auto start = std::chrono::steady_clock::now();
    work(root);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t walked = 0;

void bareWalk(const fs::path &root) {
    std::size_t files = 0;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root)) {
        files += entry.is_regular_file() ? 1U : 0U;
    }
    walked = files;
}

void make(const fs::path &root) {
    fs::remove(root / "prtvtcfilelist.txt");
    MakeOptions options;
    options.folder = root.u8string();
    if (runMake(options) != 0) {
        std::fprintf(stderr, "make did not pair every run\n");
        std::exit(1);
    }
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
    struct Row {
        int vtcs;
        double make;
        double walk;
    };
    std::vector<Row> rows;
    for (const int vtcs : sizes) {
        const fs::path root = base / std::to_string(vtcs);
        makeStudy(root, vtcs);
        Row row{vtcs, 1e9, 1e9};
        // Interleaved, best of each: the machine's moods hit both alike.
        for (int round = 0; round < kRounds; ++round) {
            row.walk = std::min(row.walk, secondsOf(bareWalk, root));
            row.make = std::min(row.make, secondsOf(make, root));
        }
        rows.push_back(row);
        fs::remove_all(root);
    }
    fs::remove_all(base);
    std::printf("\n%10s %14s %14s %8s %12s\n", "VTC files", "make us/VTC", "walk us/VTC", "ratio",
                "vs smallest");
    for (const Row &row : rows) {
        const double perVtc = row.make / row.vtcs * 1e6;
        const double smallest = rows.front().make / rows.front().vtcs * 1e6;
        std::printf("%10d %14.2f %14.2f %8.2f %12.2f\n", row.vtcs, perVtc,
                    row.walk / row.vtcs * 1e6, row.make / row.walk, perVtc / smallest);
    }
    return walked > 0 ? 0 : 1;
}
