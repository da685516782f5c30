#include "study_names/file_name.h"
#include "study_names/name_label.h"
#include "study_names/pair_evidence.h"
#include "study_names/run_owner.h"
#include "study_names/whose_protocol.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Two names, and whether they are one name as a study compares folders.
struct SameName {
    const char *a;
    const char *b;
    bool same;
};

std::ostream &operator<<(std::ostream &out, const SameName &c) {
    return out << c.a << " / " << c.b;
}

class FolderNames : public testing::TestWithParam<SameName> {};

TEST_P(FolderNames, AreOneNameWhenTheirLabelsOrTextsAre) {
    EXPECT_EQ(comparableName(GetParam().a) == comparableName(GetParam().b), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, FolderNames,
    testing::Values(SameName{"S01", "S1", true}, SameName{"S01", "s001", true},
                    SameName{"S01", "S10", false}, SameName{"sub-01", "sub-1", true},
                    SameName{"sub-01", "sub01", true}, SameName{"sub-01", "ses-01", false},
                    SameName{"Subject_03", "subject 3", true},
                    SameName{"Subject_03", "Subject.3", true}, SameName{"ses-pre", "SES-PRE", true},
                    SameName{"ses-pre", "ses-post", false}, SameName{"run-1", "run1", true},
                    SameName{"007", "7", true}, SameName{"007", "S7", false},
                    SameName{"Mueller", "MUELLER", true}, SameName{"Mueller", "Mueller1", false},
                    SameName{"S01_pre", "S01_pre", true}, SameName{"S01_pre", "S1_pre", false},
                    SameName{"S01_pre", "S01", false}, SameName{"a-b", "A-B", true},
                    SameName{"0", "00", true}, SameName{"x-0", "x-000", true}));

TEST(FolderNames, OfOneKindAreThoseWhoseLabelsAreOfIt) {
    EXPECT_EQ(comparableKind("S01"), comparableKind("s02"));
    EXPECT_EQ(comparableKind("Subject_03"), comparableKind("subject-4"));
    EXPECT_NE(comparableKind("S01"), comparableKind("ses1"));
    EXPECT_EQ(comparableKind("Mueller"), "");
    EXPECT_NE(comparableKind("007"), ""); // of no kind's name, but labelled
    NameLabel label;
    ASSERT_TRUE(labelOf("Sub_007", label));
    EXPECT_EQ(label, (NameLabel{"sub", "7"}));
    ASSERT_TRUE(labelOf("task-Faces", label));
    EXPECT_EQ(label, (NameLabel{"task", "faces"}));
    EXPECT_FALSE(labelOf("prt", label));
    EXPECT_FALSE(labelOf("a-b-c", label)); // "key-value" is of letters and digits alone
}

// Two pieces of two names and whether they are of one kind: labels of one
// kind are, a word alone is of none, not even the kind of a bare number.
struct KindCase {
    const char *a;
    std::size_t pieceA;
    const char *b;
    std::size_t pieceB;
    bool sameKind;
};

std::ostream &operator<<(std::ostream &out, const KindCase &c) {
    return out << c.a << "#" << c.pieceA << " " << c.b << "#" << c.pieceB;
}

class PieceKinds : public testing::TestWithParam<KindCase> {};

TEST_P(PieceKinds, AreOfLabelsAlone) {
    const KindCase &c = GetParam();
    const FileName a(c.a);
    const FileName b(c.b);
    ASSERT_LT(c.pieceA, a.pieces().size());
    ASSERT_LT(c.pieceB, b.pieces().size());
    EXPECT_EQ(sameKind(a, a.pieces()[c.pieceA], b, b.pieces()[c.pieceB]), c.sameKind);
    EXPECT_EQ(sameKind(b, b.pieces()[c.pieceB], a, a.pieces()[c.pieceA]), c.sameKind);
}

INSTANTIATE_TEST_SUITE_P(Pieces, PieceKinds,
                         testing::Values(KindCase{"faces_1.vtc", 1, "faces_2.prt", 1, true},
                                         KindCase{"faces_1.vtc", 1, "faces.prt", 0, false},
                                         KindCase{"faces_1.vtc", 0, "faces_2.prt", 0, false},
                                         KindCase{"faces_1.vtc", 1, "faces_run1.prt", 1, false},
                                         KindCase{"faces_run1.vtc", 1, "faces_run-02.prt", 1,
                                                  true}));

TEST(PieceKinds, AWordAloneNeverClashesWithABareNumber) {
    const NamePiece *vtcPiece = nullptr;
    // The PRT file's word is no label: nothing of the VTC file's kind to clash with.
    EXPECT_EQ(clashingPiece(FileName("faces.prt"), FileName("faces_1_SCCAI.vtc"), vtcPiece),
              nullptr);
    // The VTC file holds no bare number: faces_1.prt says nothing against it.
    EXPECT_EQ(clashingPiece(FileName("faces_1.prt"), FileName("faces_SCCAI.vtc"), vtcPiece),
              nullptr);
    const FileName prt("faces_1.prt");
    const FileName vtc("faces_2_SCCAI.vtc");
    const NamePiece *clash = clashingPiece(prt, vtc, vtcPiece);
    ASSERT_NE(clash, nullptr);
    EXPECT_EQ(prt.writtenOf(*clash), "1");
    ASSERT_NE(vtcPiece, nullptr);
    EXPECT_EQ(vtc.writtenOf(*vtcPiece), "2");
}

// A file's name and how it is read: BIDS-style or not, and its pieces as
// written, a labelled one marked with '#', an entity with '='.
struct ReadName {
    const char *path;
    bool bids;
    std::vector<std::string> pieces;
};

std::ostream &operator<<(std::ostream &out, const ReadName &c) {
    return out << c.path;
}

class FileNames : public testing::TestWithParam<ReadName> {};

TEST_P(FileNames, AreReadIntoTheirPieces) {
    const FileName name(GetParam().path);
    EXPECT_EQ(name.isBids(), GetParam().bids);
    EXPECT_EQ(isBidsStyleName(GetParam().path), GetParam().bids);
    std::vector<std::string> pieces;
    for (const NamePiece &piece : name.pieces()) {
        pieces.push_back(std::string(name.writtenOf(piece)) + (piece.entity     ? "="
                                                               : piece.labelled ? "#"
                                                                                : ""));
    }
    EXPECT_EQ(pieces, GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FileNames,
    testing::Values(
        ReadName{"sub-01/func/sub-01_task-Faces_run-1_bold.vtc",
                 true,
                 {"sub-01=", "task-Faces=", "run-1=", "bold"}},
        ReadName{"sub-01_faces_run1_SCCAI_3DMCTS.vtc",
                 true,
                 {"sub-01=", "faces", "run1#", "SCCAI", "3DMCTS"}},
        ReadName{"sub-01_run-1-b_x.prt", true, {"sub-01=", "run-1=", "b", "x"}},
        ReadName{"sub-01-bold-task-Faces.vtc", false, {"sub-01#", "bold", "task-Faces#"}},
        // A "word-word" is an entity only when BIDS defines its key.
        ReadName{"rest-closed_run1_SCCAI.vtc", false, {"rest", "closed", "run1#", "SCCAI"}},
        ReadName{"sub-01_rest-closed_bold.vtc", true, {"sub-01=", "rest", "closed", "bold"}},
        ReadName{"faces_run-1_SCCAI.vtc", false, {"faces", "run-1#", "SCCAI"}},
        ReadName{"eyes closed run1.vtc", false, {"eyes", "closed", "run1#"}},
        // Folding may lengthen a piece: each is still shown as written.
        ReadName{"Straße_RUN1-İx.vtc", false, {"Straße", "RUN1#", "İx"}},
        ReadName{"motor_imagery-run2.v2_SCCAI.vtc",
                 false,
                 {"motor", "imagery", "run2#", "v2#", "SCCAI"}},
        ReadName{"S01/run1_SCCAI.vtc", false, {"run1#", "SCCAI"}},
        ReadName{"a__b.prt", false, {"a", "b"}}, ReadName{"task-faces.prt", true, {"task-faces="}},
        ReadName{".vtc", false, {"vtc"}},
        ReadName{"sub-01_task-faces_events.tsv", true, {"sub-01=", "task-faces=", "events"}}));

TEST(FileNames, HoldTheirEntitiesAsWritten) {
    const std::vector<BidsEntity> entities =
        bidsEntitiesOf("sub-01_ses-02_task-Faces_acq-x_run-1_events.tsv");
    EXPECT_EQ(bidsValueOf(entities, "task"), "Faces");
    EXPECT_EQ(bidsValueOf(entities, "TASK"), "Faces");
    EXPECT_EQ(bidsValueOf(entities, "run"), "1");
    EXPECT_EQ(bidsValueOf(entities, "echo"), "");
    EXPECT_TRUE(bidsEntitiesOf("events.json").empty());
    // A sidecar applies where its entities are the file's, as make reads them:
    // run-01 is run-1, Task-Faces is task-faces.
    EXPECT_TRUE(holdsAll(entities, bidsEntitiesOf("task-faces_events.json")));
    EXPECT_TRUE(holdsAll(entities, bidsEntitiesOf("events.json")));
    EXPECT_TRUE(holdsAll(entities, bidsEntitiesOf("sub-01_run-01_events.json")));
    EXPECT_FALSE(holdsAll(entities, bidsEntitiesOf("task-houses_events.json")));
    EXPECT_FALSE(holdsAll(entities, bidsEntitiesOf("sub-01_run-02_events.json")));
    EXPECT_EQ(FileName("sub-01_task-Faces_bold.vtc").entityValue("task"), "faces");
}

// The VTC paths of a study or list, a listed pair, and what check says of it.
struct ListedPairCase {
    const char *description;
    std::vector<std::string> vtcs; // the pair's own among them
    const char *prt;
    const char *vtc;
    const char *said; // "" for nothing
};

std::ostream &operator<<(std::ostream &out, const ListedPairCase &c) {
    return out << c.description;
}

class AnotherRunsProtocol : public testing::TestWithParam<ListedPairCase> {};

TEST_P(AnotherRunsProtocol, IsSaidWhereANameOrAFolderSaysIt) {
    FolderOwners owners;
    for (const std::string &vtc : GetParam().vtcs) {
        owners.addVtcPath(vtc);
    }
    owners.settle();
    EXPECT_EQ(anotherRunsProtocol(owners, GetParam().prt, GetParam().vtc), GetParam().said);
}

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
    const std::vector<std::string> vtcs = {"S01/vtc/run1_SCCAI.vtc", "S02/vtc/run1_SCCAI.vtc",
                                           "S03/vtc/run1_SCCAI.vtc"};
    FolderOwners owners;
    for (const std::string &vtc : vtcs) {
        owners.addVtcPath(vtc);
    }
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
    AnotherRunsReader reader(owners);
    std::vector<std::string> said;
    for (const auto &[prt, vtc] : pairs) {
        said.push_back(reader.of(prt, vtc));
        EXPECT_EQ(said.back(), anotherRunsProtocol(owners, prt, vtc)) << prt << " " << vtc;
    }
    EXPECT_EQ(said,
              (std::vector<std::string>{"", "the PRT file's folder says S01, the VTC file's S02",
                                        "", "the PRT file's folder says S02, the VTC file's S03",
                                        "", "the PRT file's folder says S01, the VTC file's S02",
                                        "the PRT file's folder says S03, the VTC file's S02",
                                        "the PRT file's folder says S03, the VTC file's S01"}));
}

// A VTC path and whose run it is, read alone: subject, session, task, run,
// the subject's folder, the session's, and a folder that names another
// subject or session than the file's name.
struct OwnerCase {
    const char *vtc;
    RunOwner owner;
};

std::ostream &operator<<(std::ostream &out, const OwnerCase &c) {
    return out << c.vtc;
}

class RunOwners : public testing::TestWithParam<OwnerCase> {};

void expectOwner(const RunOwner &owner, const RunOwner &wanted) {
    EXPECT_EQ(owner.subject, wanted.subject);
    EXPECT_EQ(owner.session, wanted.session);
    EXPECT_EQ(owner.task, wanted.task);
    EXPECT_EQ(owner.run, wanted.run);
    EXPECT_EQ(owner.subjectFolder, wanted.subjectFolder);
    EXPECT_EQ(owner.sessionFolder, wanted.sessionFolder);
    EXPECT_EQ(owner.otherSubjectFolder, wanted.otherSubjectFolder);
    EXPECT_EQ(owner.otherSessionFolder, wanted.otherSessionFolder);
}

TEST_P(RunOwners, AreReadFromThePathAsMakeReadsIt) {
    expectOwner(runOwnerOf(GetParam().vtc, ProcessingSteps()), GetParam().owner);
}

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
    for (const char *date : {"2023-05-01", "2023_05_01", "2023.05.01", "20230501", "1999-12-31",
                             "2023-05-01_1430", "2023-05-01 pm"}) {
        EXPECT_TRUE(isDateName(date)) << date;
    }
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
    std::vector<std::string> vtcs;
    std::vector<std::string> subjects;
    std::vector<std::string> subjectFolders;
    std::vector<std::string> sessionFolders; // empty: every one ""
};

std::ostream &operator<<(std::ostream &out, const StudyOwnerCase &c) {
    return out << c.layout;
}

class StudyOwnersOf : public testing::TestWithParam<StudyOwnerCase> {};

TEST_P(StudyOwnersOf, TakeUnlabelledSubjectsFromTheLayout) {
    const StudyOwnerCase &study = GetParam();
    StudyOwners owners;
    for (const std::string &vtc : study.vtcs) {
        owners.addVtcPath(vtc);
    }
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
        fromLayout = fromLayout || owners.subjectFromLayout(i);
    }
    EXPECT_EQ(subjects, study.subjects);
    EXPECT_EQ(folders, study.subjectFolders);
    EXPECT_EQ(sessions, study.sessionFolders.empty() ? std::vector<std::string>(study.vtcs.size())
                                                     : study.sessionFolders);
    // Said once the level is taken: its first folder, and how many.
    EXPECT_EQ(owners.namedSubjectExample().empty(), !fromLayout);
    EXPECT_EQ(owners.namedSubjectCount() > 1, fromLayout);
}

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
        // A word that the run's path lacks is said to be nowhere.
        EvidenceCase{{"S01/faces_run1_SCCAI.vtc"},
                     "S01/faces_run1_final.prt",
                     "faces and run1 in its name; final: nowhere"},
        // The task as a folder of the PRT file's path.
        EvidenceCase{{"S01/faces_run1_SCCAI.vtc", "S01/motor_run1_SCCAI.vtc"},
                     "S01/faces/run1.prt",
                     "run1 and faces in its name"}));

} // namespace
