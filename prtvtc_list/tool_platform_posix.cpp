/*
 * Puts each question to the system, mostly in one call, and turns the answer into a bool, text or
 * stream. The write checks share mayAccess; a stream and a FileForReading take their identity from
 * the same fstat, so the two compare. A FileForReading owns its descriptor until its destructor,
 * and a negative one marks a failed open.
 */
#include "prtvtc_list/tool_platform.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Whether the system lets this user, by the effective ids, have this access:
// root and access control lists included. A path that is not there is no
// reason to say so.
bool mayAccess(const char *hostPath, int mode) {
    // Any other error is a no: a read-only file system (EROFS) as much as a refusal (EACCES).
    return faccessat(AT_FDCWD, hostPath, mode, AT_EACCESS) == 0 || errno == ENOENT;
}

} // namespace

std::vector<std::string> commandLineArguments(int argc, char **argv) {
    // Skips the program's name; with argc 0 the min leaves an empty range instead of one starting
    // past its end.
    return {argv + std::min(argc, 1), argv + argc};
}

void writeText(std::FILE *stream, const std::string &utf8) {
    static_cast<void>(std::fwrite(utf8.data(), 1, utf8.size(), stream));
}

bool isTerminal(std::FILE *stream) {
    return isatty(fileno(stream)) != 0;
}

void releaseFreedMemory() {
    static_cast<void>(malloc_trim(0));
}

unsigned long processId() {
    return static_cast<unsigned long>(getpid());
}

bool hasConsoleOfItsOwn() {
    return false;
}

bool openInBrowser(const std::filesystem::path &page, std::string &why) {
    // xdg-open is looked up on PATH, as a shell would, but no shell reads the
    // page's name: it is an argument of its own.
    const char *path = std::getenv("PATH");
    bool found = false;
    // Each turn cuts one folder off the front: "/usr/bin:/bin" tries "/usr/bin/xdg-open", then
    // "/bin/xdg-open". At the last folder no colon is found, so the cut takes all the rest and the
    // loop ends.
    for (std::string_view folders = path == nullptr ? "" : path; !found && !folders.empty();) {
        const std::size_t colon = std::min(folders.find(':'), folders.size());
        const std::string candidate = std::string(folders.substr(0, colon)) + "/xdg-open";
        found = access(candidate.c_str(), X_OK) == 0;
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    if (!found) {
        why = "xdg-open is not installed";
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = page.string();
    char *arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ);
    // posix_spawnp returns the error number itself, so the message is made from that and not from
    // errno.
    if (failure != 0) {
        why = std::generic_category().message(failure);
        return false;
    }
    int status = 0;
    static_cast<void>(waitpid(child, &status, 0)); // xdg-open returns once the browser is started
    // A child ended by a signal has no exit status to read, so WIFEXITED is asked first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "xdg-open could not open it";
        return false;
    }
    return true;
}

const char *exampleStudyFolder() {
    return "/data/faces";
}

bool takesDroppedFiles() {
    return false;
}

bool fileIsWritable(const char *hostPath) {
    return mayAccess(hostPath, W_OK);
}

bool folderIsWritable(const char *hostPath) {
    // Creating a file in a folder takes search permission (X_OK) as well as write.
    return mayAccess(hostPath, W_OK | X_OK);
}

bool isSurelyThere(const char *hostPath) {
    return faccessat(AT_FDCWD, hostPath, F_OK, AT_EACCESS) == 0;
}

bool isFolder(const char *hostPath) {
    // stat follows symbolic links, so a link to a folder counts as one.
    struct stat status {};
    return stat(hostPath, &status) == 0 && S_ISDIR(status.st_mode);
}

namespace {

// Which file an open descriptor reads, as the file system knows it.
std::string identityOfDescriptor(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || status.st_ino == 0) {
        return {};
    }
    // Inode numbers are unique only within a device, so both go in; the colon keeps device 1,
    // inode 23 ("1:23") apart from device 12, inode 3 ("12:3").
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

} // namespace

std::string fileIdentity(std::FILE *file) {
    return identityOfDescriptor(fileno(file));
}

bool isForeignWindowsPath(const std::string &listed) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    // A drive needs a separator after it: "C:\a" and "C:/a" count, "C:a" does not.
    const bool drive =
        listed.size() > 2 &&
        ((listed[0] >= 'A' && listed[0] <= 'Z') || (listed[0] >= 'a' && listed[0] <= 'z')) &&
        listed[1] == ':' && separator(listed[2]);
    return drive || listed.compare(0, 2, "\\\\") == 0;
}

std::FILE *createNewFile(const std::filesystem::path &path) {
    // O_EXCL makes the check and the creation one step, so a file that another process creates
    // meanwhile is not overwritten.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE *file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        static_cast<void>(close(descriptor));
    } else {
        // The tool writes a file in one go: a buffer would only copy it.
        static_cast<void>(std::setvbuf(file, nullptr, _IONBF, 0));
    }
    return file;
}

std::FILE *openForReading(const std::filesystem::path &path) {
    return std::fopen(path.c_str(), "rb");
}

FileForReading::FileForReading(const std::filesystem::path &path)
    : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

FileForReading::FileForReading(const char *hostPath)
    : descriptor_(open(hostPath, O_RDONLY | O_CLOEXEC)) {}

// The name is looked up from folder.descriptor, which must be open during this call; the new
// descriptor does not depend on it afterwards.
FileForReading::FileForReading(const OpenFolder &folder, const char *name)
    : descriptor_(openat(folder.descriptor, name, O_RDONLY | O_CLOEXEC)) {}

FileForReading::~FileForReading() {
    if (descriptor_ >= 0) {
        const int error = errno;
        static_cast<void>(close(descriptor_));
        errno = error;
    }
}

long FileForReading::read(char *buffer, std::size_t size) const {
    // A signal can end read with EINTR before any byte arrives; that is no failure, so the call is
    // repeated. Fewer bytes than size does not mean the end: only 0 does.
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, size);
        if (got >= 0 || errno != EINTR) {
            return static_cast<long>(got);
        }
    }
}

std::string FileForReading::identity() const {
    return identityOfDescriptor(descriptor_);
}
