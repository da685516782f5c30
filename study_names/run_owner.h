#pragma once

#include "study_names/name_task.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Whose a run is, read from its VTC file's path (relative to a study or a
// list, with '/') as make and the report read it: the subject and session
// that its folders and name say, its task and its run. Each part as written;
// "" where the path says none.
//
// The subject: a sub-X entity of the file's name, else a folder sub-X, else
// the first folder labelled as subjects are (S01, Subject_03, P001: a label of
// a kind of letters, neither a session's nor a run's), else a folder of the
// study's subjects' level (StudyOwners below). The session: a ses-X entity,
// else a folder ses-X or of kind ses, sess or session, else the next labelled
// folder below the subject's (Block2, a date such as 2023-05-01), never a
// run's (run1/). Where the file's name and a folder both name the subject (or
// the session), the name's stands: for S01/sub-01_task-faces_bold.vtc the
// subject is sub-01, and that folder is its folder, since both say 1; under
// S01/ a sub-02 file is sub-02's, and S01/ is no folder of its (make
// --split-by puts it into no list, and says why). The task: the task entity
// of a BIDS-style name, else the task of a lab's name as name_task.h reads it
// (motor_imagery in motor_imagery_run1_SCCAI.vtc, nback in P01_nback_run1).
// The run: the run entity, else the run label of a lab name (run1, runA, 1 in
// faces_1).
struct RunOwner {
    std::string subject;
    std::string session;
    std::string task;
    std::string run;
    // The folders up to and with the subject's (or the session's) folder,
    // ending in '/': where a list of that subject's (or session's) runs goes.
    // "" where the subject (or session) is named only in the file's name, or
    // where the name and the folder name two.
    std::string subjectFolder;
    std::string sessionFolder;
    // Where the name and a folder name two subjects (or sessions): that
    // folder's name (S01 for S01/sub-02_...); else "".
    std::string otherSubjectFolder;
    std::string otherSessionFolder;
};

// Whose the runs of a study (or of a list) are, read over all their paths at
// once: a subject's folder named after the person (Müller/, Schmidt/) carries
// no label, and only the study's layout says which folders are its subjects'.
//
// The runs that no folder labels as a subject's are read together. The
// folders that all of them share (the study's, derivatives/) are no one's.
// Below them, a level of folders is no subject's where a name of it stands
// under two different folders above (vtc/, func/, pre/ and post/ under each
// subject), or where one of it is a session's or run's label (ses-1, run1) or
// a date (2023-05-01, 20230501): such a level and those below it are the
// subjects' data, sessions or runs. The last level above the first such one
// (or the deepest) parts the runs as far as the subjects do; the subjects'
// level is the first at or above it that parts them as far (so groups such as
// patients/ and controls/, each holding several subjects, are not subjects):
// patients/Müller/vtc/, Müller/2023-05-01/vtc/ and Müller/faces_run1.vtc all
// give Müller. There is no such level, and so no subject, where fewer than two
// folders stand at it (one subject alone); where the file names' sub entities
// say that one folder holds two subjects or one subject stands in two
// folders; where the very first level below the shared folders is already no
// subject's (ses-1/Müller/, Run1/Müller/); or where as many names repeat
// below that level as stand at it: subjects outnumber what each of them holds
// alike, and Müller/ and Schmidt/, each with pre/ and post/, may as well be
// pre/ and post/, each with Müller/ and Schmidt/. Paths of uneven depth count
// at a level only where they reach it.
class StudyOwners {
public:
    // A VTC file's path, relative, with '/'.
    void addVtcPath(std::string_view path);
    // Once every path is in.
    void settle();

    // The run of the i-th path added.
    RunOwner ownerOf(std::size_t path, const ProcessingSteps &steps) const;

    // The subjects' level of unlabelled folders that settle found: the first
    // such subject's folder (patients/Müller/), and how many there are; ""
    // and 0 where none is read so.
    const std::string &namedSubjectExample() const { return namedExample_; }
    std::size_t namedSubjectCount() const { return namedCount_; }
    // Up to three of those folders' names, as written, in the paths' order.
    const std::vector<std::string> &namedSubjectNames() const { return namedNames_; }
    // Whether the i-th path's subject's folder is one of them.
    bool subjectFromLayout(std::size_t path) const {
        return path < namedDepth_.size() && namedDepth_[path] != 0;
    }

private:
    std::vector<std::string> paths_;
    // By path: how many folders of it lead to its subject's unlabelled
    // folder; 0 for none.
    std::vector<std::size_t> namedDepth_;
    std::string namedExample_;
    std::size_t namedCount_ = 0;
    std::vector<std::string> namedNames_;
};

// Whose one run is, where its path is read alone: no unlabelled folder is
// then a subject's.
RunOwner runOwnerOf(std::string_view vtcPath, const ProcessingSteps &steps);

// Whether a folder's name is a date: 2023-05-01, 2023_05_01, 2023.05.01 or
// 20230501, alone or before a separator and more (2023-05-01_1430).
bool isDateName(std::string_view name);
