#pragma once

#include "study_names/whose_protocol.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The PRT file that comes nearest to a VTC file that no PRT file serves, so
// that the user is shown the way: nback_run1_final.prt for
// nback_run1_SCCAI.vtc, which lacks final. A PRT file comes near when it
// holds every word of the run's task, lacks none that another run's path
// holds and has no owning folder that the run's path lacks (a protocol of
// another task, run or subject is no near miss), and shares a
// word with the run's name; the nearest holds the most words that the run's
// path holds, then shares the most leading folders with it.
struct NearMiss {
    bool found = false;
    std::size_t prt = 0;
    // The first word of its name that the VTC file's path lacks, as written;
    // "" where the path holds them all (then its name does not begin the run's).
    std::string lacking;
};

class NearestProtocols {
public:
    // paths: the study's PRT files, relative to the study, with '/'; owners:
    // whose they are, as the study's runs say it.
    NearestProtocols(const std::vector<std::string> &paths, const FolderOwners &owners);
    // From several threads at once.
    NearMiss of(std::string_view vtc) const;

private:
    const std::vector<std::string> &paths_;
    const FolderOwners &owners_;
    std::unordered_map<std::string, std::vector<std::size_t>> byWord_;
    // The keys of the folders that say whose each PRT file is, read once for
    // each folder: by PRT file, an index into ownerKeys_.
    std::vector<std::vector<std::string>> ownerKeys_;
    std::vector<std::size_t> ownerKeysOf_;
};
