#include "prtvtc_list/report/protocol_library.h"

#include "prtvtc_list/messages.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// No PRT file is near this size; a VTC file listed as a PRT file may be far larger.
constexpr std::size_t kLargestPrtFile = std::size_t{16} * 1024 * 1024;
constexpr std::size_t kReadStep = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
};

} // namespace

int ProtocolLibrary::fileAt(const std::string &hostPath) {
    const auto [known, added] = byPath_.emplace(hostPath, static_cast<int>(files_.size()));
    if (added) {
        files_.push_back(read(hostPath));
    }
    return known->second;
}

ProtocolFile ProtocolLibrary::read(const std::string &hostPath) {
    ProtocolFile file;
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> opened(std::fopen(hostPath.c_str(), "rb"));
    if (!opened) {
        const int error = errno;
        if (error == ENOENT || error == ENAMETOOLONG || error == EINVAL) {
            return file;
        }
        file.state = ProtocolFile::CannotRead;
        file.reason = systemReason(error);
        return file;
    }
    // Read straight into the bytes, without the C library's buffer (and the
    // look at the file's size that it takes first): a PRT file is small,
    // and a study has thousands.
    static_cast<void>(std::setvbuf(opened.get(), nullptr, _IONBF, 0));
    buffer_.resize(kReadStep);
    std::string bytes;
    for (std::size_t got = 0; (got = std::fread(buffer_.data(), 1, kReadStep, opened.get())) > 0;) {
        bytes.append(buffer_.data(), got);
        if (bytes.size() > kLargestPrtFile) {
            file.state = ProtocolFile::CannotRead;
            file.reason = "larger than 16 MiB, far too large for a PRT file";
            return file;
        }
    }
    if (std::ferror(opened.get()) != 0) {
        file.state = ProtocolFile::CannotRead;
        file.reason = systemReason(); // a folder opens on POSIX, and then cannot be read
        return file;
    }
    file.state = ProtocolFile::Read;
    const auto [known, added] =
        byContent_.emplace(std::move(bytes), static_cast<int>(contents_.size()));
    if (added) {
        contents_.push_back({readPrt(known->first), 0});
    }
    file.content = known->second;
    ++contents_[static_cast<std::size_t>(file.content)].files;
    return file;
}
