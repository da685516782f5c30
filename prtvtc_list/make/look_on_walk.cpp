#include "prtvtc_list/make/look_on_walk.h"

#include "prtvtc_list/prt_on_disk.h"

#include <unordered_map>

namespace {

// What the look told of a folder's files, by their places in its listing.
struct FilesOfFolderSeen final : FolderNotes {
    std::vector<std::optional<VtcOnDisk>> vtcByEntry;
    // Only the PRT files that cannot be read: most read.
    std::unordered_map<std::size_t, std::string> whyPrtUnreadByEntry;
};

} // namespace

std::unique_ptr<FolderNotes> MakeLookOnWalk::lookAt(const OpenFolder &folder,
                                                    const FolderListing &listing,
                                                    const FilesOfFolder &files) const {
    auto notes = std::make_unique<FilesOfFolderSeen>();
    if (!files.vtcs.empty()) {
        notes->vtcByEntry.resize(listing.entries.size());
    }
    int folderWritable = -1; // asked once a folder, and only of a folder with a writable file
    for (const std::size_t i : files.vtcs) {
        const QuickLook quick = lookAtListedFile(folder, listing, listing.entries[i]);
        if (!quick.known) {
            continue; // asked again the slow way, for the reason
        }
        if (quick.writable && folderWritable < 0) {
            folderWritable = mayWriteIntoFolder(folder) ? 1 : 0;
        }
        notes->vtcByEntry[i] = onDiskOf(quick, folderWritable != 0);
    }
    for (const std::size_t i : readsPrts_ ? files.prts : std::vector<std::size_t>()) {
        std::string why = whyPrtCannotBeRead(folder, listing.terminatedNameOf(listing.entries[i]));
        if (!why.empty()) {
            notes->whyPrtUnreadByEntry.emplace(i, std::move(why));
        }
    }
    return notes;
}

void MakeLookOnWalk::takeVtc(const FolderNotes *notes, std::size_t entry) {
    const auto *seen = static_cast<const FilesOfFolderSeen *>(notes);
    onDisk.push_back(seen != nullptr && entry < seen->vtcByEntry.size() ? seen->vtcByEntry[entry]
                                                                        : std::nullopt);
}

void MakeLookOnWalk::takePrt(const FolderNotes *notes, std::size_t entry) {
    if (!readsPrts_) {
        return;
    }
    // lookAt notes every folder it is handed.
    const auto &unread = static_cast<const FilesOfFolderSeen *>(notes)->whyPrtUnreadByEntry;
    const auto why = unread.find(entry);
    whyPrtUnread.push_back(why != unread.end() ? why->second : std::string());
}
