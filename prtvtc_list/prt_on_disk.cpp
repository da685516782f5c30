#include "prtvtc_list/prt_on_disk.h"

#include "prt_format/prt_reader.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/tool_platform.h"
#include "prtvtc_list/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// No PRT file is near this size; a VTC file named as a PRT file may be far larger.
constexpr std::size_t kLargestPrtFile = std::size_t{16} * 1024 * 1024;

// Why bytes, read as they were, do not make a PRT file, or empty when they do.
std::string whyNotPrt(bool read, const std::string &bytes) {
    // A folder opens on POSIX, and then cannot be read.
    if (!read) {
        return " (" + systemReason() + ")";
    }
    if (bytes.size() > kLargestPrtFile) {
        return " (larger than 16 MiB, far too large for a PRT file)";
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

} // namespace

std::string whyPrtCannotBeRead(const char *hostPath) {
    errno = 0;
    std::string bytes;
    const bool read = readHostFileBytes(hostPath, kLargestPrtFile, bytes);
    return whyNotPrt(read, bytes);
}

std::string whyPrtCannotBeRead(const std::filesystem::path &path) {
    errno = 0;
    std::string bytes;
    const bool read = readFileBytes(path, kLargestPrtFile, bytes);
    return whyNotPrt(read, bytes);
}

std::string whyPrtCannotBeRead(const OpenFolder &folder, const char *name) {
    errno = 0;
    std::string bytes;
    const bool read = readListedFileBytes(folder, name, kLargestPrtFile, bytes);
    return whyNotPrt(read, bytes);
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
