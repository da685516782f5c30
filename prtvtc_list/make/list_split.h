#pragma once

#include <string>
#include <vector>

// make --split-by: a list for each subject (or session) of a study, in that
// subject's (or session's) folder, since every run of a list is linked to
// the one VMR document open in the host, and runs in each subject's own space
// want that subject's VMR.
enum class SplitBy { None, Subject, Session };

// "subject", "session"; empty for None.
const char *splitNoun(SplitBy by);

// Where each of a study's VTC files goes, as make reads whose the runs are
// over the whole study (study_names/run_owner.h): the folders of subjects
// named after people (Müller/) are known only from all the paths together.
struct SplitPlaces {
    // By VTC file: the folder, relative to the study and ending in '/', whose
    // list it goes into, its subject's or its session's; "" for none.
    std::vector<std::string> folders;
    // By VTC file, where its folder is "": why ("its path names no subject's
    // folder"), as a left-out line says it of one file and of several.
    std::vector<std::string> whyNone;
    std::vector<std::string> whyNoneOfMany;
    // Where the subjects are folders of one level that carry no label: what
    // make says of the level it took, before it writes; else "".
    std::string levelTaken;
};

// vtcs: relative to the study, with '/'.
SplitPlaces splitPlacesOf(const std::vector<std::string> &vtcs, SplitBy by);
