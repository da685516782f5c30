/*
 * Creates a uniquely named folder for the run in the first candidate place that accepts one, and
 * deletes it with its contents on destruction. The constructor goes through the same places twice,
 * first taking only those on a tmpfs or ramfs. If both passes fail it aborts the process, so a
 * constructed object has a folder.
 */
#include "fuzz/scratch_folder.h"

#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace {

bool inMemory(const std::string &folder) {
    struct statfs system {};
    return statfs(folder.c_str(), &system) == 0 &&
           (system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC);
}

std::string fromEnvironment(const char *variable) {
    const char *value = std::getenv(variable);
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace

ScratchFolder::ScratchFolder(const char *name) {
    std::vector<std::string> places = {"/dev/shm", fromEnvironment("XDG_RUNTIME_DIR"),
                                       fromEnvironment("TMPDIR"), "/tmp"};
    // First the places in memory, then any: a /dev/shm that is full or not
    // to be written gives way to the next.
    for (const bool memoryOnly : {true, false}) {
        for (const std::string &place : places) {
            if (place.empty() || (memoryOnly && !inMemory(place))) {
                continue;
            }
            // mkdtemp replaces the six X in place, so each try needs a fresh, writable string,
            // which then holds the folder's real path.
            std::string pattern = place + "/" + name + "-XXXXXX";
            if (mkdtemp(pattern.data()) != nullptr) {
                root_ = pattern;
                return;
            }
        }
    }
    std::perror("no scratch folder can be made in /dev/shm, $TMPDIR or /tmp");
    std::abort();
}

ScratchFolder::~ScratchFolder() {
    // A failed removal lands in this code instead of being thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}
