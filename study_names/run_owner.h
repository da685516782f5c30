#pragma once

#include "study_names/name_task.h"

#include <string>
#include <string_view>

// Whose a run is, read from its VTC file's path (relative to a study, with
// '/') as make reads it: the subject and session that its folders and name
// say, its task and its run. Each part as written; "" where the path says
// none.
//
// The subject: a folder or entity sub-X, else the first labelled folder of a
// kind other than a session's (S01, Subject_03, P001). The session: a folder
// or entity ses-X, else a labelled folder of kind ses, sess or session, else
// the next labelled folder below the subject's. The task: the task entity of
// a BIDS-style name, else the task of a lab's name as name_task.h reads it
// with the steps of the study's names (motor_imagery in
// motor_imagery_run1_SCCAI.vtc, nback in P01_nback_run1). The run: the run
// entity, else the run label of a lab name (run1, runA).
struct RunOwner {
    std::string subject;
    std::string session;
    std::string task;
    std::string run;
    // The folders up to and with the subject's (or the session's) folder,
    // ending in '/': where a list of that subject's (or session's) runs goes.
    // "" where the subject (or session) is named only in the file's name.
    std::string subjectFolder;
    std::string sessionFolder;
};

RunOwner runOwnerOf(std::string_view vtcPath, const ProcessingSteps &steps);
