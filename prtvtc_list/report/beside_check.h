#pragma once

#include "list_format/byte_source.h"
#include "prtvtc_list/check/list_check.h"
#include "prtvtc_list/report/listed_runs.h"
#include "prtvtc_list/report/protocol_library.h"
#include "study_names/run_owner.h"

#include <functional>
#include <string>
#include <vector>

// What the report reads before it draws: check's findings, worked out on the
// calling thread, and beside them, on threads of their own, the list's pairs
// read once more, their PRT files (into the library, settled) and whose each
// run is. Both wait mostly for the file system, each on files of its own, so
// the report takes little longer than check alone.
struct ReadForReport {
    ListCheck check;
    bool runsRead = true; // false when the list could be read only once
    std::vector<ListedRun> runs;
    std::vector<int> files;            // by run: its PRT file in the library, or -1
    std::vector<RunOwner> owners;      // by run
    std::vector<std::string> evidence; // by run: where its PRT file's words stand in its VTC's path
};

// list is open at its start; hostListPath names it in the host's code page,
// listShown as the user did, and listFolder (UTF-8) is the folder a run's
// path is read from. Once the runs, their PRT files (the library settled),
// owners and evidence are read, whileChecking is called with them, on one
// of the threads, while check may still be at work: it may take what it
// needs of them but must leave check's findings alone. It is not called
// where the list's runs could not be read. threads: as many as the files
// are read on at most (0: as many as taskThreads says).
ReadForReport readBesideCheck(ByteSource &list, const std::string &hostListPath,
                              const std::string &listShown, const std::string &listFolder,
                              ProtocolLibrary &library,
                              const std::function<void(ReadForReport &)> &whileChecking,
                              unsigned threads = 0);
