#pragma once

#include "prtvtc_list/study_walk.h"

#include <string>
#include <vector>

// What make says of a study that seems to lack its PRT files, besides the VTC
// files it leaves out: events files that have no PRT file yet, which
// prtvtc-list protocols writes; PRT files saved with a second extension
// (run5.prt.txt, as a text editor saves a file whose extension Windows
// hides), which make does not take. folder is the study's, as the command
// line named it (UTF-8). A line each; none when there is nothing to say.
std::vector<std::string> missingProtocolHints(const StudyFiles &files, const std::string &folder);
