#include "prtvtc_list/tool_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

bool isOneOfMyGroups(gid_t group) {
    if (group == getegid()) {
        return true;
    }
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.end();
}

// The permission bits of the class this user falls in, as a mask of r, w, x.
unsigned permissionsFor(const struct stat &status) {
    const auto mode = static_cast<unsigned>(status.st_mode);
    if (status.st_uid == geteuid()) {
        return (mode >> 6U) & 7U;
    }
    if (isOneOfMyGroups(status.st_gid)) {
        return (mode >> 3U) & 7U;
    }
    return mode & 7U;
}

constexpr unsigned kWrite = 2;
constexpr unsigned kSearch = 1;

} // namespace

std::vector<std::string> commandLineArguments(int argc, char **argv) {
    return {argv + std::min(argc, 1), argv + argc};
}

void writeText(std::FILE *stream, const std::string &utf8) {
    static_cast<void>(std::fwrite(utf8.data(), 1, utf8.size(), stream));
}

bool isTerminal(std::FILE *stream) {
    return isatty(fileno(stream)) != 0;
}

bool hasConsoleOfItsOwn() {
    return false;
}

bool fileIsWritable(const char *hostPath) {
    struct stat status {};
    return stat(hostPath, &status) != 0 || (permissionsFor(status) & kWrite) != 0;
}

bool folderIsWritable(const char *hostPath) {
    struct stat status {};
    const unsigned needed = kWrite | kSearch;
    return stat(hostPath, &status) != 0 || (permissionsFor(status) & needed) == needed;
}

std::string pathForComparison(const std::string &utf8) {
    return utf8;
}

std::FILE *createNewFile(const std::filesystem::path &path) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE *file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        static_cast<void>(close(descriptor));
    }
    return file;
}

std::FILE *openForReading(const std::filesystem::path &path) {
    return std::fopen(path.c_str(), "rb");
}

bool folderIdentityOf(const std::filesystem::path &folder, FolderIdentity &identity,
                      std::error_code &failure) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) {
        failure.assign(errno, std::generic_category());
        return false;
    }
    identity = {status.st_dev, status.st_ino};
    return true;
}

bool isHiddenFolder(const std::filesystem::path & /*folder*/) {
    return false;
}
