#pragma once

#include "prt_format/prt_reader.h"
#include "prtvtc_list/tool_threads.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The PRT files of a list, each read once however many pairs name it and
// however they spell its path, and each distinct content read and drawn once
// however many files hold it.
struct ProtocolFile {
    enum State { Read, Missing, CannotRead } state = Missing;
    std::string reason; // for CannotRead: why, in the system's words
    int content = -1;   // for Read: an index into contents()
    // The first path named that is this file: an index into files(), the
    // file's own unless another spelling of its path came before it.
    int same = -1;
};

struct ProtocolContent {
    PrtDocument document;
    std::size_t files = 0; // how many of the list's PRT files hold it, each once
};

// First every file is named (add), then read, on as many threads at once as
// the caller gives readShare, and settled: its contents numbered in the order
// of the files that hold them, whichever thread read them first, so that the
// page is the same however the threads ran.
class ProtocolLibrary {
public:
    // The file at hostPath, in the host's code page, to be opened as the host
    // opens files: an index into files().
    int add(const std::string &hostPath);

    // Reads files that no other share has taken, until none is left. The
    // share that reads the last file settles the library, while the others
    // may still be at work elsewhere.
    void readShare();
    // Once every share has returned: settles the library if no share did.
    void settle();

    const std::vector<ProtocolFile> &files() const { return files_; }
    const std::vector<ProtocolContent> &contents() const { return contents_; }

private:
    // A file as a share read it: its bytes go into the content they hold.
    struct FileAsRead {
        ProtocolFile::State state = ProtocolFile::Missing;
        int error = 0;         // for CannotRead: errno, or 0 for a file far too large
        std::size_t found = 0; // for Read: an index into found_
        // Another path of a file that a share took first, which reads it
        // alone: an index into paths_; -1 for none.
        long long sameAs = -1;
    };
    struct FoundContent {
        PrtDocument document;
        std::size_t content = 0; // once settled
        bool numbered = false;
    };
    // What one share has read, apart from the others' until it is done: a
    // share waits on no other while it reads.
    struct ShareRead {
        std::unordered_map<std::string, std::size_t> byContent;  // into found
        std::unordered_map<std::string, std::size_t> byIdentity; // the file that reads each
        std::vector<std::unique_ptr<FoundContent>> found;
        std::vector<std::size_t> withContent; // its files read, their found into its own
        std::vector<std::size_t> again;       // its files that are another path of one it read
    };
    void read(std::size_t file, std::vector<char> &buffer, ShareRead &share);
    // Joins what a share read to what the others did, under contentLock_.
    void merge(ShareRead &share);
    void settleNow();

    std::deque<std::string> paths_; // where they stay, for byPath_'s keys
    std::unordered_map<std::string_view, int> byPath_;
    std::vector<FileAsRead> readings_;
    std::atomic<std::size_t> nextFile_{0};
    std::atomic<std::size_t> filesRead_{0};
    bool settled_ = false;
    ToolMutex contentLock_; // guards byContent_, found_ and byIdentity_ while shares merge
    std::unordered_map<std::string, std::size_t> byContent_;
    std::unordered_map<std::string, std::size_t> byIdentity_; // the path that reads each file
    std::vector<std::unique_ptr<FoundContent>> found_;

    std::vector<ProtocolFile> files_;
    std::vector<ProtocolContent> contents_;
};
