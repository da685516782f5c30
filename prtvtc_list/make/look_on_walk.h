#pragma once

#include "prtvtc_list/study_walk.h"
#include "prtvtc_list/vtc_on_disk.h"

#include <optional>
#include <string>
#include <vector>

// What make asks of the study's files, asked while the walk has their folder
// open, on the walk's threads: of each VTC file, whether the host can open
// and save it, as lookAtVtc would say, for each file the quickest calls can
// tell of (nothing for the others, which make asks again the slow way, for
// the system's reason); of each PRT file, whether it reads as a protocol.
class MakeLookOnWalk final : public StudyLook {
public:
    // readsPrts: whether the PRT files are read; make reads none where the
    // user names the one PRT file for every run.
    explicit MakeLookOnWalk(bool readsPrts = true) : readsPrts_(readsPrts) {}

    // Beside StudyFiles::vtcs, in its order.
    std::vector<std::optional<VtcOnDisk>> onDisk;
    // Beside StudyFiles::prts, in its order, where the PRT files are read:
    // why each cannot be read, as whyPrtCannotBeRead says, or empty.
    std::vector<std::string> whyPrtUnread;

    std::unique_ptr<FolderNotes> lookAt(const OpenFolder &folder, const FolderListing &listing,
                                        const FilesOfFolder &files) const override;
    void takeVtc(const FolderNotes *notes, std::size_t entry) override;
    void takePrt(const FolderNotes *notes, std::size_t entry) override;

private:
    bool readsPrts_;
};
