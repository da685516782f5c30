#include "prtvtc_list/prt_on_disk.h"

#include "prt_format/prt_reader.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/task_threads.h"
#include "prtvtc_list/tool_platform.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// No PRT file is near this size; a VTC file named as a PRT file may be far larger.
constexpr std::size_t kLargestPrtFile = std::size_t{16} * 1024 * 1024;
constexpr std::size_t kReadStep = std::size_t{64} * 1024;

struct FileCloser {
    void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
};

// Why the bytes that readStep gives cannot be read as a protocol; empty
// when they can. readStep(buffer, size) puts up to size bytes in buffer and
// says how many, 0 at the end, -1 (errno set) on an error.
template <typename ReadStep> std::string whyBytesCannotBeRead(const ReadStep &readStep) {
    std::string bytes;
    std::vector<char> buffer(kReadStep);
    long long got = 0;
    while ((got = readStep(buffer.data(), buffer.size())) > 0) {
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
        if (bytes.size() > kLargestPrtFile) {
            return " (larger than 16 MiB, far too large for a PRT file)";
        }
    }
    // A folder opens on POSIX, and then cannot be read.
    if (got < 0) {
        return " (" + systemReason() + ")";
    }
    const PrtDocument document = readPrt(bytes);
    if (document.readable) {
        return {};
    }
    return ": " +
           (document.errorLine > 0 ? "line " + std::to_string(document.errorLine) + ": "
                                   : std::string()) +
           document.error;
}

// opened is null, with errno set, where the file did not open.
std::string whyCannotBeRead(std::FILE *file) {
    const std::unique_ptr<std::FILE, FileCloser> opened(file);
    if (!opened) {
        return " (" + systemReason() + ")";
    }
    return whyBytesCannotBeRead([&opened](char *buffer, std::size_t size) {
        const std::size_t got = std::fread(buffer, 1, size, opened.get());
        return got == 0 && std::ferror(opened.get()) != 0 ? -1LL : static_cast<long long>(got);
    });
}

} // namespace

std::string whyPrtCannotBeRead(const char *hostPath) {
    // The system's own calls: the C library's streams take one lock of the
    // whole process at each open and close, which check's threads would
    // wait on.
    errno = 0;
    const ReadOnlyFile opened(hostPath);
    if (!opened.isOpen()) {
        return " (" + systemReason() + ")";
    }
    return whyBytesCannotBeRead(
        [&opened](char *buffer, std::size_t size) { return opened.read(buffer, size); });
}

std::string whyPrtCannotBeRead(const std::filesystem::path &path) {
    errno = 0;
    return whyCannotBeRead(openForReading(path));
}

std::vector<std::string> whyEachPrtCannotBeRead(const std::filesystem::path &folder,
                                                const std::vector<std::string> &relative,
                                                const std::vector<bool> &wanted, unsigned threads) {
    // So few files are read sooner than threads start.
    constexpr std::size_t kFilesReadOnThreads = 64;
    std::vector<std::string> why(relative.size());
    const auto read = [&](std::size_t i) {
        if (i < wanted.size() && wanted[i]) {
            why[i] = whyPrtCannotBeRead(folder / std::filesystem::u8path(relative[i]));
        }
    };
    if (threads == 1 || relative.size() < kFilesReadOnThreads) {
        for (std::size_t i = 0; i < relative.size(); ++i) {
            read(i);
        }
    } else {
        eachOnThreads(relative.size(), read);
    }
    return why;
}

std::string PrtFilesRead::whyCannotBeRead(const std::string &hostPath) {
    {
        const ToolLock lock(lock_);
        if (const auto known = known_.find(hostPath); known != known_.end()) {
            return known->second;
        }
    }
    // Read outside the lock: two threads that meet on one file both read it.
    std::string why = whyPrtCannotBeRead(hostPath.c_str());
    const ToolLock lock(lock_);
    known_.emplace(hostPath, why);
    return why;
}
