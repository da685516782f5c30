#pragma once

#include "prtvtc_list/study_walk.h"

// Says which folders of a study were not searched: those that cannot be read
// always, on standard error with the system's reason; hidden ones and
// sourcedata ones by their count, or each with verbose, as those reached
// again.
void sayUnsearchedFolders(const StudyFiles &files, bool verbose);
