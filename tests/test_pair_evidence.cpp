// The evidence for a pair: where each word of the PRT file's path is found
// in the VTC file's.
#include "study_names/pair_evidence.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A pair of a study and its evidence: each word of the PRT file's path that
// tells it apart, and where the VTC file's path holds it.
struct EvidenceCase {
    std::vector<std::string> vtcs; // the pair's own first
    const char *prt;
    const char *said;
};

std::ostream &operator<<(std::ostream &out, const EvidenceCase &c) {
    return out << c.prt;
}

class Evidence : public testing::TestWithParam<EvidenceCase> {};

TEST_P(Evidence, SaysWhereEachWordOfThePrtPathWasFound) {
    FolderOwners owners;
    for (const std::string &vtc : GetParam().vtcs) {
        owners.addVtcPath(vtc);
    }
    owners.settle();
    EXPECT_EQ(evidenceText(evidenceOf(owners, GetParam().prt, GetParam().vtcs.front())),
              GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Evidence,
    testing::Values(
        // The folders that hold both files tell nothing apart.
        EvidenceCase{{"Study/S01/vtc/faces_run1_SCCAI.vtc", "Study/S02/vtc/faces_run1_SCCAI.vtc"},
                     "Study/S01/prt/faces_run1.prt",
                     "faces and run1 in its name"},
        // A label written otherwise is named as the run's path writes it.
        EvidenceCase{{"sub-01/func/sub-01_task-faces_run-01_bold.vtc"},
                     "derivatives/prt/sub-01/func/sub-01_task-faces_run-1_events.prt",
                     "sub-01, task-faces and run-1 (run-01) in its name; sub-01 in folder sub-01/; "
                     "func in folder func/"},
        EvidenceCase{{"VTC/P03_scan1/faces_run1_SCCAI.vtc", "VTC/P04_scan1/faces_run1_SCCAI.vtc"},
                     "PRT/P03/faces_run1.prt",
                     "faces and run1 in its name; P03 in folder P03_scan1/"},
        EvidenceCase{{"VTC/Jürgens/faces_run1_SCCAI.vtc", "VTC/Weber/faces_run1_SCCAI.vtc"},
                     "PRT/JÜRGENS/faces_run1.prt",
                     "faces and run1 in its name; JÜRGENS in folder Jürgens/"},
        // A folder's word found as an entity's value of the run's name.
        EvidenceCase{{"sub-01/func/sub-01_task-faces_run-1_bold.vtc",
                      "sub-01/func/sub-01_task-facesloc_run-1_bold.vtc"},
                     "derivatives/prt/faces/sub-01_run-1.prt",
                     "sub-01, run-1 and faces (task-faces) in its name"},
        // A word that the run's path lacks is said to be nowhere.
        EvidenceCase{{"S01/faces_run1_SCCAI.vtc"},
                     "S01/faces_run1_final.prt",
                     "faces and run1 in its name; final: nowhere"},
        // The task as a folder of the PRT file's path.
        EvidenceCase{{"S01/faces_run1_SCCAI.vtc", "S01/motor_run1_SCCAI.vtc"},
                     "S01/faces/run1.prt",
                     "run1 and faces in its name"}));

} // namespace
