#include "prtvtc_list/tool_paths.h"

#include "host_interface/host_code_page.h"

#include <algorithm>

std::string withSlashesOfAnySystem(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string inWindowsForm(std::string slashPath) {
    std::replace(slashPath.begin(), slashPath.end(), '/', '\\');
    return slashPath;
}

std::string inFolder(std::string_view slashFolder, std::string_view name) {
    std::string path;
    path.reserve(slashFolder.size() + name.size());
    path.append(slashFolder).append(name);
    return path;
}

std::string subfolderOf(std::string_view slashFolder, std::string_view name) {
    std::string path;
    path.reserve(slashFolder.size() + name.size() + 1);
    path.append(slashFolder).append(name).push_back('/');
    return path;
}

std::string joinedInSystemForm(const std::string &folder, std::string_view name) {
    std::string joined = folder;
    if (!joined.empty() && !isSystemSeparator(joined.back())) {
        joined += systemSeparator();
    }
    joined.append(name);
    return joined;
}

namespace {

// Whether the lexically normal form of path may differ from it in more than
// its separators: a "." or ".." among its names, or an empty one (doubled
// separators, one at the end, the two before a Windows server), after its
// root (with its drive).
bool mayChangeWhenNormal(const std::string &path) {
    std::size_t start = driveLength(path);
    if (start < path.size() && isSystemSeparator(path[start])) {
        ++start;
    }
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isSystemSeparator(path[end])) {
            ++end;
        }
        const std::size_t length = end - start;
        if (length == 0 || (length == 1 && path[start] == '.') ||
            (length == 2 && path[start] == '.' && path[start + 1] == '.')) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

std::string comparable(const std::string &utf8) {
    if (mayChangeWhenNormal(utf8)) {
        return inComparedCase(std::filesystem::u8path(utf8).lexically_normal().generic_u8string());
    }
    // Nearly every path is normal already: only its separators change.
    std::string generic = utf8;
    std::replace_if(generic.begin(), generic.end(), isSystemSeparator, '/');
    return inComparedCase(generic);
}

std::string shown(std::string slashPath) {
    return inSystemForm(std::move(slashPath));
}

std::string shown(const std::filesystem::path &path) {
    return path.u8string();
}

std::string shownHostPath(const char *hostPath) {
    std::string utf8;
    return utf8FromHostText(hostPath, utf8) ? utf8 : std::string(hostPath);
}
