#pragma once

#include "prtvtc_list/folder_listing.h"

#include <string>
#include <unordered_map>
#include <vector>

// What a VTC file on disk is to the host, which opens it, reads it and saves
// it in place: check reports it for each listed pair, and make leaves out
// every VTC file that check would report, in check's words.
struct VtcOnDisk {
    enum State { Readable, Empty, Missing, Unreadable } state = Missing;
    int error = 0;               // the system's error number when Unreadable
    bool fileReadOnly = false;   // the host cannot save it
    bool folderReadOnly = false; // nor into its folder
};

// Whether this user may write into folders, asked of the system once a
// folder: the VTC files of a list or a study share few folders.
class WritableFolders {
public:
    bool mayWriteInto(const std::string &hostFolder);

private:
    std::unordered_map<std::string, bool> known_;
};

// Opened the way the host opens it, in the host's code page; writability
// asked of the system for the file and its folder (of folders once each,
// when folders is given). Most VTC files can be opened and saved, and the
// quickest calls tell so; only the others are opened the host's way, for the
// system's reason.
VtcOnDisk lookAtVtc(const char *hostPath, WritableFolders *folders = nullptr);
// The same, with the quickest calls asked already (on another thread).
VtcOnDisk lookAtVtc(const QuickLook &quick, const char *hostPath, WritableFolders *folders);

// A VTC file that the quickest calls found to open for reading, and whether
// its folder may be written: what lookAtVtc would say of it.
VtcOnDisk onDiskOf(const QuickLook &quick, bool folderWritable);

// Whether a file of this host path opens the way the host opens it: for a
// listed PRT file, of which only the name is used.
bool fileIsThere(const char *hostPath);

// What check says of the VTC file, each reason a complete phrase after
// "PATH: ", in its order; nothing for a file the host can open and save.
// A missing file's reason is "the VTC file does not exist".
struct VtcReason {
    enum Kind { Missing, Unreadable, Empty, ReadOnly, FolderReadOnly } kind;
    std::string text;
};
std::vector<VtcReason> reasonsOf(const VtcOnDisk &look);

// The folder the host saves a VTC file into: its path up to the last separator.
std::string folderOfHostPath(const char *hostPath);
