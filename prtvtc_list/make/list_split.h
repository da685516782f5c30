#pragma once

#include <string>

// make --split-by: a list for each subject (or session) of a study, in that
// subject's (or session's) folder, since every run of a list is linked to
// the one VMR document open in the host, and runs in each subject's own space
// want that subject's VMR.
enum class SplitBy { None, Subject, Session };

// "subject", "session"; empty for None.
const char *splitNoun(SplitBy by);

// The folder, relative to the study and ending in '/', whose list the VTC
// file (relative, with '/') goes into: its subject's or its session's folder,
// as make reads whose a run is. "" when its path names none (a subject named
// only in the file's name, a study without sessions).
std::string splitFolderOf(const std::string &vtc, SplitBy by);
