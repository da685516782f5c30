/*
 * Finds out whether the host could open, read and save a VTC file, and puts what stands in the way
 * into words. A look starts from the quick calls' answer; where that is not known, the file is
 * opened and one byte is read. Writability of the file and then of its folder follows, and
 * reasonsOf turns the result into phrases.
 */
#include "prtvtc_list/vtc_on_disk.h"

#include "list_format/listed_path.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/tool_platform.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
};

// Opened the way the host opens it: the C run-time's fopen, on Windows an
// ANSI function in the process's code page.
VtcOnDisk openedAsTheHostOpensIt(const char *path) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) {
        // No file can have a name too long for the file system, or one it
        // refuses (Windows: a '"' or a '*' in it).
        const int error = errno;
        VtcOnDisk look;
        // A name that cannot exist counts as missing; another error, such as EACCES, means that
        // something is there but cannot be opened.
        look.state = error == ENOENT || error == ENAMETOOLONG || error == EINVAL
                         ? VtcOnDisk::Missing
                         : VtcOnDisk::Unreadable;
        look.error = error;
        return look;
    }
    // A folder opens on POSIX, and then cannot be read.
    unsigned char byte = 0;
    VtcOnDisk look;
    if (std::fread(&byte, 1, 1, file.get()) == 1) {
        look.state = VtcOnDisk::Readable;
        return look;
    }
    // Taken before later calls can change errno. An empty file ends at once and sets feof; a
    // folder fails the read without it and so is Unreadable.
    look.error = errno;
    look.state = std::feof(file.get()) != 0 ? VtcOnDisk::Empty : VtcOnDisk::Unreadable;
    return look;
}

} // namespace

// The answer is kept for the object's life, so a later change of permissions is not noticed.
// Folders are told apart by their spelling alone. The map has no lock: threads must not share one
// object without their own.
bool WritableFolders::mayWriteInto(const std::string &hostFolder) {
    const auto known = known_.find(hostFolder);
    if (known != known_.end()) {
        return known->second;
    }
    const bool writable = folderIsWritable(hostFolder.c_str());
    known_.emplace(hostFolder, writable);
    return writable;
}

// Does not look at quick.known, so the caller must have checked it. As in lookAtVtc, a read-only
// file leaves folderReadOnly false.
VtcOnDisk onDiskOf(const QuickLook &quick, bool folderWritable) {
    VtcOnDisk look;
    look.state = quick.empty ? VtcOnDisk::Empty : VtcOnDisk::Readable;
    look.fileReadOnly = !quick.writable;
    look.folderReadOnly = quick.writable && !folderWritable;
    return look;
}

VtcOnDisk lookAtVtc(const char *hostPath, WritableFolders *folders) {
    return lookAtVtc(quickLookAt(hostPath), hostPath, folders);
}

VtcOnDisk lookAtVtc(const QuickLook &quick, const char *hostPath, WritableFolders *folders) {
    VtcOnDisk look;
    if (quick.known) {
        look.state = quick.empty ? VtcOnDisk::Empty : VtcOnDisk::Readable;
    } else {
        look = openedAsTheHostOpensIt(hostPath);
    }
    if (look.state == VtcOnDisk::Readable || look.state == VtcOnDisk::Empty) {
        look.fileReadOnly = !(quick.known ? quick.writable : fileIsWritable(hostPath));
        // The folder matters only when the file itself can be written, so at most one of the two
        // flags is set.
        if (!look.fileReadOnly) {
            const std::string folder = folderOfHostPath(hostPath);
            look.folderReadOnly = !(folders != nullptr ? folders->mayWriteInto(folder)
                                                       : folderIsWritable(folder.c_str()));
        }
    }
    return look;
}

bool fileIsThere(const char *hostPath) {
    // A file that is there but cannot be read also counts, since only Missing says no. The open is
    // tried only when the quicker question does not settle it.
    return isSurelyThere(hostPath) || openedAsTheHostOpensIt(hostPath).state != VtcOnDisk::Missing;
}

// An empty file that is also read-only gives two reasons, Empty first.
std::vector<VtcReason> reasonsOf(const VtcOnDisk &look) {
    std::vector<VtcReason> reasons;
    switch (look.state) {
    case VtcOnDisk::Missing:
        reasons.push_back({VtcReason::Missing, "the VTC file does not exist"});
        break;
    case VtcOnDisk::Unreadable:
        reasons.push_back({VtcReason::Unreadable,
                           "the VTC file cannot be read (" + systemReason(look.error) + ")"});
        break;
    case VtcOnDisk::Empty:
        reasons.push_back({VtcReason::Empty, "the VTC file is empty"});
        break;
    case VtcOnDisk::Readable:
        break;
    }
    if (look.fileReadOnly) {
        reasons.push_back(
            {VtcReason::ReadOnly, "the VTC file is read-only: the host cannot save it"});
    } else if (look.folderReadOnly) {
        reasons.push_back({VtcReason::FolderReadOnly,
                           "the VTC file's folder cannot be written: the host cannot save it"});
    }
    return reasons;
}

std::string folderOfHostPath(const char *hostPath) {
    const ListFolder folder = listFolderOf(hostPath);
    // A bare name such as "a.vtc" has no folder part; "." names the current folder, where an empty
    // string would name none.
    return folder.length == 0 ? std::string(".") : std::string(hostPath, folder.length);
}
