// The task a study file's name says.
#include "study_names/name_task.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A study's names and the task that one of them says, as make, check and the
// report read it.
struct TaskCase {
    std::vector<std::string> study; // the names whose steps are learned
    const char *name;
    const char *task; // as written; "-" where the name says none
};

std::ostream &operator<<(std::ostream &out, const TaskCase &c) {
    return out << c.name;
}

class NameTasks : public testing::TestWithParam<TaskCase> {};

TEST_P(NameTasks, AreTheWordsBeforeTheRunOrTheFirstStep) {
    ProcessingSteps steps;
    for (const std::string &name : GetParam().study) {
        steps.read(FileName(name));
    }
    const FileName name(GetParam().name);
    const NameTask task = nameTaskOf(name, steps);
    EXPECT_EQ(task.known ? writtenTask(name, task) : "-", GetParam().task);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameTasks,
    testing::Values(TaskCase{{}, "P01_nback_run1_SCCAI.vtc", "nback"},
                    TaskCase{{}, "motor_imagery_run1_SCCAI_3DMCTS.vtc", "motor_imagery"},
                    TaskCase{{}, "nback_runA_SCCAI.vtc", "nback"},
                    TaskCase{{}, "faces_runs_SCCAI.vtc", "-"}, // runs is no lettered run
                    TaskCase{{}, "faces_1_SCCAI.vtc", "faces"},
                    TaskCase{{}, "S01_faces_block2_SCCAI.vtc", "faces"}, // block2 is no run's label
                    TaskCase{{}, "sub-01_task-Faces_run-1_bold.vtc", "Faces"},
                    TaskCase{{}, "sub-01_run-1_bold.vtc", "-"},
                    // Without a run label, up to the first step: motor follows S01 and
                    // S02, labels of one kind, and is no step; SCCAI follows motor and
                    // faces.
                    TaskCase{{"S01_motor_SCCAI.vtc", "S02_motor_SCCAI.vtc", "S01_faces_SCCAI.vtc"},
                             "S02_motor_SCCAI.vtc",
                             "motor"},
                    TaskCase{{"motor_SCCAI.vtc", "motor_imagery_SCCAI.vtc"},
                             "motor_imagery_SCCAI.vtc",
                             "motor_imagery"},
                    TaskCase{{"motor_SCCAI.vtc"}, "motor_SCCAI.vtc", "-"},
                    // After run labels of other numbers, a step: SCCAI after run1 and run2.
                    TaskCase{
                        {"faces_run1_SCCAI.vtc", "faces_run2_SCCAI.vtc", "localizer_SCCAI.vtc"},
                        "localizer_SCCAI.vtc",
                        "localizer"}));

} // namespace
