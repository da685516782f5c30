#pragma once

#include <filesystem>

// A folder of the fuzzer's whole run, removed when the run ends. It is made
// in memory where the system has a file system there (a tmpfs: /dev/shm, the
// user's runtime folder), as the fuzzers make their files anew for every
// input; elsewhere, and where none can be written, in the temporary folder.
class ScratchFolder {
public:
    // name: what the folder's name starts with, as "ptvl-fuzz-make".
    explicit ScratchFolder(const char *name);
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    ~ScratchFolder();
    const std::filesystem::path &root() const { return root_; }

private:
    std::filesystem::path root_;
};
