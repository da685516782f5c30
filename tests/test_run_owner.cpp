// Whose run a VTC path is, read alone and across a study's layout.
#include "study_names/run_owner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A VTC path and whose run it is, read alone: subject, session, task, run,
// the subject's folder, the session's, and a folder that names another
// subject or session than the file's name.
struct OwnerCase {
    // A string literal from the table below, so the pointer stays valid for the whole run of the
    // tests. It is both the input and the text that names the case when it fails.
    const char *vtc;
    // Filled by position: the eight values of a case follow the order in which RunOwner declares
    // its fields. Two strings swapped still compile, so keep the order when adding a case. An
    // empty string means that the path tells nothing for that field.
    RunOwner owner;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OwnerCase. Without it a failing case would be shown as the raw bytes of the struct rather than
// by its path.
std::ostream &operator<<(std::ostream &out, const OwnerCase &c) {
    return out << c.vtc;
}

// Adds no state to the parameter. TEST_P and INSTANTIATE_TEST_SUITE_P refer to the class by this
// name, so a rename has to reach them too.
class RunOwners : public testing::TestWithParam<OwnerCase> {};

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others. A failure is
// reported at a line in here; the parameter printed with the test tells which path it was.
void expectOwner(const RunOwner &owner, const RunOwner &wanted) {
    EXPECT_EQ(owner.subject, wanted.subject);
    EXPECT_EQ(owner.session, wanted.session);
    EXPECT_EQ(owner.task, wanted.task);
    EXPECT_EQ(owner.run, wanted.run);
    // A folder is expected as the path from the top down to it, with a closing slash:
    // patients/S01/Block2/faces_run3_SCCAI.vtc gives "patients/S01/". A session above its subject
    // is the shorter of the two: "Session1/" beside "Session1/S01/".
    EXPECT_EQ(owner.subjectFolder, wanted.subjectFolder);
    EXPECT_EQ(owner.sessionFolder, wanted.sessionFolder);
    // Expected as the bare folder name without a slash, and only where folder and file name
    // disagree. S01/sub-02_... gives "S01" here and an empty subjectFolder, while S01/sub-01_...
    // counts as agreement: it gives "S01/" as subjectFolder and nothing here.
    EXPECT_EQ(owner.otherSubjectFolder, wanted.otherSubjectFolder);
    // Works as for the subject: ses-1 above a name with ses-2 is expected here. A date is no
    // contradiction, so S01/2023-05-01/ above the same ses-2 stays the session's folder and this
    // is empty.
    EXPECT_EQ(owner.otherSessionFolder, wanted.otherSessionFolder);
}

TEST_P(RunOwners, AreReadFromThePathAsMakeReadsIt) {
    // The call gets one path and knows nothing of its neighbours. That is why
    // Mueller/faces_SCCAI.vtc is expected to give eight empty strings here, while StudyOwnersOf
    // below expects such names to be taken once other paths stand beside them.
    expectOwner(runOwnerOf(GetParam().vtc, ProcessingSteps()), GetParam().owner);
}

// The task is the words before the run's label, less a subject that the name repeats:
// P01_nback_run1_SCCAI gives "nback", motor_imagery_run1_SCCAI gives "motor_imagery". With neither
// a run label nor a task entity in the name there is no task, as in S01/run1/faces_SCCAI.vtc.
// Cases are numbered by position in the test names, so one put in the middle renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RunOwners,
    testing::Values(
        OwnerCase{"sub-01/ses-02/func/sub-01_ses-02_task-faces_run-1_bold.vtc",
                  {"sub-01", "ses-02", "faces", "1", "sub-01/", "sub-01/ses-02/", "", ""}},
        OwnerCase{"derivatives/sub-01_task-faces_run-01_bold.vtc",
                  {"sub-01", "", "faces", "01", "", "", "", ""}},
        OwnerCase{"S01/ses2/vtc/motor_imagery_run1_SCCAI.vtc",
                  {"S01", "ses2", "motor_imagery", "run1", "S01/", "S01/ses2/", "", ""}},
        OwnerCase{
            "patients/S01/Block2/faces_run3_SCCAI.vtc",
            {"S01", "Block2", "faces", "run3", "patients/S01/", "patients/S01/Block2/", "", ""}},
        OwnerCase{"Session1/S01/run1_SCCAI.vtc",
                  {"S01", "Session1", "", "run1", "Session1/S01/", "Session1/", "", ""}},
        // A session's folder of kind sess, below the subject or above.
        OwnerCase{"S01/sess1/vtc/faces_run1.vtc",
                  {"S01", "sess1", "faces", "run1", "S01/", "S01/sess1/", "", ""}},
        OwnerCase{"sess2/P03/faces_run1.vtc",
                  {"P03", "sess2", "faces", "run1", "sess2/P03/", "sess2/", "", ""}},
        // A run's folder is no session's below a subject, nor a subject's above one.
        OwnerCase{"S01/run1/faces_SCCAI.vtc", {"S01", "", "", "", "S01/", "", "", ""}},
        OwnerCase{"Run1/S01/faces_SCCAI.vtc", {"S01", "", "", "", "Run1/S01/", "", "", ""}},
        OwnerCase{"Run1/faces_SCCAI.vtc", {"", "", "", "", "", "", "", ""}},
        // A date is a session's below a subject, and no subject above one.
        OwnerCase{"S01/2023-05-01/vtc/faces_run1.vtc",
                  {"S01", "2023-05-01", "faces", "run1", "S01/", "S01/2023-05-01/", "", ""}},
        OwnerCase{"20230501/S01/faces_run1.vtc",
                  {"S01", "", "faces", "run1", "20230501/S01/", "", "", ""}},
        // Labels that name no subject: an entity of another key, a kind with
        // digits, a number alone (where the path is read alone).
        OwnerCase{"task-faces/fmriprep-20.2.0/007/faces_run1.vtc",
                  {"", "", "faces", "run1", "", "", "", ""}},
        // Where the name and a folder both name the subject, the name's stands;
        // the folder stays its own where both say the same.
        OwnerCase{"S01/sub-01_task-faces_bold.vtc",
                  {"sub-01", "", "faces", "", "S01/", "", "", ""}},
        OwnerCase{"S01/sub-02_task-faces_bold.vtc", {"sub-02", "", "faces", "", "", "", "S01", ""}},
        OwnerCase{"sub-01/ses-1/sub-01_ses-2_task-faces_bold.vtc",
                  {"sub-01", "ses-2", "faces", "", "sub-01/", "", "", "ses-1"}},
        OwnerCase{"S01/2023-05-01/sub-01_ses-2_task-faces_bold.vtc",
                  {"sub-01", "ses-2", "faces", "", "S01/", "S01/2023-05-01/", "", ""}},
        OwnerCase{"Mueller/faces_SCCAI.vtc", {"", "", "", "", "", "", "", ""}},
        OwnerCase{"P01/P01_nback_run1_SCCAI.vtc", {"P01", "", "nback", "run1", "P01/", "", "", ""}},
        OwnerCase{"P01/nback_runB_SCCAI.vtc", {"P01", "", "nback", "runB", "P01/", "", "", ""}},
        OwnerCase{"P01/rest-closed_r2.vtc", {"P01", "", "rest-closed", "r2", "P01/", "", "", ""}},
        // A label without a kind is a run's; a word alone is none.
        OwnerCase{"P01/faces_1.vtc", {"P01", "", "faces", "1", "P01/", "", "", ""}}));

TEST(DateNames, AreToldFromNumbersAndLabels) {
    // Year, month and day may be joined by one kind of separator or by none, and something may
    // follow after an underscore or a space, such as a time.
    for (const char *date : {"2023-05-01", "2023_05_01", "2023.05.01", "20230501", "1999-12-31",
                             "2023-05-01_1430", "2023-05-01 pm"}) {
        // The loop shares one line among the dates, so the message has to say which one failed.
        EXPECT_TRUE(isDateName(date)) << date;
    }
    // Each of these breaks one rule or is no date at all: a month of one digit, two different
    // separators, month 13, days 32 and 00, a year as early as 1899, a ninth digit, a letter
    // straight after the day or before the year, then plain numbers and a word.
    for (const char *other :
         {"2023-5-01", "2023-05_01", "2023-13-01", "2023-05-32", "2023-05-00", "1899-05-01",
          "202305011", "2023-05-01x", "S2023-05-01", "2023", "007", "Mueller"}) {
        EXPECT_FALSE(isDateName(other)) << other;
    }
}

// A study's VTC paths and, for each, the subject that Whose shows and its
// folder (where its list goes with --split-by subject); the session's folder,
// for the paths that show one.
struct StudyOwnerCase {
    const char *layout;
    // The order matters: the lists below are matched to these paths by index, so each of them
    // needs as many entries as this one, apart from an empty sessionFolders.
    std::vector<std::string> vtcs;
    // An empty string where no subject may be named.
    std::vector<std::string> subjects;
    // Independent of the subject: Müller/sub-01_task-faces_bold.vtc has subject "sub-01" and
    // folder "Müller/", while a folder that holds both sub-01 and sub-02 belongs to neither, so
    // their folders are empty although the subjects are known.
    std::vector<std::string> subjectFolders;
    std::vector<std::string> sessionFolders; // empty: every one ""
};

std::ostream &operator<<(std::ostream &out, const StudyOwnerCase &c) {
    return out << c.layout;
}

class StudyOwnersOf : public testing::TestWithParam<StudyOwnerCase> {};

// The calls go in three steps: add every path, settle once, then ask for each run by its index.
TEST_P(StudyOwnersOf, TakeUnlabelledSubjectsFromTheLayout) {
    const StudyOwnerCase &study = GetParam();
    StudyOwners owners;
    for (const std::string &vtc : study.vtcs) {
        // The position in which a path is added is the index that ownerOf and subjectFromLayout
        // take further down.
        owners.addVtcPath(vtc);
    }
    // Has to follow the last path, because a level of folders can only be judged from the whole
    // study: two runs under Müller/ alone give no subject, but with a run under Schmidt/ beside
    // them both names are taken.
    owners.settle();
    std::vector<std::string> subjects;
    std::vector<std::string> folders;
    std::vector<std::string> sessions;
    bool fromLayout = false;
    for (std::size_t i = 0; i < study.vtcs.size(); ++i) {
        const RunOwner owner = owners.ownerOf(i, ProcessingSteps());
        subjects.push_back(owner.subject);
        folders.push_back(owner.subjectFolder);
        sessions.push_back(owner.sessionFolder);
        // One run is enough to set this, since labelled and named subjects may be mixed: with S01,
        // Müller and Schmidt side by side the flag need not come from the first run.
        fromLayout = fromLayout || owners.subjectFromLayout(i);
    }
    EXPECT_EQ(subjects, study.subjects);
    EXPECT_EQ(folders, study.subjectFolders);
    // A vector built from a size holds that many empty strings, so a case of two paths with no
    // session folders is compared with {"", ""}.
    EXPECT_EQ(sessions, study.sessionFolders.empty() ? std::vector<std::string>(study.vtcs.size())
                                                     : study.sessionFolders);
    // Said once the level is taken: its first folder, and how many.
    EXPECT_EQ(owners.namedSubjectExample().empty(), !fromLayout);
    // Checked in both directions: a subject taken from the layout needs at least two named
    // folders, and where none was taken the count must not exceed one.
    EXPECT_EQ(owners.namedSubjectCount() > 1, fromLayout);
}

// Cases differ in small ways that decide the outcome. With pre and post below three subjects the
// upper level has more names, three against two, and is taken; with two subjects and two sessions
// the counts are equal and no subject is named. Numbers such as 01 and 02 become subjects here,
// though 007 in a path read alone does not.
INSTANTIATE_TEST_SUITE_P(
    Layouts, StudyOwnersOf,
    testing::Values(
        StudyOwnerCase{
            "groups above named subjects",
            {"patients/Müller/vtc/faces_run1.vtc", "patients/Schmidt/vtc/faces_run1.vtc",
             "controls/Weber/vtc/faces_run1.vtc", "controls/Weber/vtc/faces_run2.vtc"},
            {"Müller", "Schmidt", "Weber", "Weber"},
            {"patients/Müller/", "patients/Schmidt/", "controls/Weber/", "controls/Weber/"},
            {}},
        StudyOwnerCase{"dates below named subjects, two of one subject",
                       {"Müller/2023-05-01/vtc/faces_run1.vtc",
                        "Müller/2023-06-01/vtc/faces_run1.vtc",
                        "Schmidt/2023-05-02/vtc/faces_run1.vtc"},
                       {"Müller", "Müller", "Schmidt"},
                       {"Müller/", "Müller/", "Schmidt/"},
                       {"Müller/2023-05-01/", "Müller/2023-06-01/", "Schmidt/2023-05-02/"}},
        StudyOwnerCase{"files directly in the subjects' folders",
                       {"Müller/faces_run1.vtc", "Müller/faces_run2.vtc", "Schmidt/faces_run1.vtc"},
                       {"Müller", "Müller", "Schmidt"},
                       {"Müller/", "Müller/", "Schmidt/"},
                       {}},
        StudyOwnerCase{
            "folders that all runs share, then subjects with unlabelled sessions",
            {"study/data/Müller/pre/faces_run1.vtc", "study/data/Müller/post/faces_run1.vtc",
             "study/data/Schmidt/pre/faces_run1.vtc", "study/data/Weber/post/faces_run1.vtc"},
            {"Müller", "Müller", "Schmidt", "Weber"},
            {"study/data/Müller/", "study/data/Müller/", "study/data/Schmidt/",
             "study/data/Weber/"},
            {}},
        StudyOwnerCase{"labelled sessions below named subjects",
                       {"Müller/ses-1/faces_run1.vtc", "Müller/ses-2/faces_run1.vtc",
                        "Schmidt/ses-1/faces_run1.vtc"},
                       {"Müller", "Müller", "Schmidt"},
                       {"Müller/", "Müller/", "Schmidt/"},
                       {"Müller/ses-1/", "Müller/ses-2/", "Schmidt/ses-1/"}},
        StudyOwnerCase{"numbers alone as subjects",
                       {"subjects/01/vtc/run1.vtc", "subjects/02/vtc/run1.vtc"},
                       {"01", "02"},
                       {"subjects/01/", "subjects/02/"},
                       {}},
        StudyOwnerCase{"labelled and named subjects side by side",
                       {"S01/vtc/run1.vtc", "Müller/vtc/run1.vtc", "Schmidt/vtc/run1.vtc"},
                       {"S01", "Müller", "Schmidt"},
                       {"S01/", "Müller/", "Schmidt/"},
                       {}},
        StudyOwnerCase{"BIDS names in named folders: the name's subject, the folder's place",
                       {"Müller/sub-01_task-faces_bold.vtc", "Schmidt/sub-02_task-faces_bold.vtc"},
                       {"sub-01", "sub-02"},
                       {"Müller/", "Schmidt/"},
                       {}},
        // Where the layout could mislead, no subject rather than a wrong one.
        StudyOwnerCase{"one subject only",
                       {"Müller/vtc/faces_run1.vtc", "Müller/vtc/faces_run2.vtc"},
                       {"", ""},
                       {"", ""},
                       {}},
        StudyOwnerCase{"one named folder beside a run at the top",
                       {"faces_run1.vtc", "Müller/faces_run1.vtc"},
                       {"", ""},
                       {"", ""},
                       {}},
        StudyOwnerCase{"unlabelled sessions above the subjects",
                       {"pre/Müller/faces_run1.vtc", "pre/Schmidt/faces_run1.vtc",
                        "post/Müller/faces_run1.vtc", "post/Schmidt/faces_run1.vtc"},
                       {"", "", "", ""},
                       {"", "", "", ""},
                       {}},
        StudyOwnerCase{"as many subjects as unlabelled sessions: either could be above",
                       {"Müller/pre/faces_run1.vtc", "Müller/post/faces_run1.vtc",
                        "Schmidt/pre/faces_run1.vtc", "Schmidt/post/faces_run1.vtc"},
                       {"", "", "", ""},
                       {"", "", "", ""},
                       {}},
        StudyOwnerCase{"run folders above the subjects",
                       {"Run1/Müller/faces.vtc", "Run2/Müller/faces.vtc", "Run1/Schmidt/faces.vtc"},
                       {"", "", ""},
                       {"", "", ""},
                       {}},
        StudyOwnerCase{"labelled sessions above the subjects",
                       {"ses-1/Müller/faces.vtc", "ses-2/Müller/faces.vtc"},
                       {"", ""},
                       {"", ""},
                       {"ses-1/", "ses-2/"}},
        StudyOwnerCase{"a folder that holds two subjects' names",
                       {"A/sub-01_task-faces_bold.vtc", "A/sub-02_task-faces_bold.vtc",
                        "B/sub-03_task-faces_bold.vtc"},
                       {"sub-01", "sub-02", "sub-03"},
                       {"", "", ""},
                       {}},
        StudyOwnerCase{"one subject's names in two folders",
                       {"pre/sub-01_task-faces_bold.vtc", "post/sub-01_task-faces_bold.vtc"},
                       {"sub-01", "sub-01"},
                       {"", ""},
                       {}},
        StudyOwnerCase{"each subject's names in two folders",
                       {"pre/sub-01_task-faces_bold.vtc", "post/sub-01_task-faces_bold.vtc",
                        "pre/sub-02_task-faces_bold.vtc", "post/sub-02_task-faces_bold.vtc"},
                       {"sub-01", "sub-01", "sub-02", "sub-02"},
                       {"", "", "", ""},
                       {}}));

} // namespace
