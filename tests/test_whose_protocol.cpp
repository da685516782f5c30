// Whose protocol a PRT file is: a piece of its name that clashes with the
// VTC file's, and what check says of a pair whose names or folders say it is
// another run's.
#include "study_names/whose_protocol.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A clash needs a piece of the same kind in both names, with different values. Null means that
// there is nothing to set against each other: faces.prt has no number to hold against the 1 of
// faces_1_SCCAI.vtc, and the 1 of faces_1.prt meets no number in faces_SCCAI.vtc. Where there is a
// clash, the PRT file's piece is the result and the VTC file's comes back through the last
// argument.
TEST(PieceKinds, AWordAloneNeverClashesWithABareNumber) {
    // Handed to the three calls in turn but read only after the last one, where a clash is
    // expected. The first two are judged by their result alone.
    const NamePiece *vtcPiece = nullptr;
    // The PRT file's word is no label: nothing of the VTC file's kind to clash with.
    EXPECT_EQ(clashingPiece(FileName("faces.prt"), FileName("faces_1_SCCAI.vtc"), vtcPiece),
              nullptr);
    // The VTC file holds no bare number: faces_1.prt says nothing against it.
    EXPECT_EQ(clashingPiece(FileName("faces_1.prt"), FileName("faces_SCCAI.vtc"), vtcPiece),
              nullptr);
    // Both names are kept as locals here, because their pieces are read back through them after
    // the call. The names in the two checks above are temporaries, gone once the check is done.
    const FileName prt("faces_1.prt");
    const FileName vtc("faces_2_SCCAI.vtc");
    // The word faces is in both names and SCCAI in the VTC file's alone, so neither clashes. What
    // is left is one bare number on either side, 1 against 2.
    const NamePiece *clash = clashingPiece(prt, vtc, vtcPiece);
    // An ASSERT rather than an EXPECT, since the next line dereferences the pointer: the test has
    // to stop here on null.
    ASSERT_NE(clash, nullptr);
    // A piece is read through the name it was taken from: the result through prt, and vtcPiece
    // through vtc.
    EXPECT_EQ(prt.writtenOf(*clash), "1");
    ASSERT_NE(vtcPiece, nullptr);
    EXPECT_EQ(vtc.writtenOf(*vtcPiece), "2");
}

// The VTC paths of a study or list, a listed pair, and what check says of it.
struct ListedPairCase {
    // Takes no part in the verdict. It is what a failing row is known by in the test's output, so
    // it states the rule that the row is there for.
    const char *description;
    std::vector<std::string> vtcs; // the pair's own among them
    // Goes only into the question, not to the owners: a folder found on the PRT file's path alone
    // is not thereby known as some run's.
    const char *prt;
    const char *vtc;
    // The whole sentence is compared, with the words quoted as the path writes them. Run 1 keeps
    // its space and ÖZDEMIR its capitals, although the comparison itself takes ÖZDEMIR and özdemir
    // for one owner.
    const char *said; // "" for nothing
};

// GoogleTest prints a parameter through this operator when a test fails. Without it the struct
// would be shown as raw bytes. It stands in the same namespace as the struct so that the lookup by
// argument type finds it.
std::ostream &operator<<(std::ostream &out, const ListedPairCase &c) {
    return out << c.description;
}

class AnotherRunsProtocol : public testing::TestWithParam<ListedPairCase> {};

// Asks about one pair against owners built afresh from the row's own list, so no row sees
// another's folders. The list matters as much as the pair. run-02 agrees with run-2 where only one
// spelling is listed, but in the rows whose list holds both sub-1 and sub-001 these are two
// subjects, and a PRT file of the one is said to be wrong for the other.
TEST_P(AnotherRunsProtocol, IsSaidWhereANameOrAFolderSaysIt) {
    FolderOwners owners;
    for (const std::string &vtc : GetParam().vtcs) {
        // Only VTC paths teach which folders belong to runs. With VTC/Mueller and VTC/Schmidt both
        // listed, PRT/Mueller is said to be wrong for Schmidt's run. With Schmidt's alone listed,
        // Mueller is a folder like any other and nothing is said. A labelled folder such as S03
        // needs no such listing to clash with S01.
        owners.addVtcPath(vtc);
    }
    // Comes after the last path and before the first question. What a folder says depends on the
    // list as a whole, so a path added later could change an answer already given.
    owners.settle();
    // Folders are matched one for one, not merely looked up. For PRT/1/1/faces.prt and
    // VTC/2/1/faces.vtc, one 1 on either side pairs off, and the 1 and the 2 left over are what is
    // said. A plain search for 1 in the VTC path would find it and miss the clash.
    EXPECT_EQ(anotherRunsProtocol(owners, GetParam().prt, GetParam().vtc), GetParam().said);
}

// Two forms of answer recur. Where the VTC file has something of the same kind with another value,
// both are quoted, as run-1 against run-2. Where it has none, the word is looked for in the whole
// VTC path: run1 of faces_run1.prt is not in S01/faces_SCCAI.vtc and is said, while faces is found
// as a folder of Faces/S01/run1_SCCAI.vtc and passes. The search also runs the other way, so a
// task such as loc in the VTC file's name must be found on the PRT file's path. A new row has to
// list its own VTC path too.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AnotherRunsProtocol,
    testing::Values(
        ListedPairCase{"its own",
                       {"sub-01/func/sub-01_task-faces_run-2_bold.vtc"},
                       "sub-01/func/sub-01_task-faces_run-02_events.prt",
                       "sub-01/func/sub-01_task-faces_run-2_bold.vtc",
                       ""},
        ListedPairCase{"another run's, by an entity",
                       {"sub-01/func/sub-01_task-faces_run-2_bold.vtc"},
                       "sub-01/func/sub-01_task-faces_run-1_events.prt",
                       "sub-01/func/sub-01_task-faces_run-2_bold.vtc",
                       "the PRT file's name says run-1, the VTC file's run-2"},
        ListedPairCase{"another subject's, by its name",
                       {"sub-01/func/sub-01_task-faces_bold.vtc"},
                       "protocols/sub-02_task-faces_events.prt",
                       "sub-01/func/sub-01_task-faces_bold.vtc",
                       "the PRT file's name says sub-02, the VTC file's sub-01"},
        ListedPairCase{"a key of two values in the run's name holds either",
                       {"sub-01_run-1_run-2_bold.vtc"},
                       "run-2.prt",
                       "sub-01_run-1_run-2_bold.vtc",
                       ""},
        ListedPairCase{"a lab's run number",
                       {"S01/run2_SCCAI.vtc"},
                       "S01/run1.prt",
                       "S01/run2_SCCAI.vtc",
                       "the PRT file's name says run1, the VTC file's run2"},
        ListedPairCase{"a run number after a space",
                       {"S01/faces Run 2.vtc"},
                       "S01/faces Run 1.prt",
                       "S01/faces Run 2.vtc",
                       "the PRT file's name says Run 1, the VTC file's Run 2"},
        ListedPairCase{"a label of a kind the run's name lacks is a word its path lacks",
                       {"S01/faces_SCCAI.vtc"},
                       "S01/faces_run1.prt",
                       "S01/faces_SCCAI.vtc",
                       "the PRT file's name says run1, which the VTC file's path does not hold"},
        ListedPairCase{"another subject's, by its folder",
                       {"S01/vtc/run1_SCCAI.vtc", "S02/vtc/run1_SCCAI.vtc"},
                       "S02/prt/run1.prt",
                       "S01/vtc/run1_SCCAI.vtc",
                       "the PRT file's folder says S02, the VTC file's S01"},
        ListedPairCase{"a subject's by a labelled folder no other listed run has",
                       {"VTC/S01/run1_SCCAI.vtc"},
                       "PRT/S03/run1.prt",
                       "VTC/S01/run1_SCCAI.vtc",
                       "the PRT file's folder says S03, the VTC file's S01"},
        ListedPairCase{"a named subject's, by its folder",
                       {"VTC/Mueller/run1_SCCAI.vtc", "VTC/Schmidt/run1_SCCAI.vtc"},
                       "PRT/Mueller/run1.prt",
                       "VTC/Schmidt/run1_SCCAI.vtc",
                       "the PRT file's folder says Mueller, which the VTC file's path does not "
                       "hold"},
        ListedPairCase{"folders no run's path holds say nothing",
                       {"VTC/Schmidt/run1_SCCAI.vtc"},
                       "PRT/Mueller/run1.prt",
                       "VTC/Schmidt/run1_SCCAI.vtc",
                       ""},
        ListedPairCase{"absolute paths share their leading folders",
                       {"C:/Studies/Faces/S01/vtc/run1.vtc", "C:/Studies/Faces/S02/vtc/run1.vtc"},
                       "C:/Studies/Faces/S01/prt/run1.prt",
                       "C:/Studies/Faces/S01/vtc/run1.vtc",
                       ""},
        ListedPairCase{"one label written two ways",
                       {"sub-1/run1.vtc", "sub-001/run1.vtc"},
                       "sub-1/run1.prt",
                       "sub-001/run1.vtc",
                       "the PRT file's folder says sub-1, the VTC file's sub-001"},
        ListedPairCase{"an owner's folder twice on the PRT file's path, once on the run's",
                       {"VTC/1/1/faces.vtc", "VTC/2/1/faces.vtc"},
                       "PRT/1/1/faces.prt",
                       "VTC/2/1/faces.vtc",
                       "the PRT file's folder says 1, the VTC file's 2"},
        ListedPairCase{"one label written two ways, in the names",
                       {"sub-1/func/sub-1_task-a_bold.vtc", "sub-001/func/sub-001_task-a_bold.vtc"},
                       "derivatives/protocols/sub-1_task-a_events.prt",
                       "sub-001/func/sub-001_task-a_bold.vtc",
                       "the PRT file's name says sub-1, the VTC file's sub-001"},
        // A lab's task is the words before the run's label.
        ListedPairCase{"another task's, by a lab's name",
                       {"S01/vtc/faces_run1_rest_SCCAI.vtc"},
                       "S01/prt/motor_run1.prt",
                       "S01/vtc/faces_run1_rest_SCCAI.vtc",
                       "the PRT file's name says motor, the VTC file's faces"},
        ListedPairCase{"a task the run's name does not show",
                       {"S01/vtc/run1_faces_SCCAI.vtc"},
                       "S01/prt/motor_run1.prt",
                       "S01/vtc/run1_faces_SCCAI.vtc",
                       "the PRT file's name says motor, which the VTC file's path does not hold"},
        ListedPairCase{"every word of the task, not the first alone",
                       {"S01/motor_imagery_run1_SCCAI.vtc"},
                       "S01/motor_rest_run1.prt",
                       "S01/motor_imagery_run1_SCCAI.vtc",
                       "the PRT file's name says rest, the VTC file's motor_imagery"},
        ListedPairCase{"the task words anywhere in the run's name",
                       {"S01/S01_faces_run1_SCCAI.vtc"},
                       "S01/faces_run1.prt",
                       "S01/S01_faces_run1_SCCAI.vtc",
                       ""},
        ListedPairCase{"the task as a BIDS name's entity",
                       {"sub-01/func/sub-01_task-faces_run-1_bold.vtc"},
                       "protocols/faces_run1.prt",
                       "sub-01/func/sub-01_task-faces_run-1_bold.vtc",
                       ""},
        ListedPairCase{"the task as a folder of the run's path",
                       {"Faces/S01/run1_SCCAI.vtc"},
                       "protocols/faces_run1.prt",
                       "Faces/S01/run1_SCCAI.vtc",
                       ""},
        ListedPairCase{"a name without a label is a design any run may take",
                       {"S01/faces_run1_SCCAI.vtc"},
                       "protocols/localizer.prt",
                       "S01/faces_run1_SCCAI.vtc",
                       ""},
        ListedPairCase{
            "words after the label are no task's, but words of the PRT file's all the same",
            {"S01/faces_run1_SCCAI.vtc"},
            "S01/faces_run1_v2.prt",
            "S01/faces_run1_SCCAI.vtc",
            "the PRT file's name says v2, which the VTC file's path does not hold"},
        ListedPairCase{"every word of a run's PRT name found, labels as labels, in its folders too",
                       {"sub-01/func/sub-01_task-faces_run-01_bold.vtc"},
                       "prt/faces/sub-01_func_run1_events.prt",
                       "sub-01/func/sub-01_task-faces_run-01_bold.vtc",
                       ""},
        ListedPairCase{"an owner's folder is a word of the run's folder",
                       {"VTC/P03_scan1/faces_run1_SCCAI.vtc", "VTC/P04_scan1/faces_run1_SCCAI.vtc"},
                       "PRT/P03/faces_run1.prt",
                       "VTC/P04_scan1/faces_run1_SCCAI.vtc",
                       "the PRT file's folder says P03, which the VTC file's path does not hold"},
        ListedPairCase{"the same owner, found as a word",
                       {"VTC/P03_scan1/faces_run1_SCCAI.vtc", "VTC/P04_scan1/faces_run1_SCCAI.vtc"},
                       "PRT/P03/faces_run1.prt",
                       "VTC/P03_scan1/faces_run1_SCCAI.vtc",
                       ""},
        ListedPairCase{"a session's word, the value of another session's entity",
                       {"S01/ses-baseline/run1_SCCAI.vtc", "S01/ses-followup/run1_SCCAI.vtc"},
                       "S01/prt/baseline/run1.prt",
                       "S01/ses-followup/run1_SCCAI.vtc",
                       "the PRT file's folder says baseline, which the VTC file's path does not "
                       "hold"},
        ListedPairCase{"a word of a decorated owner folder",
                       {"VTC/VP01/run1_SCCAI.vtc", "VTC/VP02/run1_SCCAI.vtc"},
                       "PRT/VP01_pilot/run1.prt",
                       "VTC/VP02/run1_SCCAI.vtc",
                       "the PRT file's folder says VP01, the VTC file's VP02"},
        ListedPairCase{"the other way: a word of the run's task that the PRT file lacks",
                       {"S01/motor_imagery_run1_SCCAI.vtc", "S01/motor_run1_SCCAI.vtc"},
                       "S01/motor_run1.prt",
                       "S01/motor_imagery_run1_SCCAI.vtc",
                       "the VTC file's name says motor_imagery, the PRT file's motor"},
        ListedPairCase{"a run's task that a PRT file named for the run alone lacks",
                       {"S01/vtc/loc_run1_SCCAI.vtc"},
                       "S01/prt/run1.prt",
                       "S01/vtc/loc_run1_SCCAI.vtc",
                       "the VTC file's name says loc, which the PRT file's path does not hold"},
        ListedPairCase{"the run's task as the PRT file's folder",
                       {"S01/faces_run1_SCCAI.vtc", "S01/motor_run1_SCCAI.vtc"},
                       "S01/faces/run1.prt",
                       "S01/faces_run1_SCCAI.vtc",
                       ""},
        ListedPairCase{"a task before the run label, after the subject's",
                       {"P01/P01_nback_run1_SCCAI.vtc", "P01/P01_faces_run1_SCCAI.vtc"},
                       "P01/P01_faces_run1.prt",
                       "P01/P01_nback_run1_SCCAI.vtc",
                       "the PRT file's name says faces, the VTC file's nback"},
        ListedPairCase{"lettered runs",
                       {"S01/nback_runA_SCCAI.vtc", "S01/nback_runB_SCCAI.vtc"},
                       "S01/nback_runA.prt",
                       "S01/nback_runB_SCCAI.vtc",
                       "the PRT file's name says runA, the VTC file's runB"},
        ListedPairCase{
            "an owner's folder in another case, outside ASCII",
            {"VTC/özdemir/faces_run1_SCCAI.vtc", "VTC/yilmaz/faces_run1_SCCAI.vtc"},
            "PRT/ÖZDEMIR/faces_run1.prt",
            "VTC/yilmaz/faces_run1_SCCAI.vtc",
            "the PRT file's folder says ÖZDEMIR, which the VTC file's path does not hold"},
        ListedPairCase{"the same owner, written in another case",
                       {"VTC/özdemir/faces_run1_SCCAI.vtc", "VTC/yilmaz/faces_run1_SCCAI.vtc"},
                       "PRT/ÖZDEMIR/faces_run1.prt",
                       "VTC/özdemir/faces_run1_SCCAI.vtc",
                       ""},
        ListedPairCase{"the same owner, written decomposed",
                       {"VTC/J\u00fcrgens/faces_run1_SCCAI.vtc", "VTC/Weber/faces_run1_SCCAI.vtc"},
                       "PRT/Ju\u0308rgens/faces_run1.prt",
                       "VTC/J\u00fcrgens/faces_run1_SCCAI.vtc",
                       ""},
        ListedPairCase{"a folder named as a word of the runs' names",
                       {"S01/faces_run1_SCCAI.vtc", "S01/motor_run1_SCCAI.vtc"},
                       "S01/faces/run1.prt",
                       "S01/motor_run1_SCCAI.vtc",
                       "the PRT file's folder says faces, which the VTC file's path does not "
                       "hold"}));

// A list's pairs are read one after another by one reader, which keeps what
// the last pair's folders say: each pair must still be read as if alone.
TEST(AnotherRunsProtocols, OfAListAreEachReadAsIfAlone) {
    // The three runs share one file name, and the PRT files below are all run1.prt. The names
    // therefore agree in every pair, and whatever is said can come from the folders alone.
    const std::vector<std::string> vtcs = {"S01/vtc/run1_SCCAI.vtc", "S02/vtc/run1_SCCAI.vtc",
                                           "S03/vtc/run1_SCCAI.vtc"};
    FolderOwners owners;
    for (const std::string &vtc : vtcs) {
        owners.addVtcPath(vtc);
    }
    // The owners are settled before the reader is made from them, and no path is added afterwards,
    // so the answers below rest on one unchanging list.
    owners.settle();
    // The same PRT folder for another run's folder, a nobody's PRT file between
    // two runs' folders, and back.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"S01/prt/run1.prt", "S01/vtc/run1_SCCAI.vtc"},
        {"S01/prt/run1.prt", "S02/vtc/run1_SCCAI.vtc"},
        {"shared/run1.prt", "S03/vtc/run1_SCCAI.vtc"},
        {"S02/prt/run1.prt", "S03/vtc/run1_SCCAI.vtc"},
        {"S02/prt/run1.prt", "S02/vtc/run1_SCCAI.vtc"},
        {"S01/prt/run1.prt", "S02/vtc/run1_SCCAI.vtc"},
        {"S03/prt/run1.prt", "S02/vtc/run1_SCCAI.vtc"},
        {"S03/prt/run1.prt", "S01/vtc/run1_SCCAI.vtc"},
    };
    // Made once, outside the loop, on purpose: a new reader for each pair would have nothing left
    // over from the pair before, and the test could not fail for the reason it was written.
    AnotherRunsReader reader(owners);
    std::vector<std::string> said;
    for (const auto &[prt, vtc] : pairs) {
        // The order of the pairs is the test. From the first to the second the PRT folder stays
        // S01 while the run changes from S01 to S02, so an answer kept for the folder alone would
        // wrongly stay empty. In the third, shared is on no listed run's path, so the S01 before
        // it must not linger.
        said.push_back(reader.of(prt, vtc));
        // The free function is asked about the same pair with no reader carried over, which makes
        // it the measure for an answer read alone. The paths are printed because the loop gives no
        // other hint of which pair failed.
        EXPECT_EQ(said.back(), anotherRunsProtocol(owners, prt, vtc)) << prt << " " << vtc;
    }
    // The answers are also written out, since the comparison in the loop would pass if the reader
    // and the function were wrong in the same way. They stand in the order of the pairs: the empty
    // ones are the first, third and fifth, where the PRT file lies in the run's own subject folder
    // or in shared.
    EXPECT_EQ(said,
              (std::vector<std::string>{"", "the PRT file's folder says S01, the VTC file's S02",
                                        "", "the PRT file's folder says S02, the VTC file's S03",
                                        "", "the PRT file's folder says S01, the VTC file's S02",
                                        "the PRT file's folder says S03, the VTC file's S02",
                                        "the PRT file's folder says S03, the VTC file's S01"}));
}

} // namespace
