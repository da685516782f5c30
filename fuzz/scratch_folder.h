#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A folder of the fuzzer's whole run, removed when the run ends: in memory
// where the system has such a folder, as files are made anew for every input.
class ScratchFolder {
public:
    // name: what the folder's name starts with, as "ptvl-fuzz-make".
    explicit ScratchFolder(const char *name) {
        std::error_code error;
        std::string pattern =
            (std::filesystem::is_directory("/dev/shm", error) ? std::string("/dev/shm")
                                                              : std::string("/tmp")) +
            "/" + name + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        root_ = pattern;
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path &root() const { return root_; }

private:
    std::filesystem::path root_;
};
