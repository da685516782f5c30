#pragma once

#include "prtvtc_list/study_walk.h"
#include "prtvtc_list/vtc_on_disk.h"

#include <optional>
#include <vector>

// What make asks of each VTC file, asked while the walk has its folder open,
// on the walk's threads: whether the host can open and save it, as lookAtVtc
// would say, for each file the quickest calls can tell of; nothing for the
// others, which make asks again the slow way, for the system's reason.
class VtcLookOnWalk final : public VtcLook {
public:
    // Beside StudyFiles::vtcs, in its order.
    std::vector<std::optional<VtcOnDisk>> onDisk;

    std::unique_ptr<FolderNotes> lookAt(const OpenFolder &folder, const FolderListing &listing,
                                        const std::vector<std::size_t> &vtcEntries) const override;
    void take(const FolderNotes *notes, std::size_t entry) override;
};
