/*
 * Checks how VTC files get their PRT files, using nothing but lists of path strings made up in
 * memory. The table cases go through pairProtocols, which returns one Pairing per VTC path;
 * describe turns its indices back into paths, and the text is compared with the one expected at
 * the same position. A second table takes runs that no protocol fits and checks which one came
 * nearest. The remaining tests build larger studies in code and compare the result of one thread
 * with that of several, or look for the right choice among many candidates.
 */
#include "prtvtc_list/make/protocol_pairing.h"
#include "prtvtc_list/natural_order.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A study as plain lists of paths, and what each VTC file must get: the PRT
// file's path, or "-" and the reason's words: "none", "belongs PRT OWNER",
// "tie PRT RIVAL", "nearer PRT RIVAL", "siblings PRT", "othertask PRT TASK",
// "unclear PRT OTHERVTC".
struct StudyCase {
    // Printed when a case fails. A string literal, so the pointer stays valid in the copies of the
    // case that GoogleTest keeps.
    const char *description;
    // Pairing::otherVtc is an index into this list, and the result has its entries in this order.
    // Extra runs are often here for what they tell about the others: a sibling with its own
    // protocol, or a second subject that makes a folder name somebody's, can change the outcome of
    // a run that is itself unchanged.
    std::vector<std::string> vtcs;
    // Pairing::prt and Pairing::rival are indices into this list. In the tie cases the protocol
    // that stands first here is also named first, even where the alphabet would turn them round:
    // task-faces_run-1.prt is listed, and named, before run-01_task-faces.prt.
    std::vector<std::string> prts;
    // Read with the index of the VTC path, so a row with fewer entries than VTC paths would be
    // read past its end. Add an entry here whenever a path is added to vtcs.
    std::vector<std::string> expected; // one per VTC
};

// GoogleTest finds this overload by the argument's namespace and prints a failing case with it.
// The cases are otherwise known by suite and number alone, so the description is what leads a
// reader back to the row.
std::ostream &operator<<(std::ostream &out, const StudyCase &c) {
    return out << c.description;
}

// Writes a pairing in the short form the tables use. The pairing holds indices, so both lists must
// be the very ones, in the same order, that were given to pairProtocols; a list sorted afterwards
// would give the wrong paths without any error. A paired run yields the bare path, and the other
// outcomes start with "- ", so a reason cannot be mistaken for one of the paths used here.
std::string describe(const Pairing &pairing, const std::vector<std::string> &vtcs,
                     const std::vector<std::string> &prts) {
    // The outcomes are listed without a default, so a compiler that warns of unhandled enumerators
    // points here when one is added. Each case reads just the fields that belong to its outcome.
    switch (pairing.outcome) {
    case Pairing::Paired:
        return prts[pairing.prt];
    // The index prt is not read here. A run without a match may still carry a near miss in it,
    // which the NearMisses cases check on their own.
    case Pairing::NoMatch:
        return "- none";
    // The owner is written with a slash at its end and may be shorter than the protocol's real
    // folder, as folders that say nothing about whose it is are left out.
    // S01/prt/baseline/run1.prt gives S01/baseline/, and PRT/VP01_pilot/run1.prt gives VP01/.
    case Pairing::BelongsElsewhere:
        return "- belongs " + prts[pairing.prt] + " " + std::string(pairing.owner);
    // Both protocols are named because neither is chosen. With S04/a/run5.prt and S04/b/run5.prt
    // the run S04/c/run5.vtc gets neither, but S04/c/run5.prt added at the end of the list settles
    // it, being nearer.
    case Pairing::Tie:
        return "- tie " + prts[pairing.prt] + " " + prts[pairing.rival];
    // Here prt is the nearer protocol with the less specific name and rival the farther one with
    // the more specific name. For a run of sub-01, sub-01/task-faces.prt lies nearer while
    // protocols/task-faces_run-1.prt says more, so neither is taken and both are shown.
    case Pairing::NearerLessSpecific:
        return "- nearer " + prts[pairing.prt] + " " + prts[pairing.rival];
    // The protocol named is the shared one the run would have got if its siblings had not mostly
    // had their own. Three runs with their own events and one without leave that one out. Two runs
    // with their own and two without are no majority, and the shared protocol serves the two.
    case Pairing::UnlikeSiblings:
        return "- siblings " + prts[pairing.prt];
    // The owner field has another meaning for this outcome: it holds the run's task, as the run's
    // name spells it, and has no slash at its end. For protocols/motor.prt and
    // S01/motor_imagery_run1_SCCAI.vtc it is motor_imagery; a task written with spaces keeps them,
    // as in "rest eyes closed".
    case Pairing::OtherTask:
        return "- othertask " + prts[pairing.prt] + " " + pairing.owner;
    // The second path comes from the VTC list, not from the PRT list: it is a run that the same
    // protocol fits as well but whose name goes on otherwise. With S01/motor.prt, the runs
    // motor_left and motor_imagery each name the other.
    case Pairing::UnclearTask:
        return "- unclear " + prts[pairing.prt] + " " + vtcs[pairing.otherVtc];
    }
    // Reached only if the outcome holds none of the enumerators above. No table expects this text,
    // so such a value makes a case fail, and the function still returns on every path.
    return "?";
}

// Carries the parameter type alone. The suites Bids, Labs, Words and Keeps are all instantiated on
// this class, so each of their rows runs through the one test body below.
class Studies : public testing::TestWithParam<StudyCase> {};

// Pairs a whole case in one call and then checks the runs one by one. The call must see the
// complete study, because the outcome of a run can rest on the others: whose folder S01 is, which
// words are processing steps and whether the siblings have protocols of their own are read from
// all the paths together.
TEST_P(Studies, PairEachVtcWithItsProtocolOrSayWhyNot) {
    const StudyCase &c = GetParam();
    const std::vector<Pairing> pairings = pairProtocols(c.vtcs, c.prts);
    // Fatal, because the loop below indexes the pairings by VTC and would read past the end of a
    // shorter result.
    ASSERT_EQ(pairings.size(), c.vtcs.size());
    for (std::size_t i = 0; i < c.vtcs.size(); ++i) {
        // Not fatal, so one failing case shows all of its runs that differ. The path added to the
        // message tells which run it was, since the expected text names protocols and often not
        // the run.
        EXPECT_EQ(describe(pairings[i], c.vtcs, c.prts), c.expected[i]) << c.vtcs[i];
    }
}

// The first of three runs used by several BIDS cases. Its number has a leading zero and its name
// goes on with processing steps after bold, so a case that pairs it shows that run-1 fits run-01
// and that the steps do not get in the way.
const std::string kRun1 =
    "sub-01/ses-01/func/sub-01_ses-01_task-faces_run-01_bold_SCCAI_3DMCTS.vtc";
// The same subject, session and task as the run above, but with the number written without a zero.
// The protocols for it say run-02, so numbers are compared the other way round too.
const std::string kRun2 = "sub-01/ses-01/func/sub-01_ses-01_task-faces_run-2_bold.vtc";
// Differs in subject and task but shares the run number with the first. A protocol for
// task-faces_run-1 must therefore be refused on the task alone, and one for task-houses must not
// reach the other two.
const std::string kHouses = "sub-02/ses-01/func/sub-02_ses-01_task-houses_run-1_bold.vtc";

// Here a name is read as key-value entities, and a protocol fits when the run holds all of its
// entities, with numbers compared by value. For run-01 of task-faces, task-faces_run-1.prt fits
// with two entities and beats task-faces.prt with one in the same folder. In the same comparison,
// task-faces_run-011.prt fails because 11 is not 1, and task-faces_acq-fast.prt fails because the
// run has no acq. The later rows mix in pieces that are no entities, and those must be found in
// the run's name as well.
INSTANTIATE_TEST_SUITE_P(
    Bids, Studies,
    testing::Values(
        StudyCase{"events files beside their runs",
                  {kRun1, kRun2},
                  {"sub-01/ses-01/func/sub-01_ses-01_task-faces_run-01_events.prt",
                   "sub-01/ses-01/func/sub-01_ses-01_task-faces_run-02_events.prt"},
                  {"sub-01/ses-01/func/sub-01_ses-01_task-faces_run-01_events.prt",
                   "sub-01/ses-01/func/sub-01_ses-01_task-faces_run-02_events.prt"}},
        StudyCase{"desc entities tell runs apart, each with its own events",
                  {"sub-01/func/sub-01_task-faces_desc-a_bold.vtc",
                   "sub-01/func/sub-01_task-faces_desc-b_bold.vtc",
                   "sub-01/func/sub-01_task-faces_desc-c_bold.vtc"},
                  {"sub-01/func/sub-01_task-faces_desc-a_events.prt",
                   "sub-01/func/sub-01_task-faces_desc-b_events.prt",
                   "sub-01/func/sub-01_task-faces_desc-c_events.prt"},
                  {"sub-01/func/sub-01_task-faces_desc-a_events.prt",
                   "sub-01/func/sub-01_task-faces_desc-b_events.prt",
                   "sub-01/func/sub-01_task-faces_desc-c_events.prt"}},
        StudyCase{"a protocol per task and run, run-1 being run-01",
                  {kRun1, kRun2, kHouses},
                  {"protocols/task-faces_run-1.prt", "protocols/task-faces_run-02.prt",
                   "protocols/task-houses_run-01.prt"},
                  {"protocols/task-faces_run-1.prt", "protocols/task-faces_run-02.prt",
                   "protocols/task-houses_run-01.prt"}},
        StudyCase{
            "one protocol per task for the whole study",
            {kRun1, kRun2, kHouses},
            {"protocols/task-faces.prt", "protocols/task-houses.prt"},
            {"protocols/task-faces.prt", "protocols/task-faces.prt", "protocols/task-houses.prt"}},
        StudyCase{
            "a subject's own task protocol overrides the shared one, being nearer",
            {kRun1, kHouses},
            {"protocols/task-faces.prt", "sub-01/task-faces.prt", "protocols/task-houses.prt"},
            {"sub-01/task-faces.prt", "protocols/task-houses.prt"}},
        StudyCase{"a nearer protocol less specific than one farther away leaves the run out",
                  {kRun1, kHouses},
                  {"protocols/task-faces_run-1.prt", "sub-01/task-faces.prt",
                   "protocols/task-houses.prt"},
                  {"- nearer sub-01/task-faces.prt protocols/task-faces_run-1.prt",
                   "protocols/task-houses.prt"}},
        StudyCase{"a task protocol beside the run and the run's own events a folder away",
                  {"sub-01/func/sub-01_task-faces_run-1_bold.vtc"},
                  {"sub-01/func/task-faces.prt", "sub-01/prt/sub-01_task-faces_run-1_events.prt"},
                  {"- nearer sub-01/func/task-faces.prt "
                   "sub-01/prt/sub-01_task-faces_run-1_events.prt"}},
        StudyCase{"a subject's protocol never serves another subject, runs or no runs",
                  {"sub-02/func/sub-02_task-faces_bold.vtc"},
                  {"sub-01/task-faces.prt"},
                  {"- belongs sub-01/task-faces.prt sub-01/"}},
        StudyCase{"the one run without its events does not quietly get the task's protocol",
                  {kRun1, kRun2, "sub-02/ses-01/func/sub-02_ses-01_task-faces_run-1_bold.vtc",
                   "sub-02/ses-01/func/sub-02_ses-01_task-faces_run-2_bold.vtc"},
                  {"protocols/task-faces.prt",
                   "sub-01/ses-01/func/sub-01_ses-01_task-faces_run-01_events.prt",
                   "sub-01/ses-01/func/sub-01_ses-01_task-faces_run-02_events.prt",
                   "sub-02/ses-01/func/sub-02_ses-01_task-faces_run-1_events.prt"},
                  {"sub-01/ses-01/func/sub-01_ses-01_task-faces_run-01_events.prt",
                   "sub-01/ses-01/func/sub-01_ses-01_task-faces_run-02_events.prt",
                   "sub-02/ses-01/func/sub-02_ses-01_task-faces_run-1_events.prt",
                   "- siblings protocols/task-faces.prt"}},
        StudyCase{"where as many runs use the task's protocol as their own, it serves them",
                  {kRun1, kRun2, "sub-02/ses-01/func/sub-02_ses-01_task-faces_run-1_bold.vtc",
                   "sub-02/ses-01/func/sub-02_ses-01_task-faces_run-2_bold.vtc", kHouses},
                  {"protocols/task-faces.prt", "protocols/task-houses.prt",
                   "sub-01/ses-01/func/sub-01_ses-01_task-faces_run-01_events.prt",
                   "sub-01/ses-01/func/sub-01_ses-01_task-faces_run-02_events.prt"},
                  {"sub-01/ses-01/func/sub-01_ses-01_task-faces_run-01_events.prt",
                   "sub-01/ses-01/func/sub-01_ses-01_task-faces_run-02_events.prt",
                   "protocols/task-faces.prt", "protocols/task-faces.prt",
                   "protocols/task-houses.prt"}},
        StudyCase{"the more entities, the more specific, at the same nearness",
                  {kRun1, kRun2},
                  {"protocols/task-faces.prt", "protocols/task-faces_run-1.prt"},
                  {"protocols/task-faces_run-1.prt", "protocols/task-faces.prt"}},
        StudyCase{"an entity of another value, or one the run lacks, does not match",
                  {kRun1},
                  {"protocols/task-houses.prt", "protocols/task-faces_acq-fast.prt",
                   "protocols/task-faces_run-011.prt"},
                  {"- none"}},
        StudyCase{"entities compare without regard to case",
                  {"sub-01/func/SUB-01_Task-Faces_bold.vtc"},
                  {"protocols/task-FACES.prt"},
                  {"protocols/task-FACES.prt"}},
        StudyCase{"two protocols as near and as specific tie",
                  {kRun1},
                  {"protocols/task-faces_run-1.prt", "protocols/run-01_task-faces.prt"},
                  {"- tie protocols/task-faces_run-1.prt protocols/run-01_task-faces.prt"}},
        StudyCase{"a start of a name is one of its words: sub is no word of sub-01",
                  {"sub-01/sub-01_task-faces_bold.vtc", "S01/run01_run-01_x.vtc"},
                  {"protocols/sub.prt", "S01/run01_run.prt"},
                  {"- none", "- none"}},
        StudyCase{"a BIDS-style protocol never fits a BIDS-style run by prefix alone",
                  {"sub-01/sub-01_run-10_bold.vtc", "sub-01/other.vtc"},
                  {"sub-01/sub-01_run-1.prt", "sub-01/unrelated.prt"},
                  {"- none", "- none"}},
        StudyCase{"an entity within a piece of words is read as one: run-1 in run-1-b",
                  {"sub-01/sub-01_run-1-b_bold.vtc"},
                  {"sub-01/sub-01_run-1.prt"},
                  {"sub-01/sub-01_run-1.prt"}},
        StudyCase{"but a BIDS-style protocol fits a run of another style by prefix",
                  {"S01/sub-01-x_bold.vtc"},
                  {"S01/sub-01.prt"},
                  {"S01/sub-01.prt"}},
        StudyCase{"an entity's value is letters and digits alone",
                  {"sub-01/sub-01_task-a+b_bold.vtc"},
                  {"protocols/task-a+b.prt"},
                  {"- none"}},
        StudyCase{"a key of two values in the run's name",
                  {"sub-01/sub-01_run-1_run-2_bold.vtc"},
                  {"protocols/run-2.prt"},
                  {"protocols/run-2.prt"}},
        StudyCase{"entities before a prefix at the same nearness",
                  {"sub-01/sub-01_task-faces_bold.vtc"},
                  {"sub-01/sub.prt", "sub-01/task-faces.prt"},
                  {"sub-01/task-faces.prt"}},
        StudyCase{"a protocol named as the run in every way beats one of as many entities",
                  {"sub-01/func/sub-01_task-faces_bold.vtc", "sub-02/func/sub-02_bold.vtc"},
                  {"sub-01/func/sub-01_task-faces.prt", "sub-01/func/sub-01_task-faces_bold.prt",
                   "sub-02/func/sub-02_bold.prt", "sub-02/func/sub-02.prt"},
                  {"sub-01/func/sub-01_task-faces_bold.prt", "sub-02/func/sub-02_bold.prt"}},
        StudyCase{"every other piece of a protocol's name must be in the run's name too",
                  {"sub-01/sub-01_faces_SCCAI_3DMCTS.vtc", "sub-01/sub-01_motor_SCCAI_3DMCTS.vtc"},
                  {"sub-01/sub-01_faces.prt"},
                  {"sub-01/sub-01_faces.prt", "- none"}},
        StudyCase{
            "a run's number that is no entity is a piece of the name all the same",
            {"sub-01/sub-01_task-faces_run1_bold.vtc", "sub-01/sub-01_task-faces_run2_bold.vtc"},
            {"sub-01/sub-01_task-faces_run1.prt"},
            {"sub-01/sub-01_task-faces_run1.prt", "- none"}},
        StudyCase{"so runs numbered so get their own protocols, not a tie",
                  {"sub-01/sub-01_faces_run1_SCCAI_3DMCTS.vtc",
                   "sub-01/sub-01_faces_run2_SCCAI_3DMCTS.vtc"},
                  {"sub-01/sub-01_faces_run1.prt", "sub-01/sub-01_faces_run2.prt"},
                  {"sub-01/sub-01_faces_run1.prt", "sub-01/sub-01_faces_run2.prt"}},
        StudyCase{"a piece numbered as a label matches the entity of that label",
                  {"sub-01/sub-01_task-faces_run-01_bold.vtc"},
                  {"sub-01/sub-01_task-faces_run1.prt"},
                  {"sub-01/sub-01_task-faces_run1.prt"}},
        StudyCase{"a study-wide protocol is no run's whose subjects mostly have their own, "
                  "wherever the protocols lie",
                  {"derivatives/vtc/sub-01/sub-01_task-faces_run-1_bold.vtc",
                   "derivatives/vtc/sub-02/sub-02_task-faces_run-1_bold.vtc",
                   "derivatives/vtc/sub-03/sub-03_task-faces_run-1_bold.vtc"},
                  {"derivatives/protocols/sub-01/sub-01_task-faces_run-1_events.prt",
                   "derivatives/protocols/sub-02/sub-02_task-faces_run-1_events.prt",
                   "derivatives/protocols/task-faces_events.prt"},
                  {"derivatives/protocols/sub-01/sub-01_task-faces_run-1_events.prt",
                   "derivatives/protocols/sub-02/sub-02_task-faces_run-1_events.prt",
                   "- siblings derivatives/protocols/task-faces_events.prt"}},
        StudyCase{"the same with the derivatives folder named",
                  {"vtc/sub-01/sub-01_task-faces_run-1_bold.vtc",
                   "vtc/sub-02/sub-02_task-faces_run-1_bold.vtc",
                   "vtc/sub-03/sub-03_task-faces_run-1_bold.vtc"},
                  {"protocols/sub-01/sub-01_task-faces_run-1_events.prt",
                   "protocols/sub-02/sub-02_task-faces_run-1_events.prt",
                   "protocols/task-faces_events.prt"},
                  {"protocols/sub-01/sub-01_task-faces_run-1_events.prt",
                   "protocols/sub-02/sub-02_task-faces_run-1_events.prt",
                   "- siblings protocols/task-faces_events.prt"}},
        StudyCase{"and with the runs beside their raw data, sessions and all",
                  {"sub-01/ses-01/func/sub-01_ses-01_task-faces_run-1_bold.vtc",
                   "sub-02/ses-01/func/sub-02_ses-01_task-faces_run-1_bold.vtc",
                   "sub-03/ses-01/func/sub-03_ses-01_task-faces_run-1_bold.vtc"},
                  {"derivatives/protocols/sub-01/ses-01/func/"
                   "sub-01_ses-01_task-faces_run-1_events.prt",
                   "derivatives/protocols/sub-02/ses-01/func/"
                   "sub-02_ses-01_task-faces_run-1_events.prt",
                   "derivatives/protocols/task-faces_events.prt"},
                  {"derivatives/protocols/sub-01/ses-01/func/"
                   "sub-01_ses-01_task-faces_run-1_events.prt",
                   "derivatives/protocols/sub-02/ses-01/func/"
                   "sub-02_ses-01_task-faces_run-1_events.prt",
                   "- siblings derivatives/protocols/task-faces_events.prt"}},
        StudyCase{"a run in two spaces is one run",
                  {"sub-01/sub-01_task-faces_space-MNI_bold.vtc",
                   "sub-01/sub-01_task-faces_space-T1w_bold.vtc",
                   "sub-02/sub-02_task-faces_space-MNI_bold.vtc",
                   "sub-02/sub-02_task-faces_space-T1w_bold.vtc",
                   "sub-03/sub-03_task-faces_space-MNI_bold.vtc"},
                  {"sub-01/sub-01_task-faces_events.prt", "sub-02/sub-02_task-faces_events.prt",
                   "task-faces_events.prt"},
                  {"sub-01/sub-01_task-faces_events.prt", "sub-01/sub-01_task-faces_events.prt",
                   "sub-02/sub-02_task-faces_events.prt", "sub-02/sub-02_task-faces_events.prt",
                   "- siblings task-faces_events.prt"}},
        StudyCase{"where the nearest protocol is less specific, both are named",
                  {"sub-01/func/sub-01_task-faces_bold.vtc"},
                  {"sub-01/func/faces/sub-01.prt", "protocols/sub-01_task-faces.prt"},
                  {"- nearer sub-01/func/faces/sub-01.prt protocols/sub-01_task-faces.prt"}},
        StudyCase{"in a study of both styles a lab's run still fits a BIDS-style name by prefix",
                  {"sub-01/func/sub-01_task-faces_bold.vtc", "S02/sub-02-faces_SCCAI.vtc"},
                  {"sub-01/func/sub-01_task-faces.prt", "S02/sub-02.prt"},
                  {"sub-01/func/sub-01_task-faces.prt", "S02/sub-02.prt"}}));

INSTANTIATE_TEST_SUITE_P(
    Labs, Studies,
    testing::Values(
        StudyCase{"the longest prefix that ends at a boundary",
                  {"S01/run1_SCCAI_3DMCTS.vtc", "S01/run10_SCCAI.vtc", "S01/run1.vtc",
                   "S01/run1-b.vtc", "S01/run1.5.vtc"},
                  {"S01/run1.prt", "S01/run10.prt", "S01/run.prt"},
                  {"S01/run1.prt", "S01/run10.prt", "S01/run1.prt",
                   "- unclear S01/run1.prt S01/run1_SCCAI_3DMCTS.vtc", "S01/run1.prt"}},
        StudyCase{"of two prefixes in one folder the longer wins, in either order",
                  {"S01/run1_SCCAI.vtc", "S02/run1_SCCAI.vtc"},
                  {"S01/run1.prt", "S01/run1_SCCAI.prt", "S02/run1_SCCAI.prt", "S02/run1.prt"},
                  {"S01/run1_SCCAI.prt", "S02/run1_SCCAI.prt"}},
        StudyCase{"a name's extension is only what follows its last dot",
                  {"S01/run1.v2_SCCAI.vtc"},
                  {"S01/run1.prt", "S01/run1.v2.prt"},
                  {"S01/run1.v2.prt"}},
        StudyCase{"a protocol in scope is kept though one that serves another folder fits better",
                  {"S01/run1_SCCAI.vtc", "S02/run1_SCCAI.vtc"},
                  {"protocols/run1.prt", "S02/run1_SCCAI.prt"},
                  {"protocols/run1.prt", "S02/run1_SCCAI.prt"}},
        StudyCase{"prefixes compare without regard to case",
                  {"S01/RUN1_x.vtc"},
                  {"S01/Run1.PRT"},
                  {"S01/Run1.PRT"}},
        StudyCase{"another subject's protocol is never borrowed",
                  {"S01/run2.vtc", "S02/run2.vtc"},
                  {"S01/run2.prt"},
                  {"S01/run2.prt", "- belongs S01/run2.prt S01/"}},
        StudyCase{"nor another session's",
                  {"S01/sess1/run4.vtc", "S01/sess2/run4.vtc"},
                  {"S01/sess1/run4.prt"},
                  {"S01/sess1/run4.prt", "- belongs S01/sess1/run4.prt S01/sess1/"}},
        StudyCase{"a prt/ folder beside a vtc/ folder serves its subject",
                  {"S02/vtc/run1.vtc", "S03/vtc/run1.vtc"},
                  {"S02/prt/run1.prt"},
                  {"S02/prt/run1.prt", "- belongs S02/prt/run1.prt S02/"}},
        StudyCase{"a nearer protocol with a shorter name than one farther away",
                  {"S01/vtc/run1_long.vtc", "S01/vtc/faces_run1_SCCAI.vtc"},
                  {"protocols/run1_long.prt", "S01/run1.prt", "S01/vtc/faces.prt",
                   "S01/prt/faces_run1.prt"},
                  {"- nearer S01/run1.prt protocols/run1_long.prt",
                   "- nearer S01/vtc/faces.prt S01/prt/faces_run1.prt"}},
        StudyCase{"a subject's protocols serve no other subject before its runs come",
                  {"S02/vtc/run1_SCCAI.vtc", "S03/vtc/run1_SCCAI.vtc", "S03/vtc/run2_SCCAI.vtc"},
                  {"S01/prt/run1.prt", "S01/prt/run2.prt", "S02/prt/run1.prt"},
                  {"S02/prt/run1.prt", "- belongs S01/prt/run1.prt S01/",
                   "- belongs S01/prt/run2.prt S01/"}},
        StudyCase{"nor a session's",
                  {"S01/ses2/vtc/run2_SCCAI.vtc", "S01/ses2/vtc/run3_SCCAI.vtc"},
                  {"S01/ses1/prt/run2.prt", "S01/prt/run3.prt"},
                  {"- belongs S01/ses1/prt/run2.prt S01/ses1/", "S01/prt/run3.prt"}},
        StudyCase{"protocols in a tree that mirrors the runs' tree",
                  {"VTC/S01/run1_SCCAI.vtc", "VTC/S02/run1_SCCAI.vtc", "VTC/S03/run1_SCCAI.vtc"},
                  {"PRT/S01/run1.prt", "PRT/S02/run1.prt"},
                  {"PRT/S01/run1.prt", "PRT/S02/run1.prt", "- belongs PRT/S01/run1.prt S01/"}},
        StudyCase{"labels compare as numbers, kinds without separators or case",
                  {"Sub_1/vtc/run1_x.vtc", "S01/Ses-2/run1_x.vtc"},
                  {"PRT/SUB-01/run1.prt", "S1/ses02/run1.prt"},
                  {"PRT/SUB-01/run1.prt", "S1/ses02/run1.prt"}},
        StudyCase{"a numbered folder of a kind no run's path holds says nothing",
                  {"S01/run1_x.vtc", "S02/run1_x.vtc"},
                  {"protocols_v2/2024/run1.prt"},
                  {"protocols_v2/2024/run1.prt", "protocols_v2/2024/run1.prt"}},
        StudyCase{
            "a run without its own protocol, where its siblings have theirs",
            {"S01/vtc/run1_SCCAI.vtc", "S02/vtc/run1_SCCAI.vtc", "S03/vtc/run1_SCCAI.vtc",
             "S01/vtc/run2_SCCAI.vtc"},
            {"S01/prt/run1.prt", "S02/prt/run1.prt", "protocols/run1.prt", "protocols/run2.prt"},
            {"S01/prt/run1.prt", "S02/prt/run1.prt", "- siblings protocols/run1.prt",
             "protocols/run2.prt"}},
        StudyCase{"a protocol at the top serves the whole study",
                  {"S01/vtc/localizer_1.vtc", "S02/localizer_2.vtc"},
                  {"localizer.prt"},
                  {"localizer.prt", "localizer.prt"}},
        StudyCase{"a protocol in a folder of its own at the top serves the whole study",
                  {"S01/vtc/localizer_1.vtc"},
                  {"protocols/localizer.prt"},
                  {"protocols/localizer.prt"}},
        StudyCase{"two equally near protocols of one name tie",
                  {"S04/c/run5.vtc"},
                  {"S04/a/run5.prt", "S04/b/run5.prt"},
                  {"- tie S04/a/run5.prt S04/b/run5.prt"}},
        StudyCase{"a tie is broken by a better one found later",
                  {"S04/c/run5_x.vtc"},
                  {"S04/a/run5.prt", "S04/b/run5.prt", "S04/c/run5.prt"},
                  {"S04/c/run5.prt"}},
        StudyCase{"no name fits",
                  {"S01/orphan.vtc", "S01/run1x.vtc"},
                  {"S01/run1.prt"},
                  {"- none", "- none"}},
        StudyCase{"no PRT files at all", {"S01/run1.vtc"}, {}, {"- none"}},
        StudyCase{"a folder named for a subject says whose a protocol is, number or not",
                  {"VTC/Mueller/faces_run1_SCCAI.vtc", "VTC/Mueller/faces_run2_SCCAI.vtc",
                   "VTC/Schmidt/faces_run1_SCCAI.vtc", "VTC/Schmidt/faces_run2_SCCAI.vtc"},
                  {"PRT/Mueller/faces_run1.prt", "PRT/Mueller/faces_run2.prt"},
                  {"PRT/Mueller/faces_run1.prt", "PRT/Mueller/faces_run2.prt",
                   "- belongs PRT/Mueller/faces_run1.prt Mueller/",
                   "- belongs PRT/Mueller/faces_run2.prt Mueller/"}},
        StudyCase{"so each named subject gets its own, not a tie",
                  {"VTC/Mueller/faces_run1_SCCAI.vtc", "VTC/Schmidt/faces_run1_SCCAI.vtc"},
                  {"PRT/Mueller/faces_run1.prt", "PRT/Schmidt/faces_run1.prt"},
                  {"PRT/Mueller/faces_run1.prt", "PRT/Schmidt/faces_run1.prt"}},
        StudyCase{
            "a group's folder and a subject's both say whose it is",
            {"VTC/patients/S01/run1_SCCAI.vtc", "VTC/controls/S01/run1_SCCAI.vtc"},
            {"PRT/patients/S01/run1.prt"},
            {"PRT/patients/S01/run1.prt", "- belongs PRT/patients/S01/run1.prt patients/S01/"}},
        StudyCase{"a folder whose label does not end its name is compared whole",
                  {"vtc/S01_pre/run1_SCCAI.vtc", "vtc/S01_post/run1_SCCAI.vtc",
                   "vtc/S02_pre/run1_SCCAI.vtc"},
                  {"prt/S01_pre/run1.prt"},
                  {"prt/S01_pre/run1.prt", "- belongs prt/S01_pre/run1.prt S01_pre/",
                   "- belongs prt/S01_pre/run1.prt S01_pre/"}},
        StudyCase{"a space before a folder's number does not count",
                  {"VTC/Subject01/run1_SCCAI.vtc", "VTC/Subject02/run1_SCCAI.vtc"},
                  {"PRT/Subject 01/run1.prt"},
                  {"PRT/Subject 01/run1.prt", "- belongs PRT/Subject 01/run1.prt Subject 01/"}},
        StudyCase{"one label written two ways is two subjects",
                  {"sub-1/run1_SCCAI.vtc", "sub-001/run1_SCCAI.vtc"},
                  {"PRT/sub-1/run1.prt", "PRT/sub-01/run1.prt"},
                  {"PRT/sub-1/run1.prt", "- belongs PRT/sub-1/run1.prt sub-1/"}},
        StudyCase{"a protocol named for a task is not another task's whose name it begins",
                  {"S01/motor_run1_SCCAI.vtc", "S01/motor_imagery_run1_SCCAI.vtc",
                   "S02/motor_run1_SCCAI.vtc", "S02/motor_imagery_run1_SCCAI.vtc"},
                  {"protocols/motor.prt"},
                  {"protocols/motor.prt", "- othertask protocols/motor.prt motor_imagery",
                   "protocols/motor.prt", "- othertask protocols/motor.prt motor_imagery"}},
        StudyCase{"the task's protocol of its full name serves it",
                  {"S01/motor_run1_SCCAI.vtc", "S01/motor_imagery_run1_SCCAI.vtc"},
                  {"protocols/motor.prt", "protocols/motor_imagery.prt"},
                  {"protocols/motor.prt", "protocols/motor_imagery.prt"}},
        StudyCase{"a processing step shown by the study's other names ends a task",
                  {"S01/motor_SCCAI_3DMCTS.vtc", "S01/motor_imagery_SCCAI_3DMCTS.vtc"},
                  {"S01/motor.prt"},
                  {"S01/motor.prt", "- othertask S01/motor.prt motor_imagery"}},
        StudyCase{"where nothing shows the task, runs that go on otherwise are left out",
                  {"S01/motor_left.vtc", "S01/motor_imagery.vtc", "S01/faces_SCCAI_3DMCTS.vtc",
                   "S01/rest.vtc"},
                  {"S01/motor.prt", "S01/faces.prt", "S01/rest.prt"},
                  {"- unclear S01/motor.prt S01/motor_imagery.vtc",
                   "- unclear S01/motor.prt S01/motor_left.vtc", "S01/faces.prt", "S01/rest.prt"}},
        StudyCase{"a task's name after the run's number is a word that tells runs apart",
                  {"S01/run1_faces_SCCAI.vtc", "S01/run1_motor_SCCAI.vtc",
                   "S02/run1_faces_SCCAI.vtc", "S02/run1_faces_SCCAI_3DMCTS.vtc"},
                  {"S01/run1.prt", "S02/run1.prt"},
                  {"- unclear S01/run1.prt S01/run1_motor_SCCAI.vtc",
                   "- unclear S01/run1.prt S01/run1_faces_SCCAI.vtc", "S02/run1.prt",
                   "S02/run1.prt"}},
        StudyCase{"a protocol named as the whole run leaves no doubt",
                  {"S01/motor.vtc", "S01/motor_left.vtc"},
                  {"S01/motor.prt"},
                  {"S01/motor.prt", "- unclear S01/motor.prt S01/motor.vtc"}},
        StudyCase{
            "a subject's protocol of a task is no run's whose siblings have their own",
            {"S01/faces_run1_SCCAI.vtc", "S01/faces_run2_SCCAI.vtc", "S01/faces_run3_SCCAI.vtc"},
            {"S01/faces.prt", "S01/faces_run1.prt", "S01/faces_run3.prt"},
            {"S01/faces_run1.prt", "- siblings S01/faces.prt", "S01/faces_run3.prt"}},
        StudyCase{
            "a subject's protocol of one run is that run's own",
            {"S01/vtc/run1_SCCAI.vtc", "S02/vtc/run1_SCCAI.vtc", "S03/vtc/run1_SCCAI.vtc"},
            {"PRT/S02/run1_SCCAI.prt", "PRT/S03/run1_SCCAI.prt", "protocols/run1.prt"},
            {"- siblings protocols/run1.prt", "PRT/S02/run1_SCCAI.prt", "PRT/S03/run1_SCCAI.prt"}},
        StudyCase{"a subject's protocol of a task is not a run's own",
                  {"S01/faces_run1_SCCAI.vtc", "S01/faces_run2_SCCAI.vtc",
                   "S02/faces_run1_SCCAI.vtc", "S02/faces_run2_SCCAI.vtc",
                   "S03/faces_run1_SCCAI.vtc", "S03/faces_run2_SCCAI.vtc"},
                  {"protocols/faces.prt", "S01/faces.prt", "S02/faces.prt"},
                  {"S01/faces.prt", "S01/faces.prt", "S02/faces.prt", "S02/faces.prt",
                   "protocols/faces.prt", "protocols/faces.prt"}},
        StudyCase{"two versions of one run are one run",
                  {"S01/vtc/run1_SCCAI.vtc", "S01/vtc/run1_SCCAI_3DMCTS.vtc",
                   "S02/vtc/run1_SCCAI.vtc", "S02/vtc/run1_SCCAI_3DMCTS.vtc",
                   "S03/vtc/run1_SCCAI.vtc"},
                  {"S01/prt/run1.prt", "S02/prt/run1.prt", "protocols/run1.prt"},
                  {"S01/prt/run1.prt", "S01/prt/run1.prt", "S02/prt/run1.prt", "S02/prt/run1.prt",
                   "- siblings protocols/run1.prt"}},
        StudyCase{"versions of a run with protocols of their own leave the run's own alone",
                  {"S01/run1_SCCAI.vtc", "S01/run1_SCCAI_3DMCTS.vtc", "S01/run1_SCCAI_LTR.vtc"},
                  {"S01/run1.prt", "S01/run1_SCCAI_3DMCTS.prt", "S01/run1_SCCAI_LTR.prt"},
                  {"S01/run1.prt", "S01/run1_SCCAI_3DMCTS.prt", "S01/run1_SCCAI_LTR.prt"}},
        StudyCase{"a protocol serves only the runs under the folder that holds it and runs",
                  {"sub-01/ses-1/run1_SCCAI.vtc", "ses-1/sub-01/run1_SCCAI.vtc"},
                  {"sub-01/ses-1/run1.prt"},
                  {"sub-01/ses-1/run1.prt", "- belongs sub-01/ses-1/run1.prt sub-01/ses-1/"}},
        StudyCase{
            "a lab's name read as words: Run1-motor is no BIDS entity, and its Run1 is found",
            {"S01/Run1-motor_task-faces_run2_bold.vtc", "S01/Run2-motor_task-faces_run1_bold.vtc"},
            {"S01/Run1.prt"},
            {"S01/Run1.prt", "- none"}},
        StudyCase{"a tie is cleared by a better protocol found later in the search",
                  {"S04/c/run5_x.vtc"},
                  {"S04/a/run5.prt", "S04/b/run5.prt", "S04/d/run5_x.prt"},
                  {"S04/d/run5_x.prt"}},
        StudyCase{"of protocols as good elsewhere, the first in natural order is named",
                  {"S3/run1.vtc", "S2/run2.vtc", "S10/run3.vtc"},
                  {"S2/run1.prt", "S10/run1.prt"},
                  {"- belongs S2/run1.prt S2/", "- none", "- none"}}));

// Names read as words, as a person reads them: parted at '_', '-', '.' and
// spaces, an entity only where BIDS defines its key.
INSTANTIATE_TEST_SUITE_P(
    Words, Studies,
    testing::Values(
        StudyCase{"a word-word that is no entity is two words of the task",
                  {"rest_run1_SCCAI.vtc", "rest-closed_run1_SCCAI.vtc",
                   "rest eyes closed_run1_SCCAI.vtc"},
                  {"protocols/rest.prt"},
                  {"protocols/rest.prt", "- othertask protocols/rest.prt rest-closed",
                   "- othertask protocols/rest.prt rest eyes closed"}},
        StudyCase{"an owner's folder is a word of the runs' folder",
                  {"VTC/P03_scan1/faces_run1_SCCAI.vtc", "VTC/P04_scan1/faces_run1_SCCAI.vtc"},
                  {"PRT/P03/faces_run1.prt"},
                  {"PRT/P03/faces_run1.prt", "- belongs PRT/P03/faces_run1.prt P03/"}},
        StudyCase{"every owner's protocols there: each run its own, no tie",
                  {"VTC/P03_scan1/faces_run1_SCCAI.vtc", "VTC/P04_scan1/faces_run1_SCCAI.vtc"},
                  {"PRT/P03/faces_run1.prt", "PRT/P04/faces_run1.prt"},
                  {"PRT/P03/faces_run1.prt", "PRT/P04/faces_run1.prt"}},
        StudyCase{"a word of the protocols' folder that says whose: VP01 of VP01_pilot",
                  {"VTC/VP01/run1_SCCAI.vtc", "VTC/VP02/run1_SCCAI.vtc"},
                  {"PRT/VP01_pilot/run1.prt"},
                  {"PRT/VP01_pilot/run1.prt", "- belongs PRT/VP01_pilot/run1.prt VP01/"}},
        StudyCase{
            "a session written two ways: baseline is ses-baseline's value",
            {"S01/ses-baseline/run1_SCCAI.vtc", "S01/ses-followup/run1_SCCAI.vtc"},
            {"S01/prt/baseline/run1.prt"},
            {"S01/prt/baseline/run1.prt", "- belongs S01/prt/baseline/run1.prt S01/baseline/"}},
        StudyCase{"both sessions' protocols: each its own",
                  {"S01/ses-baseline/run1_SCCAI.vtc", "S01/ses-followup/run1_SCCAI.vtc"},
                  {"S01/prt/baseline/run1.prt", "S01/prt/followup/run1.prt"},
                  {"S01/prt/baseline/run1.prt", "S01/prt/followup/run1.prt"}},
        StudyCase{"a BIDS-style protocol that names no task serves no run of one",
                  {"sub-01/func/sub-01_task-faces_run-1_bold.vtc",
                   "sub-01/func/sub-01_task-motor_run-1_bold.vtc"},
                  {"sub-01/func/sub-01_run-1_events.prt"},
                  {"- othertask sub-01/func/sub-01_run-1_events.prt faces",
                   "- othertask sub-01/func/sub-01_run-1_events.prt motor"}},
        StudyCase{"a BIDS-style protocol in a folder named for the task",
                  {"sub-01/func/sub-01_task-faces_run-1_bold.vtc",
                   "sub-01/func/sub-01_task-motor_run-1_bold.vtc"},
                  {"faces/sub-01_run-1.prt"},
                  {"faces/sub-01_run-1.prt", "- belongs faces/sub-01_run-1.prt faces/"}},
        StudyCase{"other owners' protocols tie, before their runs are there",
                  {"VTC/Schmidt/faces_run1_SCCAI.vtc"},
                  {"PRT/Mueller/faces_run1.prt", "PRT/Weber/faces_run1.prt"},
                  {"- tie PRT/Mueller/faces_run1.prt PRT/Weber/faces_run1.prt"}},
        StudyCase{"the run's own protocol is the one whose folder its path holds",
                  {"VTC/Schmidt/faces_run1_SCCAI.vtc"},
                  {"PRT/Mueller/faces_run1.prt", "PRT/Schmidt/faces_run1.prt"},
                  {"PRT/Schmidt/faces_run1.prt"}},
        StudyCase{
            "a protocols folder beside the runs' folders tells nothing apart",
            {"sub-01/func/sub-01_task-faces_bold.vtc", "sub-02/func/sub-02_task-faces_bold.vtc"},
            {"protocols/task-faces.prt"},
            {"protocols/task-faces.prt", "protocols/task-faces.prt"}},
        StudyCase{"a folder of protocols per task",
                  {"S01/faces_run1_SCCAI.vtc", "S01/motor_run1_SCCAI.vtc"},
                  {"PRT/faces/faces_run1.prt", "PRT/motor/motor_run1.prt"},
                  {"PRT/faces/faces_run1.prt", "PRT/motor/motor_run1.prt"}},
        StudyCase{"protocols two folders deep",
                  {"S01/faces_run1_SCCAI.vtc", "S02/faces_run1_SCCAI.vtc"},
                  {"design/protocols/faces_run1.prt"},
                  {"design/protocols/faces_run1.prt", "design/protocols/faces_run1.prt"}},
        StudyCase{"an owner's folder in another case of a letter outside ASCII",
                  {"VTC/özdemir/faces_run1_SCCAI.vtc", "VTC/yilmaz/faces_run1_SCCAI.vtc"},
                  {"PRT/ÖZDEMIR/faces_run1.prt"},
                  {"PRT/ÖZDEMIR/faces_run1.prt", "- belongs PRT/ÖZDEMIR/faces_run1.prt ÖZDEMIR/"}},
        StudyCase{"an owner's folder written decomposed, as a Mac writes it",
                  {"VTC/J\u00fcrgens/faces_run1_SCCAI.vtc", "VTC/Weber/faces_run1_SCCAI.vtc"},
                  {"PRT/Ju\u0308rgens/faces_run1.prt"},
                  {"PRT/Ju\u0308rgens/faces_run1.prt",
                   "- belongs PRT/Ju\u0308rgens/faces_run1.prt Ju\u0308rgens/"}},
        StudyCase{"names folded in full: STRASSE is Straße, ÜBUNG übung",
                  {"S01/Straße_run1_SCCAI.vtc", "S01/übung_run1_SCCAI.vtc"},
                  {"S01/STRASSE_run1.prt", "S01/ÜBUNG_run1.prt"},
                  {"S01/STRASSE_run1.prt", "S01/ÜBUNG_run1.prt"}},
        StudyCase{"lettered runs are runs: the task's protocol serves both",
                  {"S01/nback_runA_SCCAI.vtc", "S01/nback_runB_SCCAI.vtc"},
                  {"S01/nback.prt"},
                  {"S01/nback.prt", "S01/nback.prt"}},
        StudyCase{"a run written with a space or a '_' before its number is a run",
                  {"S01/faces Run 1.vtc", "S01/faces Run 2.vtc", "S02/motor_run_01_SCCAI.vtc",
                   "S02/motor_run_02_SCCAI.vtc"},
                  {"S01/faces.prt", "S02/motor_run_1.prt", "S02/motor_run2.prt"},
                  {"S01/faces.prt", "S01/faces.prt", "S02/motor_run_1.prt", "S02/motor_run2.prt"}},
        StudyCase{
            "lettered runs, each its own",
            {"S01/nback_runA_SCCAI.vtc", "S01/nback_runB_SCCAI.vtc", "S01/rest_runA_SCCAI.vtc"},
            {"S01/nback_runA.prt", "S01/nback_runB.prt", "S01/nback.prt"},
            {"S01/nback_runA.prt", "S01/nback_runB.prt", "- none"}},
        StudyCase{"a task after the subject's label is taken in whole",
                  {"P01/P01_nback_run1_SCCAI.vtc", "P01/P01_faces_run1_SCCAI.vtc"},
                  {"P01/P01.prt", "P01/P01_faces.prt"},
                  {"- othertask P01/P01.prt nback", "P01/P01_faces.prt"}},
        StudyCase{"a name without a run: its task up to the first step, an owner's label no step",
                  {"S01_motor_SCCAI.vtc", "S02_motor_SCCAI.vtc", "S01_faces_SCCAI.vtc"},
                  {"S01.prt", "S02_motor.prt"},
                  {"- othertask S01.prt motor", "S02_motor.prt", "- othertask S01.prt faces"}},
        StudyCase{"a protocols folder named for a task: its words, with the run's, found",
                  {"S01/faces_run1_SCCAI.vtc", "S01/motor_run1_SCCAI.vtc"},
                  {"S01/faces/run1.prt"},
                  {"S01/faces/run1.prt", "- belongs S01/faces/run1.prt S01/faces/"}},
        StudyCase{"a PRT name whose words the run's name holds, not at its start",
                  {"P01/P01_nback_run1_SCCAI.vtc", "P02/P02_nback_run1_SCCAI.vtc"},
                  {"P01/nback_run1.prt", "PRT/P02/nback_run1.prt"},
                  {"P01/nback_run1.prt", "PRT/P02/nback_run1.prt"}},
        StudyCase{"a subject's protocol named by its folder's word, beside the task's",
                  {"VTC/JD/faces_run1_SCCAI.vtc", "VTC/AB/faces_run1_SCCAI.vtc"},
                  {"PRT/faces_run1.prt", "PRT/JD_faces_run1.prt"},
                  {"PRT/JD_faces_run1.prt", "PRT/faces_run1.prt"}},
        StudyCase{
            "a task's protocol that the subjects' own begin with: the one without is left out",
            {"data/P01_faces_run1_SCCAI.vtc", "data/P02_faces_run1_SCCAI.vtc",
             "data/P03_faces_run1_SCCAI.vtc"},
            {"data/faces_run1.prt", "data/P01_faces_run1.prt", "data/P02_faces_run1.prt"},
            {"data/P01_faces_run1.prt", "data/P02_faces_run1.prt",
             "- siblings data/faces_run1.prt"}},
        StudyCase{"its words found, but not the run's task",
                  {"S01/vtc/loc_run1_SCCAI.vtc"},
                  {"S01/prt/run1.prt"},
                  {"- othertask S01/prt/run1.prt loc"}},
        StudyCase{"its words found beside runs that go on otherwise: which cannot be told",
                  {"S01/S01_run1_faces.vtc", "S01/S01_run1_motor.vtc"},
                  {"S01/run1.prt"},
                  {"- unclear S01/run1.prt S01/S01_run1_motor.vtc",
                   "- unclear S01/run1.prt S01/S01_run1_faces.vtc"}},
        StudyCase{"two that hold the run's words equally well tie",
                  {"S01/S01_nback_run1_SCCAI.vtc"},
                  {"S01/a/nback_run1.prt", "S01/b/run1_nback.prt"},
                  {"- tie S01/a/nback_run1.prt S01/b/run1_nback.prt"}},
        StudyCase{"a name that says two runs is no proof for either",
                  {"S01/x_Run2_run1_SCCAI.vtc"},
                  {"S01/run1.prt"},
                  {"- none"}}));

// Layouts that pair as they always have, whatever the reading of names.
INSTANTIATE_TEST_SUITE_P(
    Keeps, Studies,
    testing::Values(
        StudyCase{"the BIDS flow: events PRT files under derivatives",
                  {"sub-01/func/sub-01_task-faces_run-1_bold.vtc",
                   "sub-02/func/sub-02_task-faces_run-1_bold.vtc"},
                  {"derivatives/prtvtc-list/sub-01/func/sub-01_task-faces_run-1_events.prt",
                   "derivatives/prtvtc-list/sub-02/func/sub-02_task-faces_run-1_events.prt"},
                  {"derivatives/prtvtc-list/sub-01/func/sub-01_task-faces_run-1_events.prt",
                   "derivatives/prtvtc-list/sub-02/func/sub-02_task-faces_run-1_events.prt"}},
        StudyCase{"the BIDS flow with the VTC files under derivatives too",
                  {"derivatives/vtc/sub-01/func/sub-01_task-faces_run-1_bold_SCCAI.vtc",
                   "derivatives/vtc/sub-02/func/sub-02_task-faces_run-1_bold_SCCAI.vtc"},
                  {"derivatives/prt/sub-01/func/sub-01_task-faces_run-1_events.prt",
                   "derivatives/prt/sub-02/func/sub-02_task-faces_run-1_events.prt"},
                  {"derivatives/prt/sub-01/func/sub-01_task-faces_run-1_events.prt",
                   "derivatives/prt/sub-02/func/sub-02_task-faces_run-1_events.prt"}},
        StudyCase{"a folder per subject with prt/ and vtc/",
                  {"S01/vtc/faces_run1_SCCAI.vtc", "S02/vtc/faces_run1_SCCAI.vtc"},
                  {"S01/prt/faces_run1.prt", "S02/prt/faces_run1.prt"},
                  {"S01/prt/faces_run1.prt", "S02/prt/faces_run1.prt"}},
        StudyCase{"one protocols folder for the study",
                  {"S01/faces_run1_SCCAI.vtc", "S02/faces_run2_SCCAI.vtc"},
                  {"protocols/faces_run1.prt", "protocols/faces_run2.prt"},
                  {"protocols/faces_run1.prt", "protocols/faces_run2.prt"}},
        StudyCase{
            "sub-01 beside sub-001: two owners",
            {"sub-01/func/sub-01_task-faces_bold.vtc", "sub-001/func/sub-001_task-faces_bold.vtc"},
            {"sub-01/task-faces.prt"},
            {"sub-01/task-faces.prt", "- belongs sub-01/task-faces.prt sub-01/"}},
        StudyCase{"blocks are runs: a task's protocol is no block's whose siblings have their own",
                  {"vtc/faces_block1.vtc", "vtc/faces_block2.vtc", "vtc/faces_block3.vtc"},
                  {"prt/faces.prt", "prt/faces_block1.prt", "prt/faces_block2.prt"},
                  {"prt/faces_block1.prt", "prt/faces_block2.prt", "- siblings prt/faces.prt"}},
        StudyCase{"a subject's label of another kind than the runs' folders' is a subject's",
                  {"VTC/sub01/run1_SCCAI.vtc", "VTC/sub02/run1_SCCAI.vtc"},
                  {"PRT/S01/run1.prt"},
                  {"- belongs PRT/S01/run1.prt S01/", "- belongs PRT/S01/run1.prt S01/"}},
        StudyCase{"a version's label is no one's",
                  {"VTC/sub01/run1_SCCAI.vtc", "VTC/sub02/run1_SCCAI.vtc"},
                  {"design/v2/run1.prt"},
                  {"design/v2/run1.prt", "design/v2/run1.prt"}},
        StudyCase{"a Turkish name in capitals is the same name",
                  {"VTC/ışık/run1_SCCAI.vtc", "VTC/Yılmaz/run1_SCCAI.vtc"},
                  {"PRT/IŞIK/run1.prt"},
                  {"PRT/IŞIK/run1.prt", "- belongs PRT/IŞIK/run1.prt IŞIK/"}},
        StudyCase{"an owner that stands twice must be held twice",
                  {"VTC/1/1/faces.vtc", "VTC/2/1/faces.vtc"},
                  {"PRT/1/1/faces.prt"},
                  {"PRT/1/1/faces.prt", "- belongs PRT/1/1/faces.prt 1/1/"}},
        StudyCase{"a session's number is not found in a run's number",
                  {"S01/1/faces_1.vtc", "S01/2/faces_1.vtc"},
                  {"prt/S01/1/faces_1.prt"},
                  {"prt/S01/1/faces_1.prt", "- belongs prt/S01/1/faces_1.prt S01/1/"}},
        StudyCase{"a date is one word: its numbers are no subject's",
                  {"VTC/Subject 02/2023-01-20/run1_SCCAI.vtc"},
                  {"PRT/01/run1.prt"},
                  {"- belongs PRT/01/run1.prt 01/"}},
        StudyCase{
            "sub-1 beside sub-001: a name of one is not the other's",
            {"sub-1/func/sub-1_task-faces_run-1_bold.vtc",
             "sub-001/func/sub-001_task-faces_run-1_bold.vtc", "S1/S1_faces_run1.vtc",
             "S001/S001_faces_run1.vtc"},
            {"derivatives/protocols/sub-1_task-faces_run-1_events.prt", "protocols/S1_faces.prt"},
            {"derivatives/protocols/sub-1_task-faces_run-1_events.prt", "- none",
             "protocols/S1_faces.prt", "- none"}}));

// A VTC file that no PRT file serves, and the one that comes nearest: its
// path, and the word of its name that the run's path lacks ("" for none).
struct NearMissCase {
    // Printed when a case fails, as in StudyCase, and a literal for the same reason.
    const char *description;
    // Where there are further runs, they show what a word means in the study. A run of
    // S01/faces_run1 beside S01/faces_run2, or a second subject's folder, makes clear that a
    // protocol belongs to someone else and is not just badly named.
    std::vector<std::string> vtcs; // the first is the one left out
    // The candidates for the near miss. None of them may serve the first run, or the outcome would
    // not be NoMatch and the case would stop at its first check.
    std::vector<std::string> prts;
    // A path from prts, compared as text with the one the pairing's index leads to.
    const char *nearest; // "" for none
    // Empty in two situations: when there is no near miss, and when there is one whose words the
    // run all holds. The field before it tells the two apart.
    const char *lacking;
};

// StudyCase's overload does not take this type, and without one of its own GoogleTest would print
// the raw bytes of the case.
std::ostream &operator<<(std::ostream &out, const NearMissCase &c) {
    return out << c.description;
}

// A class of its own because a parameterised fixture has one parameter type, and these rows expect
// a path and a word where the Studies rows expect a text per run.
class NearMisses : public testing::TestWithParam<NearMissCase> {};

// Looks at the first run alone. The others in the case take part in the pairing, but their
// outcomes are not checked, so they may well be paired.
TEST_P(NearMisses, NameThePrtFileThatCameNearest) {
    const NearMissCase &c = GetParam();
    // Copied out of the returned vector on purpose: the vector is a temporary that ends with this
    // statement, and a reference to its first element would be left dangling for the checks below.
    const Pairing pairing = pairProtocols(c.vtcs, c.prts).front();
    // Fatal, because prt has another meaning for the other outcomes: there it is the chosen or
    // refused protocol, and comparing it with the nearest miss would only mislead.
    ASSERT_EQ(pairing.outcome, Pairing::NoMatch);
    // The index is read only when nearMiss is set, so a case without one does not depend on what
    // prt holds. The empty text then stands for none, as in the table.
    EXPECT_EQ(pairing.nearMiss ? c.prts[pairing.prt] : "", c.nearest);
    // Checked apart from the path, since the right protocol could be reported with the wrong
    // missing word. For nback_run1_final.prt and the run nback_run1_SCCAI it must be final, the
    // one word the run's path does not hold.
    EXPECT_EQ(pairing.lacking, c.lacking);
}

// The rows with a near miss show how it is ranked. For S01/vtc/nback_run1_SCCAI.vtc,
// protocols/nback_v2.prt has one word in common, nback, while the two nback_run1_v2.prt files have
// two, nback and run1; of these the one in S01 lies nearer than the one at the top, and v2 is what
// the run lacks. The rows without one show the limit: a protocol that another task, subject or run
// accounts for is not offered, however many words it shares.
INSTANTIATE_TEST_SUITE_P(
    LeftOut, NearMisses,
    testing::Values(
        NearMissCase{"a word the run's path lacks",
                     {"P01/nback_run1_SCCAI.vtc"},
                     {"P01/nback_run1_final.prt", "P01/faces_run1.prt"},
                     "P01/nback_run1_final.prt",
                     "final"},
        NearMissCase{"every word held, but too many to be looked up anywhere but at its start",
                     {"P01/P01_a_b_c_d_e.vtc"},
                     {"P01/a_b_c_d_e.prt"},
                     "P01/a_b_c_d_e.prt",
                     ""},
        NearMissCase{"the most words held, then the nearest",
                     {"S01/vtc/nback_run1_SCCAI.vtc"},
                     {"protocols/nback_v2.prt", "S01/nback_run1_v2.prt", "nback_run1_v2.prt"},
                     "S01/nback_run1_v2.prt",
                     "v2"},
        NearMissCase{"another task's protocol is no near miss",
                     {"sub-01/sub-01_task-rest_bold.vtc", "sub-01/sub-01_task-faces_bold.vtc"},
                     {"sub-01/sub-01_task-faces_run-1_events.prt"},
                     "",
                     ""},
        NearMissCase{
            "nor another subject's",
            {"grp/Bo Li/vtc/faces_run2_SCCAI.vtc", "grp/Ana Lima/vtc/faces_run1_SCCAI.vtc"},
            {"protocols/Ana Lima/faces_run2_v2.prt"},
            "",
            ""},
        NearMissCase{"nor a protocol that lacks the run's task",
                     {"sub-01/sub-01_task-rest_bold.vtc"},
                     {"sub-01/sub-01_task-faces_events.prt"},
                     "",
                     ""},
        NearMissCase{"nor another run's",
                     {"S01/faces_run2_SCCAI.vtc", "S01/faces_run1_SCCAI.vtc"},
                     {"S01/faces_run1.prt", "S01/faces_run1_x.prt"},
                     "",
                     ""}));

// A study of thousands of runs is paired on several threads, in blocks of
// runs, and the rules after the choice (the siblings, the unclear tasks)
// read the blocks' findings as one: each run is paired as on one thread.
TEST(PairingOnThreads, PairsEachRunAsOneThreadDoes) {
    // A group of runs with every outcome; many groups make many blocks, and
    // the blocks end within groups.
    const std::vector<std::string> groupVtcs = {
        "S01/faces_run1_SCCAI.vtc",   "S01/motor_left.vtc",       "S01/motor_imagery.vtc",
        "S02/faces_run1_SCCAI.vtc",   "S03/x_run1.vtc",           "S04/nback_run1_SCCAI.vtc",
        "S05/vtc/loc_run1_SCCAI.vtc", "S06/S06_faces_run1.vtc",   "S06/S06_faces_run2.vtc",
        "S06/S06_faces_run3.vtc",     "S07/faces_run1_SCCAI.vtc", "S07/sub/faces_run1_x.vtc"};
    // Set against the runs above, these prepare the different outcomes. S02 has no protocol in its
    // folder, S03 has x_run1.prt in two folders equally near, and S04's only one has a word more
    // than the run's name. In S05 the protocol does not name the task loc, in S06 the third run
    // lacks the protocol its two siblings have, and in S07/sub the nearer faces.prt says less than
    // faces_run1.prt a folder up. Changing a name here can remove an outcome that the last check
    // of the test asks for.
    const std::vector<std::string> groupPrts = {
        "S01/faces_run1.prt",       "S01/motor.prt",
        "S03/a/x_run1.prt",         "S03/b/x_run1.prt",
        "S04/nback_run1_final.prt", "S05/prt/run1.prt",
        "S06/S06_faces.prt",        "S06/S06_faces_run1.prt",
        "S06/S06_faces_run2.prt",   "S07/faces_run1.prt",
        "S07/sub/faces.prt"};
    // Ends up with 3000 groups of 12 runs, 36000 paths, against 3000 groups of 11 protocols, 33000
    // paths.
    std::vector<std::string> vtcs;
    std::vector<std::string> prts;
    for (int group = 0; group < 3000; ++group) {
        // Gives G1000 to G3999. The numbers all have four digits, so no group's folder name is the
        // beginning of another's, and no two paths in the study are equal.
        const std::string folder = "G" + std::to_string(1000 + group) + "/";
        for (const std::string &vtc : groupVtcs) {
            vtcs.push_back(folder + vtc);
        }
        for (const std::string &prt : groupPrts) {
            prts.push_back(folder + prt);
        }
    }
    // The count of 1 gives the reference that the other result is held against.
    const std::vector<Pairing> alone = pairProtocols(vtcs, prts, 1);
    // Called with 0 for the run on several threads. The lists are the same objects, untouched
    // between the calls, so the indices in both results mean the same paths.
    const std::vector<Pairing> onThreads = pairProtocols(vtcs, prts, 0);
    // Fatal, because the loop goes by the number of runs and indexes both results.
    ASSERT_EQ(onThreads.size(), alone.size());
    // Guards against an empty success: two equal results would prove little if the study gave one
    // outcome throughout. A set drops repeats, so the 36000 runs leave just the kinds of outcome
    // that came up.
    std::set<Pairing::Outcome> outcomes;
    for (std::size_t i = 0; i < vtcs.size(); ++i) {
        // Taken from the single-thread result alone. The next check compares the descriptions,
        // which differ from outcome to outcome, so the set holds for the other result as well when
        // that check passes.
        outcomes.insert(alone[i].outcome);
        // Compared as text so that a difference shows the paths and not bare indices. It covers
        // the outcome and the fields that outcome uses.
        EXPECT_EQ(describe(onThreads[i], vtcs, prts), describe(alone[i], vtcs, prts)) << vtcs[i];
        // The task appears in a description only when the outcome is OtherTask, so it is compared
        // separately for all the runs.
        EXPECT_EQ(onThreads[i].task, alone[i].task) << vtcs[i];
        // A run without a match is described as "- none" whatever came near it, so these two
        // fields need a check of their own. The tuples hold references into the two results, which
        // outlive the comparison.
        EXPECT_EQ(std::tie(onThreads[i].nearMiss, onThreads[i].lacking),
                  std::tie(alone[i].nearMiss, alone[i].lacking))
            << vtcs[i];
    }
    // Every rule had its say, on one thread as on several.
    EXPECT_EQ(outcomes, (std::set<Pairing::Outcome>{
                            Pairing::Paired, Pairing::NoMatch, Pairing::BelongsElsewhere,
                            Pairing::Tie, Pairing::OtherTask, Pairing::UnclearTask,
                            Pairing::UnlikeSiblings, Pairing::NearerLessSpecific}));
}

// A run that no PRT file in its scopes fits is told the nearest that fits
// elsewhere, however many others of its name the study holds: here its own
// subject's other session's, the last of twenty subjects.
TEST(PairingElsewhere, NamesTheNearestOfManyThatFit) {
    // Ends up with 22 runs and 21 protocols: one pair in each of S101 to S120, a motor pair in
    // S120/ses0, and one run in S120/ses2 that has no protocol in its folder.
    std::vector<std::string> vtcs;
    std::vector<std::string> prts;
    for (int subject = 1; subject <= 20; ++subject) {
        // Three digits for every subject, S101 to S120, so the order is the same read as text or
        // as numbers, and S120 comes last.
        const std::string folder = "S" + std::to_string(100 + subject) + "/";
        vtcs.push_back(folder + "ses1/faces_run1_SCCAI.vtc");
        // By name alone, all twenty of these fit the run left over below. What singles out the one
        // in S120 is its place, since it shares the subject's folder with that run.
        prts.push_back(folder + "ses1/faces_run1.prt");
    }
    // Another task's session before it, whose protocol does not fit.
    vtcs.push_back("S120/ses0/motor_run1_SCCAI.vtc");
    // Lies in the same subject's folder as the right answer and comes before it in order. A search
    // that took the first protocol under S120 without comparing the names would stop here, with
    // motor for a run of faces.
    prts.push_back("S120/ses0/motor_run1.prt");
    // The run under test: the one VTC path here without a protocol beside it.
    vtcs.push_back("S120/ses2/faces_run1_SCCAI.vtc");
    // Both lists are sorted before the call and not after it, because the pairings refer to them
    // by index. The sorting also puts the run under test at the very end, where the check below
    // looks for it.
    sortNaturally(vtcs);
    sortNaturally(prts);
    const std::vector<Pairing> pairings = pairProtocols(vtcs, prts, 1);
    // The last run, S120/ses2, is refused the protocol of another session but is told which one it
    // is. The nineteen of the other subjects fit the name just as well and must not be named in
    // its place.
    EXPECT_EQ(describe(pairings.back(), vtcs, prts),
              "- belongs S120/ses1/faces_run1.prt S120/ses1/");
    // The other end of the list, S101, is an ordinary run with its protocol beside it. It shows
    // that the many equal names do not disturb a simple pairing.
    EXPECT_EQ(describe(pairings.front(), vtcs, prts), "S101/ses1/faces_run1.prt");
}

// The owners of a study read in parts on the threads are those read on one:
// each rule that needs the paths of several parts (a processing step seen
// after two pieces, a label written two ways, a name only one part holds)
// has its row.
TEST(OwnersOnThreads, ReadInPartsAsOnOneThread) {
    // A long list, so that it can be divided into parts. The few paths replaced below are placed
    // far apart, so that what they say together has to be joined from different parts.
    std::vector<std::string> vtcs;
    for (int i = 0; i < 20000; ++i) {
        // Eight runs to a folder: i / 8 numbers the folder and i % 8 + 1 the run. Index 0 is
        // S10000/faces_run1.vtc and index 19999 is S12499/faces_run8.vtc, as 19999 / 8 is 2499
        // with 7 left over. The paths replaced below take one run each from their folders, so
        // S10000 and S12499 are still in the study with seven runs.
        vtcs.push_back("S" + std::to_string(10000 + i / 8) + "/faces_run" +
                       std::to_string(i % 8 + 1) + ".vtc");
    }
    // MC after a, in the first part, and after b, in the last: a step.
    vtcs.front() = "sub-1/faces_a_MC.vtc";
    // The first path has one half of each finding and this one the other. Neither path shows by
    // itself that MC follows two different pieces, or that the subject's number is written as both
    // 1 and 001.
    vtcs.back() = "sub-001/faces_b_MC.vtc";      // and sub-1 written a second way
    // Stands in for the first run of S11500, as 12000 / 8 is 1500. No other path holds the name,
    // so it is lost if the findings of a middle part are not carried over.
    vtcs[12000] = "Weber/faces_run1.vtc";        // a folder in one middle part alone
    // Index 16000 was already S12000/faces_run1.vtc, so the folder and the run stay as they were
    // and the added word is the only thing new.
    vtcs[16000] = "S12000/faces_run1_Petra.vtc"; // and a word of a run's name
    // Read after all the replacements, since the owners come from the whole list. As in the test
    // of the pairings, 1 gives the reference and 0 the reading in parts.
    const FolderOwners alone = ownersOfStudy(vtcs, 1);
    const FolderOwners inParts = ownersOfStudy(vtcs, 0);
    // Both readings are asked the same questions with fixed answers. Comparing them with each
    // other would not be enough, as a finding missing from both would go unnoticed.
    for (const FolderOwners *owners : {&alone, &inParts}) {
        // Asked in lower case although the paths write MC, so the step is found without its
        // original spelling.
        EXPECT_TRUE(owners->steps().isStep("mc"));
        // The counterpart to mc: faces stands in nearly all the paths, but at the start of the
        // file name, where it follows no other piece. Being frequent does not make a word a step.
        EXPECT_FALSE(owners->steps().isStep("faces"));
        // Needs the first and the last path together, since sub-1 and sub-001 have the same number
        // and each stands in one path alone.
        EXPECT_TRUE(owners->writesTwoWays("sub-1"));
        // A name without a number, known from a single folder in the middle of the list.
        EXPECT_TRUE(owners->saysWhose("Weber"));
        // Not a folder at all but a word at the end of one file name, and it must count as saying
        // whose a file is all the same.
        EXPECT_TRUE(owners->saysWhose("Petra"));
        // The folders at the two ends of the list. They are still found although the first run of
        // the one and the last run of the other were replaced.
        EXPECT_TRUE(owners->saysWhose("S10000"));
        EXPECT_TRUE(owners->saysWhose("S12499"));
        // Stands in no path of this study, so a reading that said yes to any name would fail here.
        EXPECT_FALSE(owners->saysWhose("Mueller"));
    }
    // Two protocol paths that are not in the study themselves. The first has a known owner's
    // folder with an unknown one, x, below it; the second has the subject written two ways and the
    // processing step in its name, so its keys draw on findings from both ends of the list.
    for (const std::string &path :
         {std::string("S12499/x/faces_run1.prt"), std::string("sub-001/faces_b_MC.prt")}) {
        // The keys are compared between the two readings without fixed values, so a change in how
        // keys are formed does not break this check, but a difference between the readings does.
        EXPECT_EQ(inParts.keysOf(path), alone.keysOf(path)) << path;
    }
}

} // namespace
