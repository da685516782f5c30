#include "prtvtc_list/folder_listing.h"

#include "prtvtc_list/ascii_case.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// The kernel's own directory entry, as getdents64 fills its buffer (Linux).
struct KernelEntry {
    ino64_t inode;
    off64_t next;
    unsigned short length;
    unsigned char type;
    char name[1];
};

FolderIdentity identityOf(const struct stat &status) {
    const unsigned long long parts[] = {static_cast<unsigned long long>(status.st_dev),
                                        static_cast<unsigned long long>(status.st_ino)};
    FolderIdentity identity(reinterpret_cast<const char *>(parts), sizeof parts);
    return identity;
}

bool isDotOrDotDot(const char *name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool wanted(const char *name, std::size_t length, const char *const *suffixes) {
    for (; *suffixes != nullptr; ++suffixes) {
        const std::size_t size = std::strlen(*suffixes);
        if (length <= size) {
            continue;
        }
        std::size_t i = 0;
        while (i < size && foldedLetter(name[length - size + i]) == (*suffixes)[i]) {
            ++i;
        }
        if (i == size) {
            return true;
        }
    }
    return false;
}

// What an entry is that its directory entry does not say (a link, or a file
// system without types): a stat of the entry itself, then of its target.
bool kindOfUnclear(int folder, const char *name, unsigned char type, FolderEntry::Kind &kind) {
    struct stat status {};
    if (type == DT_UNKNOWN) {
        if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return false;
        }
        if (!S_ISLNK(status.st_mode)) {
            kind = S_ISDIR(status.st_mode) ? FolderEntry::Folder : FolderEntry::File;
            return S_ISDIR(status.st_mode) || S_ISREG(status.st_mode);
        }
    }
    // A link is what it points to; one whose target cannot be asked points to
    // nothing the host could open.
    if (fstatat(folder, name, &status, 0) != 0) {
        kind = FolderEntry::LinkToNothing;
        return true;
    }
    kind = S_ISDIR(status.st_mode) ? FolderEntry::LinkedFolder : FolderEntry::File;
    return S_ISDIR(status.st_mode) || S_ISREG(status.st_mode);
}

} // namespace

bool openFolderAt(const std::filesystem::path &path, OpenFolder &folder, std::error_code &failure) {
    folder.descriptor = open(path.c_str(), kFolderFlags);
    struct stat status {};
    if (folder.descriptor < 0 || fstat(folder.descriptor, &status) != 0) {
        failure.assign(errno, std::generic_category());
        closeFolder(folder);
        return false;
    }
    folder.identity = identityOf(status);
    return true;
}

bool openSubfolder(const OpenFolder &parent, const FolderListing &listing, const FolderEntry &entry,
                   OpenFolder &folder, bool &identityKnown, std::error_code &failure) {
    const std::string name = listing.nameOf(entry);
    folder.descriptor = openat(parent.descriptor, name.c_str(), kFolderFlags);
    struct stat status {};
    if (folder.descriptor >= 0 && fstat(folder.descriptor, &status) == 0) {
        identityKnown = true;
        folder.identity = identityOf(status);
        return true;
    }
    failure.assign(errno, std::generic_category());
    closeFolder(folder);
    // A folder that cannot be read may still say what it is, as stat does.
    identityKnown = fstatat(parent.descriptor, name.c_str(), &status, 0) == 0;
    if (identityKnown) {
        folder.identity = identityOf(status);
    }
    return false;
}

bool listFolder(const OpenFolder &folder, const char *const *suffixes, FolderListing &listing,
                std::error_code &failure) {
    alignas(8) char buffer[32 * 1024];
    for (;;) {
        const long got = syscall(SYS_getdents64, folder.descriptor, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0) {
                failure.assign(errno, std::generic_category());
            }
            return got == 0;
        }
        for (long at = 0; at < got;) {
            const auto *kernel = reinterpret_cast<const KernelEntry *>(buffer + at);
            at += kernel->length;
            const char *name = kernel->name;
            if (isDotOrDotDot(name)) {
                continue;
            }
            ++listing.seen;
            const std::size_t length = std::strlen(name);
            FolderEntry::Kind kind = FolderEntry::File;
            switch (kernel->type) {
            case DT_DIR:
                kind = FolderEntry::Folder;
                break;
            case DT_REG:
                if (!wanted(name, length, suffixes)) {
                    continue;
                }
                break;
            case DT_LNK:
            case DT_UNKNOWN:
                if (!kindOfUnclear(folder.descriptor, name, kernel->type, kind) ||
                    (kind != FolderEntry::Folder && kind != FolderEntry::LinkedFolder &&
                     !wanted(name, length, suffixes))) {
                    continue;
                }
                break;
            default:
                continue; // no file of a study: a device, a pipe, a socket
            }
            listing.entries.push_back({static_cast<std::uint32_t>(listing.names.size()),
                                       static_cast<std::uint32_t>(length), kind, false, false,
                                       false, kernel->type != DT_REG});
            listing.names.append(name, length + 1); // and its '\0'
        }
    }
}

// A file of folder (AT_FDCWD for a path), opened as the host's fopen opens it,
// so that it sees what the host sees; only an ordinary file's size says
// whether it holds anything.
static QuickLook quickLookIn(int folder, const char *name) {
    QuickLook look;
    const int descriptor = openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return look;
    }
    struct stat status {};
    look.known = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    static_cast<void>(close(descriptor));
    look.empty = status.st_size == 0;
    // Root and access control lists count; a file gone since is no reason.
    look.writable =
        look.known && (faccessat(folder, name, W_OK, AT_EACCESS) == 0 || errno == ENOENT);
    return look;
}

QuickLook quickLookAt(const char *hostPath) {
    return quickLookIn(AT_FDCWD, hostPath);
}

QuickLook lookAtListedFile(const OpenFolder &folder, const FolderListing &listing,
                           const FolderEntry &entry) {
    // Asked by name, with no descriptor of the file's own: an open and a
    // close of each of a study's many VTC files cost more than the two
    // questions, and on threads they contend for the process's table of
    // descriptors. Only where the answers leave a doubt (no ordinary file,
    // or not both readable and writable by this user) is it opened, as the
    // host would, so that what it says is what the host meets.
    const char *name = listing.terminatedNameOf(entry);
    struct stat status {};
    if (fstatat(folder.descriptor, name, &status, 0) == 0 && S_ISREG(status.st_mode) &&
        faccessat(folder.descriptor, name, R_OK | W_OK, AT_EACCESS) == 0) {
        QuickLook look;
        look.known = true;
        look.empty = status.st_size == 0;
        look.writable = true;
        return look;
    }
    return quickLookIn(folder.descriptor, name);
}

bool mayWriteIntoFolder(const OpenFolder &folder) {
    return faccessat(folder.descriptor, ".", W_OK | X_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

void closeFolder(OpenFolder &folder) {
    if (folder.descriptor >= 0) {
        static_cast<void>(close(folder.descriptor));
        folder.descriptor = -1;
    }
}
