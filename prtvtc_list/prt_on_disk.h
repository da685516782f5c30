#pragma once

#include "prtvtc_list/folder_listing.h"
#include "prtvtc_list/tool_threads.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

// Whether a PRT file that is there can be read as the one PRT reader reads
// it: the host would link its run all the same, but the analysis that reads
// the protocol later would fail. check says so of a pair, and make leaves
// such a run out.

// Why the PRT file at hostPath (in the host's code page, opened as the host
// opens files) cannot be read, after "the PRT file cannot be read": " (the
// system's reason)" or ": line N: the reader's reason". Empty when it reads.
std::string whyPrtCannotBeRead(const char *hostPath);
// The same of a file named as the file system names it, such as one a walk found.
std::string whyPrtCannotBeRead(const std::filesystem::path &path);

// The same of a file of a folder that a walk has open, by its listed name.
std::string whyPrtCannotBeRead(const OpenFolder &folder, const char *name);

// The same, each file read once however many runs name it, from several
// threads at once.
class PrtFilesRead {
public:
    std::string whyCannotBeRead(const std::string &hostPath);

private:
    ToolMutex lock_; // guards known_
    std::unordered_map<std::string, std::string> known_;
};
