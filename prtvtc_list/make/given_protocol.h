#pragma once

#include <filesystem>
#include <string>

// The one PRT file that make --prt gives every run: it must be a file that
// the PRT reader reads, for a list that pairs every run with something else
// (a VTC file, a note, an empty file) is a list of wrong analyses. Why path
// is no such file, in the reader's words or the system's ("line 1: not a PRT
// file: it does not start with FileVersion:", "the file is empty", "No such
// file or directory"); empty when it is one.
std::string whyNoGivenProtocol(const std::filesystem::path &path);
