#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// How the tool reads a folder and asks the quickest questions of a file,
// where the Windows and POSIX builds differ (folder_listing_posix.cpp and
// folder_listing_windows.cpp). A listing asks nothing of a file: on POSIX
// each folder is opened on its parent's descriptor and read with getdents64,
// each entry's type taken from its directory entry (a stat only where the
// file system does not say, or the entry is a link); on Windows each folder
// is listed with FindFirstFileExW, type and attributes from what the search
// returns.

// A file the host opens for reading and then saves, as the quickest calls
// tell it: on POSIX an open and an fstat of it, then whether this user may
// write it; on Windows its attributes and size in one call, then one open for
// reading and, unless it has the read-only attribute, for writing. Where they
// cannot tell (the file is missing, a folder, no ordinary file, or refused),
// known is false and the slow way must be asked, which gives the reason.
struct QuickLook {
    bool known = false;
    bool empty = false;
    bool writable = false;
};
QuickLook quickLookAt(const char *hostPath);

// A folder's identity in the file system, the same by every path that reaches
// it, as bytes to compare: on POSIX its device and inode, from an fstat of
// the descriptor the walk has open anyway; on Windows its final path in upper
// case, which only a folder reached through a reparse point (a junction or a
// link) must be opened for, the others' following from their parent's.
using FolderIdentity = std::string;

// A folder open for listing: on POSIX its descriptor, on Windows its path.
struct OpenFolder {
#if defined(_WIN32)
    std::wstring path;
#else
    int descriptor = -1;
#endif
    FolderIdentity identity;
};

// An entry of a folder that the walk wants: a folder, or a file whose name
// ends in one of the suffixes it asked for.
struct FolderEntry {
    enum Kind : std::uint8_t {
        File,          // an ordinary file, or a link to one
        Folder,        // a folder
        LinkedFolder,  // a link (a junction, a reparse point) to a folder
        LinkToNothing, // a link whose target is not there (or cannot be asked)
    };
    std::uint32_t at;     // the name's place in the listing's names
    std::uint32_t length; // in bytes of UTF-8
    Kind kind;
    bool hidden;   // by the system's own attribute (Windows)
    bool empty;    // a file of no bytes, as the listing says (Windows)
    bool readOnly; // by the system's own attribute (Windows)
    bool link;     // a file reached through a link, whose listed size is the link's
};

// A folder's entries, their names one after the other in one string, each
// ended by a '\0' so that the system can be asked of it where it lies.
struct FolderListing {
    std::string names;
    std::vector<FolderEntry> entries;
    std::size_t seen = 0; // every entry, wanted or not

    std::string nameOf(const FolderEntry &entry) const {
        return names.substr(entry.at, entry.length);
    }
    const char *terminatedNameOf(const FolderEntry &entry) const {
        return names.c_str() + entry.at;
    }
};

// Opens a folder by its path (the study's folder): false, with the system's
// reason, when it cannot be opened or its identity cannot be told.
bool openFolderAt(const std::filesystem::path &path, OpenFolder &folder, std::error_code &failure);

// Opens the subfolder that entry of parent's listing names (through the link,
// where it is one). False, with the system's reason, when it cannot be read;
// identityKnown then says whether its identity is known all the same.
bool openSubfolder(const OpenFolder &parent, const FolderListing &listing, const FolderEntry &entry,
                   OpenFolder &folder, bool &identityKnown, std::error_code &failure);

// Lists an open folder: every subfolder, and each file whose name ends in one
// of suffixes (lower case, compared without regard to the case of ASCII
// letters; null-terminated). False, with the system's reason, when reading
// fails; listing then holds what was read before.
bool listFolder(const OpenFolder &folder, const char *const *suffixes, FolderListing &listing,
                std::error_code &failure);

// Of a file that entry of the folder's listing names: whether it opens for
// reading, holds anything and may be written by this user, as quickLookAt
// tells it of a path: on POSIX asked by name on the folder's descriptor, the
// file opened only where that leaves a doubt; on Windows from what the
// listing says and one open.
QuickLook lookAtListedFile(const OpenFolder &folder, const FolderListing &listing,
                           const FolderEntry &entry);

// Whether this user may create files in the open folder, as folderIsWritable
// tells it of a path.
bool mayWriteIntoFolder(const OpenFolder &folder);

// Lets go of what opening took (the descriptor); the identity stays.
void closeFolder(OpenFolder &folder);
