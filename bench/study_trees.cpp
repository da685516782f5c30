/*
 * Writes synthetic study trees of tiny placeholder files under a given root, in one of four
 * layouts or as a dataset of events tables. Each builder counts a flat index upwards from 0 and
 * derives subject, session and run from it, so the same arguments give the same paths. A folder is
 * made when the index reaches its run 1, before any file goes into it. The first failed write
 * prints the path and ends the process.
 */
#include "bench/study_trees.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kRunsPerSession = 8;
constexpr int kSessions = 2;
constexpr int kEventsPerRun = 20;
// bidsRun picks from these with % 4, so adding or removing a task means changing that number too.
constexpr const char *kTasks[] = {"faces", "houses", "motor", "rest"};
// These must match the Levels keys in the JSON that makeEventsDataset writes; its % 3 is their
// count.
constexpr const char *kConditions[] = {"famous", "unfamiliar", "scrambled"};
// A VTC file that check and make take as one: not empty.
const std::string kVtcBytes = "VTC";

// The width pads but never cuts: digits(3, 2) gives "03", digits(123, 2) gives "123".
std::string digits(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// A PRT file that make reads as one: a protocol without conditions.
const char kPrtBytes[] = "FileVersion: 2\r\n\r\nNrOfConditions: 0\r\n";

// The folder must already exist, and a file already at path is replaced. fclose is checked because
// buffered bytes may only fail to reach the disk there.
void write(const fs::path &path, const std::string &bytes = {}) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

// The folder and name stem of the i-th run of a BIDS tree.
struct BidsRun {
    fs::path folder;
    std::string stem;
    int run;
};

// Runs turn fastest, then sessions, then subjects. With i = 27 and a null task: run 27 % 8 + 1 =
// 4, session 3 % 2 + 1 = 2, subject 27 / 16 + 1 = 2, so the stem is sub-2_ses-02_task-rest_run-04.
BidsRun bidsRun(const fs::path &root, int i, const char *task) {
    const int run = i % kRunsPerSession + 1;
    const int session = i / kRunsPerSession % kSessions + 1;
    const int subject = i / (kRunsPerSession * kSessions) + 1;
    const std::string sub = "sub-" + std::to_string(subject);
    const std::string ses = "ses-" + digits(session, 2);
    return {root / sub / ses / "func",
            sub + "_" + ses + "_task-" + (task != nullptr ? task : kTasks[(run - 1) % 4]) +
                "_run-" + digits(run, 2),
            run};
}

void makeBids(const fs::path &root, int vtcs, bool shared) {
    for (int i = 0; i < vtcs; ++i) {
        const BidsRun run = bidsRun(root, i, shared ? nullptr : "faces");
        if (run.run == 1) {
            fs::create_directories(run.folder);
        }
        write(run.folder / (run.stem + "_bold_SCCAI_3DMCTS_THPGLMF2c.vtc"), kVtcBytes);
        if (!shared) {
            write(run.folder / (run.stem + "_events.prt"), kPrtBytes);
        }
    }
    // One protocol per task serves the runs of every subject: runs 1 and 5 both point to
    // task-faces.prt by their task name alone.
    if (shared) {
        fs::create_directories(root / "protocols");
        for (const char *task : kTasks) {
            write(root / "protocols" / (std::string("task-") + task + ".prt"), kPrtBytes);
        }
    }
}

void makeLab(const fs::path &root, int vtcs, bool partial) {
    for (int i = 0; i < vtcs; ++i) {
        const int run = i % kRunsPerSession + 1;
        const int subject = i / kRunsPerSession + 1;
        const fs::path folder = root / ("S" + digits(subject, 5));
        // Odd subjects keep VTC and PRT files in separate folders, even ones side by side.
        const bool apart = subject % 2 == 1;
        if (run == 1) {
            fs::create_directories(apart ? folder / "vtc" : folder);
            if (apart) {
                fs::create_directories(folder / "prt");
            }
        }
        const std::string name = "run" + std::to_string(run);
        write((apart ? folder / "vtc" : folder) / (name + "_SCCAI_3DMCTS.vtc"), kVtcBytes);
        // When partial, subjects 4, 8, 12 and so on get no PRT file; being even, they have the
        // side by side form.
        if (!partial || subject % 4 != 0) {
            write((apart ? folder / "prt" : folder) / (name + ".prt"), kPrtBytes);
        }
    }
}

} // namespace

const Layout kLayouts[4] = {
    {"bids", [](const fs::path &root, int vtcs) { makeBids(root, vtcs, false); }},
    {"lab", [](const fs::path &root, int vtcs) { makeLab(root, vtcs, false); }},
    {"shared", [](const fs::path &root, int vtcs) { makeBids(root, vtcs, true); }},
    {"partial", [](const fs::path &root, int vtcs) { makeLab(root, vtcs, true); }, 1},
};

void makeEventsDataset(const fs::path &root, int eventsFiles) {
    fs::create_directories(root);
    // By BIDS inheritance this one sidecar at the root describes each task-faces events table
    // below, so its name must keep the task passed to bidsRun.
    write(root / "task-faces_events.json",
          R"({"trial_type": {"Levels": {"famous": "a famous face", "unfamiliar": "a face",)"
          R"( "scrambled": "a scrambled face"}}})"
          "\n");
    for (int i = 0; i < eventsFiles; ++i) {
        const BidsRun run = bidsRun(root, i, "faces");
        if (run.run == 1) {
            fs::create_directories(run.folder);
        }
        std::string table = "onset\tduration\ttrial_type\n";
        // Onsets are 12 apart and shifted by i % 7, so neighbouring files differ: i = 9, event 2
        // gives 24 + 2, written as 26.5, with "scrambled".
        for (int event = 0; event < kEventsPerRun; ++event) {
            table +=
                std::to_string(event * 12 + i % 7) + ".5\t2.25\t" + kConditions[event % 3] + "\n";
        }
        write(run.folder / (run.stem + "_events.tsv"), table);
    }
}
