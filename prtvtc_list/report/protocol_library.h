#pragma once

#include "prt_format/prt_reader.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// The PRT files of a list, each read once however many pairs name it, and
// each distinct content read and drawn once however many files hold it.
struct ProtocolFile {
    enum State { Read, Missing, CannotRead } state = Missing;
    std::string reason; // for CannotRead: why, in the system's words
    int content = -1;   // for Read: an index into contents()
};

struct ProtocolContent {
    PrtDocument document;
    std::size_t files = 0; // how many of the list's PRT files hold it
};

class ProtocolLibrary {
public:
    // The file at hostPath, in the host's code page, opened as the host opens
    // files: an index into files().
    int fileAt(const std::string &hostPath);

    const std::vector<ProtocolFile> &files() const { return files_; }
    const std::vector<ProtocolContent> &contents() const { return contents_; }

private:
    ProtocolFile read(const std::string &hostPath);

    std::vector<ProtocolFile> files_;
    std::vector<ProtocolContent> contents_;
    std::unordered_map<std::string, int> byPath_;
    std::unordered_map<std::string, int> byContent_;
    std::vector<char> buffer_; // each file is read through it
};
