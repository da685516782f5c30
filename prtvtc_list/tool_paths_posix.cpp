/*
 * On POSIX '/' is the only separator, so these conversions return the path as it came, except that
 * text from either system has each '\' turned.
 */
#include "prtvtc_list/tool_paths.h"

char systemSeparator() {
    return '/';
}

bool isSystemSeparator(char c) {
    return c == '/';
}

std::string withSlashes(std::string systemPath) {
    return systemPath;
}

std::string inSystemForm(std::string slashPath) {
    return slashPath;
}

std::string inSystemFormFromAnySystem(std::string path) {
    return withSlashesOfAnySystem(std::move(path));
}

std::size_t driveLength(const std::string & /*path*/) {
    return 0;
}

std::string inComparedCase(const std::string &utf8) {
    return utf8;
}
