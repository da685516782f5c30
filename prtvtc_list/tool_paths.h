#pragma once

#include "study_names/path_parts.h"

#include <filesystem>
#include <string>
#include <string_view>

// The one place where the list tool turns, cuts, joins, compares and shows
// paths. A path comes in one of two forms: with '/' between its folders, as
// study_names reads paths and as the walk finds a study's files (relative to
// the study's folder); or in the system's form, as the user's system writes
// it and the host opens it. What differs between the systems stands in
// tool_paths_posix.cpp and tool_paths_windows.cpp.

// The system's own separator: '\' on Windows, '/' elsewhere.
char systemSeparator();

// Whether c separates folders on this system: '/', and on Windows '\' too.
bool isSystemSeparator(char c);

// To '/': a path in the system's form with '/' for each separator (on POSIX
// a '\' is a character of a name and stays).
std::string withSlashes(std::string systemPath);

// To '/' from a path written on either system, as a list made on Windows
// names its files: every '\' becomes '/'.
std::string withSlashesOfAnySystem(std::string path);

// To the system's form: a '/' path with the system's separator for each '/'.
std::string inSystemForm(std::string slashPath);

// A path written on either system, in a form this system opens: on POSIX
// each '\' a '/'; on Windows, which takes both, as it is.
std::string inSystemFormFromAnySystem(std::string path);

// A '/' path as Windows writes it, whatever system this is: for the paths
// of a list made on Windows.
std::string inWindowsForm(std::string slashPath);

// Folder of a '/' path, with its last '/': "" for a name alone.
inline std::string_view folderOf(std::string_view slashPath) {
    return folderPartOf(slashPath);
}

// Name of a '/' path: what follows its last '/'.
inline std::string_view nameOf(std::string_view slashPath) {
    return fileNameOf(slashPath);
}

// A '/' path of a name in a '/' folder ("" for the top, else ending in '/');
// a subfolder's path is that and its '/'.
std::string inFolder(std::string_view slashFolder, std::string_view name);
std::string subfolderOf(std::string_view slashFolder, std::string_view name);

// Joins a folder in the system's form and a name, one separator between them
// (none when the folder is "" or already ends in one).
std::string joinedInSystemForm(const std::string &folder, std::string_view name);

// The form in which the file system compares paths, in UTF-8: lexically
// normal ("a/./b" is "a/b"), '/' between folders, and on Windows without
// regard to case ("a\\B" is "A/B").
std::string comparable(const std::string &utf8);

// Parts of comparable that differ between the systems: the length of a
// path's drive ("C:" on Windows), and the path in the case the file system
// compares names in.
std::size_t driveLength(const std::string &path);
std::string inComparedCase(const std::string &utf8);

// A path as the user's system writes it, in UTF-8, for the tool's words:
// a study-relative '/' path, or one the file system names.
std::string shown(std::string slashPath);
std::string shown(const std::filesystem::path &path);

// A path in the host's code page, in UTF-8 for the tool's words; as it is
// where it does not convert.
std::string shownHostPath(const char *hostPath);

#if defined(_WIN32)
// UTF-8 and the wide text of Windows' own functions, for paths and names.
std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(const wchar_t *wide, std::size_t units);
// joinedInSystemForm of wide text, as Windows' own functions take paths.
std::wstring joinedInSystemForm(const std::wstring &folder, const wchar_t *name);
#endif
