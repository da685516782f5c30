#pragma once

#include <cstddef>
#include <string_view>

// The parts of a path as study_names reads paths: relative to a study or a
// list, with '/' between folders.

// The folder part of path, with its last '/': "" for a file at the top.
inline std::string_view folderPartOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

// What follows the last '/' of path.
inline std::string_view fileNameOf(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

// "a/b/" gives "a/", "a/" gives "".
inline std::string_view parentFolderOf(std::string_view folder) {
    return folderPartOf(folder.substr(0, folder.size() - 1));
}

// How many leading folders two paths share ("a/b/x.prt" and "a/c/y.vtc": 1).
inline std::size_t sharedLeadingFolders(std::string_view a, std::string_view b) {
    std::size_t shared = 0;
    for (std::size_t i = 0;;) {
        const std::size_t endA = a.find('/', i);
        if (endA == std::string_view::npos || b.size() <= endA || b[endA] != '/' ||
            a.compare(i, endA - i, b, i, endA - i) != 0) {
            return shared;
        }
        ++shared;
        i = endA + 1;
    }
}

// Calls visit with each folder name of a path's folder part ("a/b/").
template <typename Visit> void forEachFolder(std::string_view path, Visit visit) {
    for (std::size_t start = 0, slash = path.find('/'); slash != std::string_view::npos;
         start = slash + 1, slash = path.find('/', start)) {
        if (slash > start) {
            visit(path.substr(start, slash - start));
        }
    }
}
