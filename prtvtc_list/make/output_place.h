#pragma once

#include <filesystem>
#include <string>

// Where make writes the list that --output names (UTF-8, as given): a
// relative path, a name alone or with folders, is taken from the study's
// folder (absolute; in a BIDS dataset, the folder that stands for it), not
// from the folder make runs in; an absolute path is where it says.
std::filesystem::path outputPlace(const std::filesystem::path &studyFolder,
                                  const std::string &output);
