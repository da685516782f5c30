/*
 * Writes, lists, reads and clears trees of files on disk. A StudyWriter keeps its root folder open
 * and makes files, folders and links by paths relative to it, first making the folders above each
 * and remembering them. The free functions take whole paths; listing and emptying share one way of
 * reading a folder and recurse through open descriptors, without entering links to folders below
 * the top. Writing and listing answer false on failure, while emptying and removing report
 * nothing.
 */
#include "fuzz/scratch_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

struct Entry {
    std::string name;
    unsigned char type; // DT_REG, DT_DIR, DT_LNK, ...
};

// The entries of an open folder but . and .., each with its type (asked of
// the file system only where the folder's listing does not say it); false
// when the folder cannot be read.
bool entriesOf(int folder, std::vector<Entry> &entries) {
    std::array<char, 8192> buffer{};
    for (;;) {
        // Each call carries on from where the descriptor's last listing stopped, so a folder is
        // listed in full only through a freshly opened descriptor.
        const ssize_t got = getdents64(folder, buffer.data(), buffer.size());
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        for (ssize_t at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer.data() + at);
            // Moves on before the test for . and .., so that skipping an entry cannot leave the
            // loop on the same record.
            at += entry->d_reclen;
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
                continue;
            }
            unsigned char type = entry->d_type;
            struct stat status {};
            if (type == DT_UNKNOWN &&
                fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
                type = S_ISDIR(status.st_mode)   ? DT_DIR
                       : S_ISLNK(status.st_mode) ? DT_LNK
                       : S_ISREG(status.st_mode) ? DT_REG
                                                 : DT_UNKNOWN;
            }
            entries.push_back({entry->d_name, type});
        }
    }
}

// O_NOFOLLOW makes a link fail to open, which keeps the recursive walks inside the tree. The
// caller closes the descriptor.
int openFolderIn(int parent, const char *name) {
    return openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The prefix is empty or ends in a slash: under "a/", an entry b is added as "a/b". A folder that
// cannot be read makes the answer false, but the rest is still listed.
bool addFilesUnder(int folder, const std::string &prefix, std::set<std::string> &files) {
    std::vector<Entry> entries;
    if (!entriesOf(folder, entries)) {
        return false;
    }
    bool readable = true;
    for (const Entry &entry : entries) {
        struct stat status {};
        // Flags of 0 follow the link: one to a regular file counts as a file, while one to a
        // folder or to nothing is passed over.
        if (entry.type == DT_REG ||
            (entry.type == DT_LNK && fstatat(folder, entry.name.c_str(), &status, 0) == 0 &&
             S_ISREG(status.st_mode))) {
            files.insert(prefix + entry.name);
        } else if (entry.type == DT_DIR) {
            const int inner = openFolderIn(folder, entry.name.c_str());
            // The earlier result comes last, since && would otherwise skip the recursion once any
            // folder had failed.
            readable =
                inner >= 0 && addFilesUnder(inner, prefix + entry.name + "/", files) && readable;
            if (inner >= 0) {
                close(inner);
            }
        }
    }
    return readable;
}

// The entries are gathered before the first removal, so that removing does not disturb the
// listing. The folder itself is left to the caller.
void removeEverythingIn(int folder) {
    std::vector<Entry> entries;
    entriesOf(folder, entries);
    for (const Entry &entry : entries) {
        if (entry.type == DT_DIR) {
            const int inner = openFolderIn(folder, entry.name.c_str());
            if (inner >= 0) {
                removeEverythingIn(inner);
                close(inner);
            }
            unlinkat(folder, entry.name.c_str(), AT_REMOVEDIR);
        } else {
            // Takes away a link itself, never what it points to.
            unlinkat(folder, entry.name.c_str(), 0);
        }
    }
}

bool isFolderIn(int parent, const char *name) {
    struct stat status {};
    return fstatat(parent, name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

// If the root does not open, root_ is negative and the calls relative to it fail, so the methods
// answer false.
StudyWriter::StudyWriter(const std::string &root)
    : root_(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

StudyWriter::~StudyWriter() {
    if (root_ >= 0) {
        close(root_);
    }
}

// A remembered folder is not looked at again, so folders made here must stay in place while the
// writer is in use.
bool StudyWriter::makeFolder(const std::string &relative) {
    if (folders_.count(relative) != 0) {
        return true;
    }
    // One that is there already was not made here: a folder only where it
    // is one, or a link to one.
    if (mkdirat(root_, relative.c_str(), 0777) != 0 &&
        (errno != EEXIST || !isFolderIn(root_, relative.c_str()))) {
        return false;
    }
    folders_.insert(relative);
    return true;
}

// Goes from the outermost in, as mkdirat makes one level at a time: "a/b/c" makes "a", then "a/b".
// A path without a slash needs nothing.
bool StudyWriter::folderAbove(const std::string &relative) {
    for (std::size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1)) {
        if (!makeFolder(relative.substr(0, slash))) {
            return false;
        }
    }
    return true;
}

bool StudyWriter::file(const std::string &relative, const std::string &bytes) {
    if (!folderAbove(relative)) {
        return false;
    }
    const int file =
        openat(root_, relative.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) {
        return false;
    }
    bool written = true;
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t wrote = write(file, bytes.data() + at, bytes.size() - at);
        // A write may take fewer bytes than asked, hence the loop; 0 counts as failure, or the
        // loop might never end.
        if (wrote <= 0) {
            written = false;
            break;
        }
        at += static_cast<std::size_t>(wrote);
    }
    // Closing comes first in the condition so that it happens even after a failed write.
    return close(file) == 0 && written;
}

bool StudyWriter::folder(const std::string &relative) {
    return folderAbove(relative) && makeFolder(relative);
}

bool StudyWriter::link(const std::string &relative, const char *target) {
    return folderAbove(relative) && symlinkat(target, root_, relative.c_str()) == 0;
}

// A file that cannot be opened reads the same as an empty one. The buffer is shared between calls,
// so two threads must not read at once.
std::string readFile(const std::string &path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return {};
    }
    // A study's files are small: most are read whole at the first call, and
    // one that gives less than asked of a file has given all there is.
    static std::array<char, 65536> buffer;
    std::string bytes;
    for (;;) {
        const ssize_t got = read(file, buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
        if (static_cast<std::size_t>(got) < buffer.size()) {
            break;
        }
    }
    close(file);
    return bytes;
}

bool exists(const std::string &path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

// Adds to the set without clearing it, and may have added files even when it answers false.
bool filesUnder(const std::string &folder, std::set<std::string> &files) {
    const int top = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) {
        return false;
    }
    const bool readable = addFilesUnder(top, std::string(), files);
    close(top);
    return readable;
}

void emptyFolder(const std::string &folder) {
    const int top = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) {
        mkdir(folder.c_str(), 0777);
        return;
    }
    removeEverythingIn(top);
    close(top);
}

// Also removes the folders that held the files, though rmdir leaves any that still hold something
// else. For "a/b/x" it unlinks the file, then tries "a/b" and "a"; the top folder stays.
void removeFiles(const std::string &folder, const std::set<std::string> &files) {
    std::set<std::string> folders;
    for (const std::string &file : files) {
        unlink((folder + "/" + file).c_str());
        for (std::size_t slash = file.find('/'); slash != std::string::npos;
             slash = file.find('/', slash + 1)) {
            folders.insert(file.substr(0, slash));
        }
    }
    // The deepest first: a folder's path is longer than those above it.
    std::vector<const std::string *> deepestFirst;
    for (const std::string &inner : folders) {
        deepestFirst.push_back(&inner);
    }
    std::sort(deepestFirst.begin(), deepestFirst.end(),
              [](const std::string *a, const std::string *b) { return a->size() > b->size(); });
    for (const std::string *inner : deepestFirst) {
        rmdir((folder + "/" + *inner).c_str());
    }
}
