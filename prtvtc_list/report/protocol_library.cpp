#include "prtvtc_list/report/protocol_library.h"

#include "prtvtc_list/messages.h"
#include "prtvtc_list/tool_platform.h"

#include <algorithm>
#include <cerrno>

namespace {

// No PRT file is near this size; a VTC file listed as a PRT file may be far larger.
constexpr std::size_t kLargestPrtFile = std::size_t{16} * 1024 * 1024;
constexpr std::size_t kReadStep = std::size_t{64} * 1024;
// A share takes this many files at a time, so that the shares seldom meet.
constexpr std::size_t kFilesTaken = 16;

} // namespace

int ProtocolLibrary::add(const std::string &hostPath) {
    if (const auto known = byPath_.find(hostPath); known != byPath_.end()) {
        return known->second;
    }
    const int file = static_cast<int>(paths_.size());
    paths_.push_back(hostPath);
    readings_.emplace_back();
    byPath_.emplace(paths_.back(), file);
    return file;
}

void ProtocolLibrary::readShare() {
    std::vector<char> buffer(kReadStep);
    ShareRead share;
    std::size_t read = 0;
    for (std::size_t first = nextFile_.fetch_add(kFilesTaken); first < paths_.size();
         first = nextFile_.fetch_add(kFilesTaken)) {
        const std::size_t end = std::min(first + kFilesTaken, paths_.size());
        for (std::size_t file = first; file < end; ++file) {
            this->read(file, buffer, share);
        }
        read += end - first;
    }
    if (read == 0) {
        return;
    }
    merge(share);
    // Every file is read once, and counted once its share has merged: the
    // share that counts the last settles.
    if (filesRead_.fetch_add(read) + read == paths_.size()) {
        settleNow();
    }
}

void ProtocolLibrary::merge(ShareRead &share) {
    const ToolLock lock(contentLock_);
    // A file that another share read by another path is that share's.
    for (auto &[identity, file] : share.byIdentity) {
        const auto [known, added] = byIdentity_.emplace(identity, file);
        if (added) {
            continue;
        }
        readings_[file].sameAs = static_cast<long long>(known->second);
        for (const std::size_t again : share.again) {
            if (readings_[again].sameAs == static_cast<long long>(file)) {
                readings_[again].sameAs = static_cast<long long>(known->second);
            }
        }
    }
    // Each content the share found is the first share's that found it.
    std::vector<std::size_t> global(share.found.size());
    while (!share.byContent.empty()) {
        auto node = share.byContent.extract(share.byContent.begin());
        const std::size_t local = node.mapped();
        node.mapped() = found_.size();
        const auto inserted = byContent_.insert(std::move(node));
        global[local] = inserted.position->second;
        if (inserted.inserted) {
            found_.push_back(std::move(share.found[local]));
        }
    }
    for (const std::size_t file : share.withContent) {
        readings_[file].found = global[readings_[file].found];
    }
}

void ProtocolLibrary::read(std::size_t file, std::vector<char> &buffer, ShareRead &share) {
    FileAsRead &reading = readings_[file];
    errno = 0;
    const FileForReading opened(paths_[file].c_str());
    if (!opened.isOpen()) {
        reading.error = errno;
        if (reading.error == EACCES && isFolder(paths_[file].c_str())) {
            reading.error = EISDIR; // what POSIX says of a folder read as a file
        }
        reading.state =
            reading.error == ENOENT || reading.error == ENAMETOOLONG || reading.error == EINVAL
                ? ProtocolFile::Missing
                : ProtocolFile::CannotRead;
        return;
    }
    // Another spelling of a path this share already took is that file, read once.
    if (std::string identity = opened.identity(); !identity.empty()) {
        const auto [known, added] = share.byIdentity.emplace(std::move(identity), file);
        if (!added) {
            reading.sameAs = static_cast<long long>(known->second);
            share.again.push_back(file);
            return;
        }
    }
    // Read straight into the buffer: a PRT file is small, and a study has thousands.
    std::string bytes;
    long long got = 0;
    while ((got = opened.read(buffer.data(), buffer.size())) > 0) {
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
        if (bytes.size() > kLargestPrtFile) {
            reading.state = ProtocolFile::CannotRead;
            reading.error = 0;
            return;
        }
    }
    if (got < 0) {
        reading.state =
            ProtocolFile::CannotRead; // a folder opens on POSIX, and then cannot be read
        reading.error = errno;
        return;
    }
    reading.state = ProtocolFile::Read;
    const auto [known, added] = share.byContent.emplace(std::move(bytes), share.found.size());
    reading.found = known->second;
    share.withContent.push_back(file);
    if (added) {
        share.found.push_back(std::make_unique<FoundContent>());
        share.found.back()->document = readPrt(known->first);
    }
}

void ProtocolLibrary::settle() {
    if (!settled_) {
        settleNow();
    }
}

void ProtocolLibrary::settleNow() {
    settled_ = true;
    files_.resize(paths_.size());
    // Each file's paths stand for it by the first of them in the list's
    // order, whichever share read it.
    std::vector<std::size_t> first(paths_.size());
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        first[i] = i;
    }
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (readings_[i].sameAs >= 0) {
            const auto reader = static_cast<std::size_t>(readings_[i].sameAs);
            first[reader] = std::min(first[reader], i);
        }
    }
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const bool another = readings_[i].sameAs >= 0;
        const std::size_t reader = another ? static_cast<std::size_t>(readings_[i].sameAs) : i;
        const FileAsRead &reading = readings_[reader];
        ProtocolFile &file = files_[i];
        file.same = static_cast<int>(first[reader]);
        file.state = reading.state;
        if (reading.state == ProtocolFile::CannotRead) {
            file.reason = reading.error == 0 ? "larger than 16 MiB, far too large for a PRT file"
                                             : systemReason(reading.error);
        } else if (reading.state == ProtocolFile::Read) {
            FoundContent &found = *found_[reading.found];
            if (!found.numbered) {
                found.numbered = true;
                found.content = contents_.size();
                contents_.push_back({std::move(found.document), 0});
            }
            file.content = static_cast<int>(found.content);
            if (first[reader] == i) {
                ++contents_[found.content].files;
            }
        }
    }
    byContent_.clear();
    byIdentity_.clear();
    found_.clear();
}
