#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The VTC and PRT files of a study, found in one walk of its folder. Paths
// are relative to the folder, with '/' between folders, in UTF-8.
struct StudyFiles {
    std::vector<std::string> vtcs;
    std::vector<std::string> prts;
};

// False, with the system's reason in error, when the folder cannot be searched.
// On a terminal, a walk that takes more than a second shows how many files it
// has seen, on one line of standard error that it rewrites.
bool walkStudy(const std::filesystem::path &folder, StudyFiles &files, std::string &error);
