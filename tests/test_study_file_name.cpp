// A study file's name read into its pieces, and whether pieces of two names
// are of one kind.
#include "study_names/file_name.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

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
        // "run" and a number after one separator are one run label; "run"
        // alone, or before a word, is a word.
        ReadName{"faces Run 1.vtc", false, {"faces", "Run 1#"}},
        ReadName{"faces_run_01_SCCAI.vtc", false, {"faces", "run_01#", "SCCAI"}},
        ReadName{"faces_run.02.vtc", false, {"faces", "run.02#"}},
        ReadName{"run 1 2.vtc", false, {"run 1#", "2#"}},
        ReadName{"faces_run__1.vtc", false, {"faces", "run", "1#"}},
        ReadName{"long run_fast 1.vtc", false, {"long", "run", "fast", "1#"}},
        ReadName{"faces_run.vtc", false, {"faces", "run"}},
        // A date is one word, however it is written.
        ReadName{"faces_2023-01-20_run1.vtc", false, {"faces", "2023-01-20#", "run1#"}},
        ReadName{"2023_01_20.pre.vtc", false, {"2023_01_20#", "pre"}},
        ReadName{"x_20230120_1430.vtc", false, {"x", "20230120#", "1430#"}},
        ReadName{"x_2023-13-20.vtc", false, {"x", "2023#", "13#", "20#"}},
        ReadName{"sub-01_task-a_run_2_bold.vtc", true, {"sub-01=", "task-a=", "run_2#", "bold"}},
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

} // namespace
