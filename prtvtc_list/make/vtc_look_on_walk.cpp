#include "prtvtc_list/make/vtc_look_on_walk.h"

namespace {

// What the look told of a folder's VTC files, by their places in its listing.
struct VtcsOfFolder final : FolderNotes {
    std::vector<std::optional<VtcOnDisk>> byEntry;
};

} // namespace

std::unique_ptr<FolderNotes>
VtcLookOnWalk::lookAt(const OpenFolder &folder, const FolderListing &listing,
                      const std::vector<std::size_t> &vtcEntries) const {
    auto notes = std::make_unique<VtcsOfFolder>();
    if (vtcEntries.empty()) {
        return notes;
    }
    notes->byEntry.resize(listing.entries.size());
    int folderWritable = -1; // asked once a folder, and only of a folder with a writable file
    for (const std::size_t i : vtcEntries) {
        const QuickLook quick = lookAtListedFile(folder, listing, listing.entries[i]);
        if (!quick.known) {
            continue; // asked again the slow way, for the reason
        }
        if (quick.writable && folderWritable < 0) {
            folderWritable = mayWriteIntoFolder(folder) ? 1 : 0;
        }
        notes->byEntry[i] = onDiskOf(quick, folderWritable != 0);
    }
    return notes;
}

void VtcLookOnWalk::take(const FolderNotes *notes, std::size_t entry) {
    const auto *vtcs = static_cast<const VtcsOfFolder *>(notes);
    onDisk.push_back(vtcs != nullptr && entry < vtcs->byEntry.size() ? vtcs->byEntry[entry]
                                                                     : std::nullopt);
}
