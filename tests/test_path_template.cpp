/*
 * Takes path templates from a single template up to a paired study and the text that stores its
 * templates. PathTemplate::parse makes a matcher of a template or says where it is malformed, and
 * match then reads the fields out of a path. parseTemplatePair ties the fields of a PRT template
 * to those of a VTC template, and pairByTemplates uses such pairs on both lists of files to give
 * each run an outcome. patternsText and readPatternsText carry the pairs to text and back, while
 * studyRelativePath and StudyRelativePaths turn a list's paths into paths below the study's
 * folder, the form that templates describe.
 */
#include "prtvtc_list/templates/path_template.h"
#include "prtvtc_list/templates/patterns_file.h"
#include "prtvtc_list/templates/template_pair.h"
#include "prtvtc_list/templates/template_pairing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A path, and the fields a template reads from it; no fields: no match.
struct Reading {
    const char *pathTemplate;
    const char *path;
    bool matches;
    // In the order in which the fields stand in the template; what * and ** took is not among
    // them.
    std::vector<std::string> values;
};

std::ostream &operator<<(std::ostream &out, const Reading &c) {
    return out << c.pathTemplate << " / " << c.path;
}

class TemplateReadings : public testing::TestWithParam<Reading> {};

TEST_P(TemplateReadings, GiveTheFieldsOfAPathThatMatches) {
    const Reading &reading = GetParam();
    PathTemplate pathTemplate;
    std::string error;
    // Has to stop the test on failure, since match below needs a parsed template.
    ASSERT_TRUE(PathTemplate::parse(reading.pathTemplate, pathTemplate, error)) << error;
    std::vector<std::string> values;
    // The values are compared only after a match, so what match leaves in them for a path that
    // does not fit is not fixed by these cases.
    ASSERT_EQ(pathTemplate.match(reading.path, values), reading.matches);
    if (reading.matches) {
        EXPECT_EQ(values, reading.values);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TemplateReadings,
    testing::Values(Reading{"VTC/{subject}_*/{task}_run{run}_*.vtc",
                            "VTC/S01_scan1/faces_run1_SCCAI.vtc",
                            true,
                            {"S01", "faces", "1"}},
                    // Each field and * takes as little as it can, left to right.
                    Reading{"VTC/{subject}_*/{task}_run{run}_*.vtc",
                            "VTC/S01_a_b/motor_imagery_run12_x_y.vtc",
                            true,
                            {"S01", "motor_imagery", "12"}},
                    Reading{"{subject}/{task}.vtc", "S01/faces.vtc", true, {"S01", "faces"}},
                    // A field never crosses a folder, nor is it empty.
                    Reading{"{subject}/{task}.vtc", "S01/x/faces.vtc", false, {}},
                    Reading{"{subject}_{task}.vtc", "S01_.vtc", false, {}},
                    // * may be empty; ** any folders, none too.
                    Reading{"VTC/*_{subject}.vtc", "VTC/_S01.vtc", true, {"S01"}},
                    Reading{"**/{subject}/run{run}.vtc", "S02/run3.vtc", true, {"S02", "3"}},
                    Reading{"**/{subject}/run{run}.vtc", "a/b/c/S02/run3.vtc", true, {"S02", "3"}},
                    Reading{"VTC/**/x_{run}.vtc", "VTC/x_2.vtc", true, {"2"}},
                    Reading{"VTC/**/x_{run}.vtc", "PRT/x_2.vtc", false, {}},
                    // The template's own text in either case of ASCII letters; a field as written.
                    Reading{"vtc/{subject}.VTC", "VTC/Müller.vtc", true, {"Müller"}},
                    Reading{"VTC/{subject}.vtc", "VTC/S01.vtc.bak", false, {}},
                    Reading{"VTC/{subject}.vtc", "VTC/S01.vtc/x", false, {}},
                    // A field in a name of any alphabet, and text in one.
                    Reading{"研究/{subject}_Köln.vtc", "研究/S1_Köln.vtc", true, {"S1"}},
                    Reading{"{a}-{b}.vtc", "x-y-z.vtc", true, {"x", "y-z"}}));

// A template that is not well formed, and what the message says of it.
struct Malformed {
    const char *pathTemplate;
    // The complete message, compared word for word, so a change of wording in the parser has to be
    // made here too.
    const char *said;
};

std::ostream &operator<<(std::ostream &out, const Malformed &c) {
    return out << c.pathTemplate;
}

class MalformedTemplates : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedTemplates, AreRefusedWithThePlace) {
    PathTemplate pathTemplate;
    std::string error;
    ASSERT_FALSE(PathTemplate::parse(GetParam().pathTemplate, pathTemplate, error));
    EXPECT_EQ(error, GetParam().said);
}

// Places count characters from 1, not bytes. In 研究/{}.vtc the two characters and the slash are 1
// to 3, so the brace is at 4, although each of the two takes three bytes in UTF-8. Where two
// wildcards touch, the place is that of the second: in VTC/{a}{b}.vtc the field {a} fills 5 to 7,
// so 8 is named. A field that stands twice is given with both places, 1 and 9 in
// {run}/x_{run}.vtc.
INSTANTIATE_TEST_SUITE_P(
    Templates, MalformedTemplates,
    testing::Values(
        Malformed{"VTC/{subject_*/x.vtc",
                  "the { at character 5 is not closed in its folder or name"},
        Malformed{"VTC/{subject/}x.vtc",
                  "the { at character 5 is not closed in its folder or name"},
        Malformed{"VTC/{a{b}}.vtc", "the { at character 5 is not closed in its folder or name"},
        Malformed{"VTC/subject}.vtc", "the } at character 12 closes no {"},
        Malformed{"VTC/{}.vtc", "an empty field name at character 5"},
        Malformed{"研究/{}.vtc", "an empty field name at character 4"},
        Malformed{"{run}/x_{run}.vtc", "the field {run} stands twice, at character 1 and 9"},
        Malformed{"VTC/{a}{b}.vtc",
                  "two wildcards side by side at character 8, so where one ends cannot be told: "
                  "put text between them"},
        Malformed{"VTC/{a}*.vtc",
                  "two wildcards side by side at character 8, so where one ends cannot be told: "
                  "put text between them"},
        Malformed{"VTC/*{a}.vtc",
                  "two wildcards side by side at character 6, so where one ends cannot be told: "
                  "put text between them"},
        Malformed{"VTC/a**.vtc",
                  "the ** at character 6 stands for whole folders: give it a folder of its own "
                  "(a/**/b)"},
        Malformed{"VTC/**", "the ** at character 5 ends the template, which ends in a file's name"},
        Malformed{"VTC//x.vtc", "an empty folder name at character 5"},
        Malformed{"VTC/", "an empty folder name at character 5: a template ends in a file's name"},
        Malformed{"../x.vtc",
                  "a template is a path below the study's folder: the .. at character 1 goes "
                  "elsewhere"},
        Malformed{"/data/x.vtc", "a template is a path below the study's folder, not from the top "
                                 "of a drive: leave out the study's own folder"},
        Malformed{"C:/data/x.vtc", "a template is a path below the study's folder, not from the "
                                   "top of a drive: leave out the study's own folder"},
        Malformed{"VTC\\x.vtc",
                  "a template separates folders by /, on every system; the \\ at character 4 is "
                  "none"},
        Malformed{"VTC/{a}\tx.vtc", "a template holds no control character (a tab, a line "
                                    "break); one stands at character 8"},
        Malformed{"", "a template is a path below the study's folder; this one is empty"}));

TEST(TemplatePairs, RefuseAPrtFieldThatTheVtcTemplateLacks) {
    TemplatePair pair;
    std::string error;
    EXPECT_TRUE(parseTemplatePair("VTC/{subject}/{task}_run{run}.vtc", "protocols/{task}.prt", pair,
                                  error));
    // One entry for each field of the PRT template: the index of the VTC field of the same name.
    // Here task is the PRT template's only field and comes second in the VTC template, after
    // subject, hence 1. That run has no counterpart in the PRT template is allowed, and lets one
    // protocol serve several runs.
    EXPECT_EQ(pair.vtcFieldOf, (std::vector<std::size_t>{1}));
    // The other way round is refused: a run has no value to offer for a field that its own
    // template does not read.
    EXPECT_FALSE(parseTemplatePair("VTC/{subject}/x.vtc", "PRT/{subject}/{task}.prt", pair, error));
    EXPECT_EQ(error, "the PRT template PRT/{subject}/{task}.prt has a field {task} (at character "
                     "15) that the VTC template VTC/{subject}/x.vtc lacks: no run could ever "
                     "match it");
    // A malformed template is reported with its side and its text in front, followed by the
    // parser's own message, whose place counts within that one template.
    EXPECT_FALSE(parseTemplatePair("VTC/{subject}/x.vtc", "PRT/{}.prt", pair, error));
    EXPECT_EQ(error, "the PRT template PRT/{}.prt is not well formed: an empty field name at "
                     "character 5");
    EXPECT_FALSE(parseTemplatePair("VTC/{x", "PRT/a.prt", pair, error));
    EXPECT_EQ(error, "the VTC template VTC/{x is not well formed: the { at character 5 is not "
                     "closed in its folder or name");
}

// Parses the templates, given as VTC and then PRT, and pairs the two lists of files by them. The
// indices in the result refer to vtcs and prts in the order given here.
TemplatePairings pairedBy(const std::vector<std::pair<const char *, const char *>> &templates,
                          const std::vector<std::string> &vtcs,
                          const std::vector<std::string> &prts) {
    std::vector<TemplatePair> pairs;
    for (const auto &[vtc, prt] : templates) {
        TemplatePair pair;
        std::string error;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions work only in functions
        // that return void. A template that fails to parse is therefore reported, and the pairing
        // still goes on.
        EXPECT_TRUE(parseTemplatePair(vtc, prt, pair, error)) << error;
        pairs.push_back(std::move(pair));
    }
    return pairByTemplates(pairs, vtcs, prts);
}

// Studies that make's reading of names refuses, paired by their templates.
struct TemplateStudy {
    const char *description;
    std::vector<std::pair<const char *, const char *>> templates;
    std::vector<std::string> vtcs;
    std::vector<std::string> prts;
    // Indices into prts. The -1 covers each outcome other than Paired, whether no template read
    // the run, no protocol fits it or two do. A new study needs one entry here for each VTC file,
    // as the length is not checked before the loop.
    std::vector<int> prtOf; // by VTC file; -1: left out
};

std::ostream &operator<<(std::ostream &out, const TemplateStudy &c) {
    return out << c.description;
}

class TemplateStudies : public testing::TestWithParam<TemplateStudy> {};

TEST_P(TemplateStudies, PairEachRunWithThePrtFileOfItsFields) {
    const TemplateStudy &study = GetParam();
    const TemplatePairings pairings = pairedBy(study.templates, study.vtcs, study.prts);
    // Every VTC file has its run at the same index, also one that no template reads. The loop
    // relies on this, so a wrong size must end the test here.
    ASSERT_EQ(pairings.runs.size(), study.vtcs.size());
    for (std::size_t i = 0; i < study.vtcs.size(); ++i) {
        const TemplateRun &run = pairings.runs[i];
        // The outcome is asked first, because prt may be set without a pairing: a run with two
        // protocols names one of them there.
        EXPECT_EQ(run.outcome == TemplateRun::Paired ? static_cast<int>(run.prt) : -1,
                  study.prtOf[i])
            << study.vtcs[i];
    }
}

// Fields are compared as labels: run01 meets run1, and P03 with Subj3 gives 03 and 3, one subject.
// Where S01 and s1 both hold faces.prt, the run has two fits and gets neither. Folders differ once
// the runs themselves write a number two ways: 1 and 001 are then two subjects, so 001 finds no
// protocol, while run01 in a name still meets run1. In the last study S1/run1 fits run01 and run1
// alike and is left out, run10 fits neither, and S10/run1 takes run001.
INSTANTIATE_TEST_SUITE_P(
    Studies, TemplateStudies,
    testing::Values(
        TemplateStudy{
            "lettered runs, numbers written two ways",
            {{"VTC/{subject}_*/{task}_run{run}_*.vtc", "PRT/{subject}/{task}_run{run}.prt"}},
            {"VTC/S01_scan/faces_runA_SCCAI.vtc", "VTC/S01_scan/faces_runB_SCCAI.vtc",
             "VTC/S02_scan/faces_run01_SCCAI.vtc"},
            {"PRT/S01/faces_runA.prt", "PRT/S01/faces_runB.prt", "PRT/S02/faces_run1.prt"},
            {0, 1, 2}},
        TemplateStudy{
            "decorated subject folders, case and Unicode form aside",
            {{"data/P{subject}_final_v2/{task}_r{run}.vtc", "prt/Subj{subject}/{task}_r{run}.prt"}},
            {"data/P03_final_v2/MÜLLER_r1.vtc", "data/P4_final_v2/nback_r2.vtc"},
            {"prt/Subj3/mu\xCC\x88ller_r1.prt", "prt/Subj04/NBACK_r2.prt"},
            {0, 1}},
        TemplateStudy{"protocols named for a version, one for each task",
                      {{"{subject}/{task}_run{run}.vtc", "protocols/{task}_v*.prt"}},
                      {"S01/faces_run1.vtc", "S01/faces_run2.vtc", "S02/motor_run1.vtc"},
                      {"protocols/faces_v3.prt", "protocols/motor_v1.prt"},
                      {0, 0, 1}},
        TemplateStudy{"a second naming scheme for one subject",
                      {{"VTC/{subject}/{task}_run{run}.vtc", "PRT/{subject}_{task}_{run}.prt"},
                       {"old/{subject}-{task}-{run}.vtc", "PRT/{subject}_{task}_{run}.prt"}},
                      {"VTC/S01/faces_run1.vtc", "old/S02-faces-1.vtc"},
                      {"PRT/S01_faces_1.prt", "PRT/S02_faces_01.prt"},
                      {0, 1}},
        TemplateStudy{"two protocols with one run's fields, and runs no template reads",
                      {{"{subject}/{task}.vtc", "PRT/{subject}/{task}.prt"}},
                      {"S01/faces.vtc", "S02/faces.vtc", "S03/x/faces.vtc"},
                      {"PRT/S01/faces.prt", "PRT/s1/faces.prt", "PRT/S02/faces.prt"},
                      {-1, 2, -1}},
        TemplateStudy{"a number that the runs' folders write two ways is two, in names one",
                      {{"{subject}/{task}_run{run}.vtc", "prt/{subject}/{task}_run{run}.prt"}},
                      {"1/faces_run1.vtc", "001/faces_run1.vtc", "2/faces_run01.vtc"},
                      {"prt/1/faces_run1.prt", "prt/2/faces_run1.prt"},
                      {0, -1, 1}},
        TemplateStudy{"a field compared as a label, not as a prefix",
                      {{"{subject}/run{run}.vtc", "{subject}/run{run}.prt"}},
                      {"S1/run1.vtc", "S1/run10.vtc", "S10/run1.vtc"},
                      {"S01/run01.prt", "S01/run1.prt", "S10/run001.prt"},
                      {-1, -1, 2}}));

// The first run's two files differ only in .prt and .PRT, and a template's own text matches in
// either case, so both give S01 and faces.
TEST(TemplatePairings, NameTheRivalsTheUntakenAndWhereATemplateStopsMatching) {
    const TemplatePairings pairings = pairedBy(
        {{"VTC/{subject}_*/{task}.vtc", "PRT/{subject}/{task}.prt"},
         {"scans/{subject}/{task}.vtc", "PRT/{subject}/x/{task}.prt"}},
        {"VTC/S01_a/faces.vtc", "VTC/S02_a/faces.vtc", "VTC/S03/faces.vtc"},
        {"PRT/S01/faces.prt", "PRT/S01/faces.PRT", "PRT/S02/motor.prt", "PRT/S02/y/z.prt"});
    // The two files that fit are named by their indices, prt and rival, with no choice made
    // between them.
    ASSERT_EQ(pairings.runs[0].outcome, TemplateRun::TwoProtocols);
    EXPECT_EQ(pairings.runs[0].prt, 0U);
    EXPECT_EQ(pairings.runs[0].rival, 1U);
    // The VTC template reads S02 and faces here, but the only file that the first PRT template
    // reads for S02 is motor.prt.
    EXPECT_EQ(pairings.runs[1].outcome, TemplateRun::NoProtocol);
    // VTC/S03/ lacks the underscore that the template wants after the subject, so no fields are
    // read at all.
    EXPECT_EQ(pairings.runs[2].outcome, TemplateRun::NoTemplate);
    // A run that two files' fields fit takes neither.
    EXPECT_EQ(pairings.untaken, (std::vector<std::size_t>{0, 1, 2, 3}));
    // A template is named here when it matches no file, not when it leads to no pair. The message
    // follows the template folder by folder to the first one that fails: nothing at the top is
    // called scans, whereas PRT/{subject}/ fits PRT/S01 and PRT/S02, and x is what is missing
    // below them.
    EXPECT_EQ(pairings.matchedNothing,
              (std::vector<std::string>{
                  "the VTC template scans/{subject}/{task}.vtc matched no VTC file: no folder at "
                  "the study's top matches scans",
                  "the PRT template PRT/{subject}/x/{task}.prt matched no PRT file: "
                  "PRT/{subject}/ matches folders, but no folder in them matches x"}));
    // The same templates as the first pair of the study above, the pair that read runs[1];
    // pairedBy does not hand its parsed pairs out, so they are parsed again.
    std::vector<TemplatePair> pairs(1);
    std::string error;
    ASSERT_TRUE(parseTemplatePair("VTC/{subject}_*/{task}.vtc", "PRT/{subject}/{task}.prt",
                                  pairs[0], error));
    EXPECT_EQ(templateReason(pairings.runs[1], pairs, {}),
              "no PRT file matches PRT/{subject}/{task}.prt with subject S02, task faces");
}

TEST(PatternsFiles, ReadBackWhatIsWrittenAndSayTheLineOfAFault) {
    StudyPatterns patterns;
    patterns.study = "../..";
    patterns.pairs.resize(2);
    std::string error;
    // The space in this template has to survive the round trip. It can, because a tab separates
    // the two templates of a line, and a template that holds a tab is refused by the parser.
    ASSERT_TRUE(
        parseTemplatePair("VTC/{subject} x/*.vtc", "PRT/{subject}.prt", patterns.pairs[0], error));
    ASSERT_TRUE(parseTemplatePair("研究/{subject}.vtc", "p.prt", patterns.pairs[1], error));
    const std::string text = patternsText(patterns);
    StudyPatterns read;
    ASSERT_TRUE(readPatternsText(text, read, error)) << error;
    EXPECT_EQ(read.study, "../..");
    ASSERT_EQ(read.pairs.size(), 2U);
    EXPECT_EQ(read.pairs[0].vtc.text(), "VTC/{subject} x/*.vtc");
    EXPECT_EQ(read.pairs[1].prt.text(), "p.prt");
    // As an editor on Windows saves it: a byte order mark, CR LF.
    ASSERT_TRUE(readPatternsText("\xEF\xBB\xBF# x\r\nstudy\t.\r\n\r\na/{s}.vtc\tb/{s}.prt\r\n",
                                 read, error))
        << error;
    // The CR has to be cut along with the LF, or it would cling to the end of .prt. This read went
    // into the same object as the one before, so the first pair has to be the new one.
    EXPECT_EQ(read.pairs[0].prt.text(), "b/{s}.prt");
    const std::pair<const char *, const char *> faults[] = {
        {"# x\nstudy\t.\na/{s}.vtc b/{s}.prt\n",
         "line 3: a line is a VTC template, a tab and a PRT template"},
        {"a.vtc\tb.prt\tc.prt\n", "line 1: a line is a VTC template, a tab and a PRT template"},
        {"# x\na/{s}.vtc\tb/{t}.prt\n",
         "line 2: the PRT template b/{t}.prt has a field {t} (at character 3) that the VTC "
         "template a/{s}.vtc lacks: no run could ever match it"},
        {"# nothing but comments\nstudy\t.\n", "it holds no templates"},
    };
    for (const auto &[faulty, said] : faults) {
        EXPECT_FALSE(readPatternsText(faulty, read, error)) << faulty;
        EXPECT_EQ(error, said);
    }
}

TEST(PatternsFiles, TakeTheListsPathsBackToTheStudys) {
    StudyPatterns patterns;
    patterns.study = "../..";
    const std::filesystem::path listFolder = "/data/study/derivatives/prtvtc-list";
    // The listed path starts from the list's folder: two steps up from derivatives/prtvtc-list
    // lead to /data/study, which is also what the study entry ../.. gives, and VTC/S01/a.vtc
    // remains.
    EXPECT_EQ(studyRelativePath(listFolder, patterns, "../../VTC/S01/a.vtc"), "VTC/S01/a.vtc");
    EXPECT_EQ(studyRelativePath(listFolder, patterns, "/data/study/VTC/a.vtc"), "VTC/a.vtc");
    // An empty result means that the path is not below the study.
    EXPECT_EQ(studyRelativePath(listFolder, patterns, "/data/other/a.vtc"), "");
    patterns.study = ".";
    // The dot drops out and x is cancelled by the .. after it, so the result is in plain form and
    // can be compared with a study's paths as text.
    EXPECT_EQ(studyRelativePath("/data/study", patterns, "VTC/./x/../a.vtc"), "VTC/a.vtc");
}

// A list's many paths, each read by its names where the list lies in the
// study, the file system's way else: the same paths either way.
TEST(PatternsFiles, TakeEachOfManyPathsBackAsTheFileSystemReadsThem) {
    struct Case {
        const char *listFolder;
        const char *study; // as the patterns file gives it
        const char *listed;
        // Empty for a path outside the study and also for the study's folder itself, as with ../..
        // and VTC/.. below.
        const char *inStudy;
    };
    // Steps up may leave the study as long as the path comes back: from /data/study,
    // ../study/VTC/a.vtc goes to /data and in again. From derivatives/prtvtc-list,
    // ../../../other/a.vtc climbs to /data and ends in /data/other, so it gives nothing. With the
    // list in /data/lists, a bare VTC/a.vtc lies below that folder and not below /data/study.
    const Case cases[] = {
        {"/data/study/derivatives/prtvtc-list", "../..", "../../VTC/S01/a.vtc", "VTC/S01/a.vtc"},
        {"/data/study/derivatives/prtvtc-list", "../..", "./../..//VTC/./a.vtc", "VTC/a.vtc"},
        {"/data/study/derivatives/prtvtc-list", "../..", "../x/../../VTC/a.vtc", "VTC/a.vtc"},
        {"/data/study/derivatives/prtvtc-list", "../..", "a.vtc", "derivatives/prtvtc-list/a.vtc"},
        {"/data/study/derivatives/prtvtc-list", "../..", "../../../other/a.vtc", ""},
        {"/data/study/derivatives/prtvtc-list", "../..", "../..", ""},
        {"/data/study/derivatives/prtvtc-list", "../..", "/data/study/VTC/a.vtc", "VTC/a.vtc"},
        {"/data/study", ".", "VTC/a.vtc", "VTC/a.vtc"},
        {"/data/study", ".", "../study/VTC/a.vtc", "VTC/a.vtc"}, // out of the study and back
        {"/data/study", ".", "VTC/..", ""},
        // The list outside its study: the file system's way.
        {"/data/lists", "../study", "../study/VTC/a.vtc", "VTC/a.vtc"},
        {"/data/lists", "../study", "VTC/a.vtc", ""},
    };
    for (const Case &c : cases) {
        StudyPatterns patterns;
        patterns.study = c.study;
        // Made from the list's folder and the patterns alone, and then asked for a path by of, so
        // one object can serve a whole list. Each case makes its own because the folders differ.
        const StudyRelativePaths inStudy(c.listFolder, patterns);
        EXPECT_EQ(inStudy.of(c.listed), c.inStudy) << c.listFolder << " " << c.listed;
    }
}

} // namespace
