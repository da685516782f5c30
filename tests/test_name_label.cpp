// The labels of a name (S01, sub-01, Subject_03) and how a study compares
// folders by them.
#include "study_names/name_label.h"

#include <gtest/gtest.h>

#include <ostream>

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

} // namespace
