#include "list_format/listed_path.h"

#include "host_interface/host_code_page.h"
#include "list_format/short_copy.h"
#include "util/code_page_paths.h"

#include <cctype>
#include <cstring>

namespace {

// Length of the list path up to and including its last separator; the trail
// byte of a double-byte character is never one.
std::size_t folderLength(const char *listPath) {
    const bool hasLeadBytes = hostCodePageHasLeadBytes();
    std::size_t length = 0;
    for (std::size_t i = 0; listPath[i] != '\0'; ++i) {
        if (hasLeadBytes && isHostLeadByte(static_cast<unsigned char>(listPath[i])) &&
            listPath[i + 1] != '\0') {
            ++i;
        } else if (isPathSeparator(listPath[i])) {
            length = i + 1;
        }
    }
    return length;
}

} // namespace

bool isRelativeListedPath(const char *listed) {
    const bool startsWithDrive =
        std::isalpha(static_cast<unsigned char>(listed[0])) != 0 && listed[1] == ':';
    return !isPathSeparator(listed[0]) && !startsWithDrive;
}

ListFolder listFolderOf(const char *listPath) {
    return {listPath, folderLength(listPath)};
}

bool resolveListedPath(const ListFolder &folder, const char *listed, HostPath &resolved) {
    return resolveListedPath(folder, listed, std::strlen(listed), resolved);
}

bool resolveListedPath(const ListFolder &folder, const char *listed, std::size_t length,
                       HostPath &resolved) {
    const bool relative = isRelativeListedPath(listed);
    const std::size_t prefix = relative ? folder.length : 0;
    if (prefix + length > kMaxListedPathLength) {
        return false;
    }
    copyShort(resolved, folder.path, prefix);
    copyShort(resolved + prefix, listed, length + 1);
    // A relative path travels with its study to another system; an absolute
    // one names a place on the system it was made on.
    if (relative) {
        toHostSeparators(resolved + prefix);
    }
    return true;
}

bool resolveListedPath(const char *listPath, const char *listed, HostPath &resolved) {
    return resolveListedPath(listFolderOf(listPath), listed, resolved);
}
