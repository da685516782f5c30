#!/usr/bin/env python3
"""prtvtc-list make --vtc-pattern and --prt-pattern on one target (natively, or
the Windows program under Wine): studies whose names make's own reading
refuses, paired by the user's templates; templates refused with the place;
what the templates leave unpaired; the templates kept beside the list and
read back by make, check and report.

usage: test_list_make_patterns.py HOST_BUILD_DIR PLUGIN TOOL CODE_PAGE [WINE_RUN] [-- TESTS]"""
import shutil
import unittest

import list_tool_case as case
from list_tool_case import tool
from test_list_make import MakeCase

FACES = ("VTC/{subject}_*/{task}_run{run}_*.vtc", "PRT/{subject}/{task}_run{run}.prt")

# Studies that make's reading of names refuses, each with its templates and
# the pairs they give: (description, files, templates, pairs as (PRT, VTC)).
STUDIES = [
    ("lettered runs, protocols named with their session's date",
     ["VTC/S01_scan/faces_A_SCCAI.vtc", "VTC/S01_scan/faces_B_SCCAI.vtc",
      "VTC/S02_scan/faces_01_SCCAI.vtc", "PRT/S01_2023-05-01_faces_A.prt",
      "PRT/S01_2023-05-01_faces_B.prt", "PRT/S02_2023-06-02_faces_1.prt"],
     [("VTC/{subject}_*/{task}_{run}_*.vtc", "PRT/{subject}_*_{task}_{run}.prt")],
     [("PRT/S01_2023-05-01_faces_A.prt", "VTC/S01_scan/faces_A_SCCAI.vtc"),
      ("PRT/S01_2023-05-01_faces_B.prt", "VTC/S01_scan/faces_B_SCCAI.vtc"),
      ("PRT/S02_2023-06-02_faces_1.prt", "VTC/S02_scan/faces_01_SCCAI.vtc")]),
    ("decorated subject folders",
     ["data/P03_final_v2/nback_1.vtc", "data/P04_redo/nback_1.vtc",
      "prt/Subj03/nback_1.prt", "prt/Subj04/nback_1.prt"],
     [("data/P{subject}_*/{task}_{run}.vtc", "prt/Subj{subject}/{task}_{run}.prt")],
     [("prt/Subj03/nback_1.prt", "data/P03_final_v2/nback_1.vtc"),
      ("prt/Subj04/nback_1.prt", "data/P04_redo/nback_1.vtc")]),
    ("protocols named for a version",
     ["S01/faces_run1.vtc", "S01/motor_run1.vtc", "S02/faces_run1.vtc",
      "protocols/faces_v3.prt", "protocols/motor_v1.prt"],
     [("{subject}/{task}_run{run}.vtc", "protocols/{task}_v*.prt")],
     [("protocols/faces_v3.prt", "S01/faces_run1.vtc"),
      ("protocols/motor_v1.prt", "S01/motor_run1.vtc"),
      ("protocols/faces_v3.prt", "S02/faces_run1.vtc")]),
    ("a second naming scheme for one subject",
     ["VTC/Köln/faces_run1.vtc", "old scans/S02-faces-1.vtc",
      "PRT/Köln_faces_1.prt", "PRT/S02_faces_01.prt"],
     [("VTC/{subject}/{task}_run{run}.vtc", "PRT/{subject}_{task}_{run}.prt"),
      ("old scans/{subject}-{task}-{run}.vtc", "PRT/{subject}_{task}_{run}.prt")],
     [("PRT/S02_faces_01.prt", "old scans/S02-faces-1.vtc"),
      ("PRT/Köln_faces_1.prt", "VTC/Köln/faces_run1.vtc")]),
]


def arguments_of(templates):
    arguments = []
    for vtc, prt in templates:
        arguments += ["--vtc-pattern", vtc, "--prt-pattern", prt]
    return arguments


class Templates(MakeCase):
    def lay_out(self, files):
        shutil.rmtree(self.root)
        self.root.mkdir()
        for name in files:
            self.touch(name)

    def native_pairs(self, pairs):
        return [(prt, vtc) for prt, vtc in pairs]

    def test_studies_the_rule_refuses_are_paired_by_their_templates(self):
        for description, files, templates, pairs in STUDIES:
            with self.subTest(description):
                self.lay_out(files)
                code, out, err = self.make()
                refused = code != 0 and (code == 2 or self.listed_pairs() != pairs)
                self.assertTrue(refused, f"make's own reading took it: {out}{err}")
                (self.root / "prtvtcfilelist.txt").unlink(missing_ok=True)
                code, out, err = self.make(*arguments_of(templates))
                self.assertEqual((code, err), (0, ""), out)
                self.assertEqual(self.listed_pairs(), pairs)
                kept = (self.root / "prtvtc-list.patterns").read_text("utf-8")
                self.assertIn("study\t.\n", kept)
                for vtc, prt in templates:
                    self.assertIn(f"{vtc}\t{prt}\n", kept)
                # The next make reads them back, and says so; check judges by them.
                code, out, err = self.make()
                self.assertEqual((code, err), (0, ""), out)
                self.assertTrue(out.startswith("Pairs by the templates in "), out)
                self.assertIn("already holds these", out)
                # One PRT file for all: the templates kept are not used, and it says so.
                code, out, err = self.make("--prt", case.TARGET.path(self.root / pairs[0][0]),
                                           "-o", "all.txt")
                self.assertEqual((code, err), (0, ""), out)
                self.assertTrue(out.startswith("The templates in "), out)
                self.assertIn(" are not used: --prt gives every run that one PRT file.\n", out)
                code, out, err = tool("check", case.TARGET.path(self.root / "prtvtcfilelist.txt"))
                self.assertEqual((code, err), (0, ""), out)

    def test_malformed_templates_are_refused_with_the_place(self):
        self.touch("VTC/S01_a/faces_run1_x.vtc")
        self.touch("PRT/S01/faces_run1.prt")
        rows = [
            ("VTC/{subject_*/{task}.vtc", FACES[1],
             "the VTC template VTC/{subject_*/{task}.vtc is not well formed: the { at character 5 "
             "is not closed in its folder or name"),
            ("VTC/{}/x.vtc", "p.prt",
             "the VTC template VTC/{}/x.vtc is not well formed: an empty field name at character 5"),
            ("VTC/{run}/{run}.vtc", "p.prt",
             "the VTC template VTC/{run}/{run}.vtc is not well formed: the field {run} stands "
             "twice, at character 5 and 11"),
            ("VTC/{subject}/x.vtc", "PRT/{subject}/{task}.prt",
             "the PRT template PRT/{subject}/{task}.prt has a field {task} (at character 15) "
             "that the VTC template VTC/{subject}/x.vtc lacks: no run could ever match it"),
            (FACES[0], "PRT/{subject}}/x.prt",
             "the PRT template PRT/{subject}}/x.prt is not well formed: the } at character 14 "
             "closes no {"),
        ]
        for vtc, prt, said in rows:
            with self.subTest(vtc=vtc, prt=prt):
                code, out, err = self.make("--vtc-pattern", vtc, "--prt-pattern", prt)
                self.assertEqual((code, out, err), (2, "", f"prtvtc-list: {said}\n"))
                self.assertFalse((self.root / "prtvtcfilelist.txt").exists())
                self.assertFalse((self.root / "prtvtc-list.patterns").exists())
        for option in ("--vtc-pattern", "--prt-pattern"):
            with self.subTest(alone=option):
                code, out, err = self.make(option, "x/{a}.vtc")
                self.assertEqual((code, out), (2, ""))
                self.assertIn(f"prtvtc-list: {option} needs its --", err)
        code, out, err = self.make("--prt", case.TARGET.path(self.touch("PRT/S01/faces_run1.prt")),
                                   "--vtc-pattern", FACES[0], "--prt-pattern", FACES[1])
        self.assertEqual(code, 2)
        self.assertIn("give one or the other", err)

    def test_what_the_templates_leave_unpaired_is_named_with_a_count(self):
        for name in ("VTC/S01_a/faces_run1_x.vtc", "VTC/S01_a/faces_run2_x.vtc",
                     "VTC/S02_a/faces_run1_x.vtc", "VTC/faces_run9_x.vtc",
                     "PRT/S01/faces_run1.prt", "PRT/S01/faces_run01.prt",
                     "PRT/S02/faces_run1.prt", "PRT/S02/faces_run5.prt", "PRT/notes.prt"):
            self.touch(name)
        code, out, err = self.make(*arguments_of([FACES]))
        self.assertEqual((code, err), (1, ""), out)
        self.assertEqual(out.splitlines(), [
            f"left out: {self.native('VTC/faces_run9_x.vtc')}: its path matches no VTC template",
            f"left out: {self.native('VTC/S01_a/faces_run1_x.vtc')}: both "
            f"{self.native('PRT/S01/faces_run01.prt')} and {self.native('PRT/S01/faces_run1.prt')} "
            "match the PRT template with its fields",
            f"left out: {self.native('VTC/S01_a/faces_run2_x.vtc')}: no PRT file matches "
            "PRT/{subject}/{task}_run{run}.prt with subject S01, task faces, run 2",
            f"not taken: {self.native('PRT/notes.prt')}: it matches no PRT template",
            f"not taken: {self.native('PRT/S01/faces_run01.prt')}: no run's fields are its own",
            f"not taken: {self.native('PRT/S01/faces_run1.prt')}: no run's fields are its own",
            f"not taken: {self.native('PRT/S02/faces_run5.prt')}: no run's fields are its own",
            "4 PRT files no run takes.",
            f"Wrote {case.TARGET.path(self.root / 'prtvtcfilelist.txt')} with 1 pair; 3 VTC files "
            "left out."])
        self.assertEqual(self.listed_pairs(),
                         [("PRT/S02/faces_run1.prt", "VTC/S02_a/faces_run1_x.vtc")])

    def test_a_template_that_matches_nothing_says_where_it_stops(self):
        self.touch("VTC/S01_a/faces_run1_x.vtc")
        self.touch("PRT/S01/faces_run1.prt")
        rows = [
            (("scans/{subject}/{task}_run{run}.vtc", FACES[1]),
             "the VTC template scans/{subject}/{task}_run{run}.vtc matched no VTC file: no folder "
             "at the study's top matches scans"),
            ((FACES[0], "PRT/{subject}/prt/{task}_run{run}.prt"),
             "the PRT template PRT/{subject}/prt/{task}_run{run}.prt matched no PRT file: "
             "PRT/{subject}/ matches folders, but no folder in them matches prt"),
            ((FACES[0], "PRT/{subject}/{task}-{run}.prt"),
             "the PRT template PRT/{subject}/{task}-{run}.prt matched no PRT file: "
             "PRT/{subject}/ matches folders, but no file in them matches {task}-{run}.prt"),
        ]
        for templates, said in rows:
            with self.subTest(templates=templates):
                code, out, err = self.make(*arguments_of([templates]))
                self.assertEqual(code, 2, out + err)
                self.assertIn(said + "\n", out)
                self.assertIn("no VTC file got a PRT file", err)

    def test_a_kept_patterns_file_that_cannot_be_read_stops_make_and_check(self):
        self.touch("VTC/S01_a/faces_run1_x.vtc")
        self.touch("PRT/S01/faces_run1.prt")
        self.assertEqual(self.make(*arguments_of([FACES]))[0], 0)
        patterns = self.root / "prtvtc-list.patterns"
        patterns.write_text("# prtvtc-list patterns\nVTC/{a}.vtc\tPRT/{b}.prt\n", "utf-8")
        code, out, err = self.make()
        said = (f"{case.TARGET.path(patterns)}, line 2: the PRT template PRT/{{b}}.prt has a field "
                "{b} (at character 5) that the VTC template VTC/{a}.vtc lacks: no run could ever "
                "match it")
        self.assertEqual((code, out), (2, ""))
        self.assertEqual(err, f"prtvtc-list: {said}; correct it, or give the templates with "
                         "--vtc-pattern and --prt-pattern\n")
        code, out, err = tool("check", case.TARGET.path(self.root / "prtvtcfilelist.txt"))
        self.assertEqual(code, 1)
        self.assertIn(said + ": its pairs are judged by make's reading of the names", out)

    def test_the_word_rule_s_concern_does_not_fall_on_a_pair_the_templates_make(self):
        for name in ("VTC/S01_a/faces_run1_x.vtc", "PRT/S01/faces_run1_v2.prt"):
            self.touch(name)
        templates = [("VTC/{subject}_*/{task}_run{run}_x.vtc",
                      "PRT/{subject}/{task}_run{run}_v2.prt")]
        self.assertEqual(self.make(*arguments_of(templates))[0], 0)
        listed = case.TARGET.path(self.root / "prtvtcfilelist.txt")
        self.assertEqual(tool("check", listed),
                         (0, "1 of 1 pair ready, 0 with problems.\n", ""))
        (self.root / "prtvtc-list.patterns").unlink()
        code, out, _ = tool("check", listed)
        self.assertEqual(code, 1)
        self.assertIn("the PRT file's name says v2, which the VTC file's path does not hold", out)

    def test_check_judges_a_list_by_the_templates_beside_it(self):
        # faces_runB.prt holds a word (B) that a word rule reads as another run's.
        for name in ("VTC/S01_a/faces_runA_x.vtc", "VTC/S01_a/faces_runB_x.vtc",
                     "PRT/S01/faces_runA.prt", "PRT/S01/faces_runB.prt"):
            self.touch(name)
        self.assertEqual(self.make(*arguments_of([FACES]))[0], 0)
        # A pair edited by hand, which the templates do not make, is a concern of its own.
        self.write_list("2\r\nPRT/S01/faces_runB.prt VTC/S01_a/faces_runA_x.vtc\r\n"
                        "PRT/S01/faces_runB.prt VTC/S01_a/faces_runB_x.vtc\r\n")
        code, out, err = tool("check", case.TARGET.path(self.root / "prtvtcfilelist.txt"))
        self.assertEqual((code, err), (1, ""))
        self.assertEqual(out.splitlines(), [
            # The PRT path as the list writes it.
            "line 2, pair 1, PRT/S01/faces_runB.prt: the templates in "
            "prtvtc-list.patterns give its run the PRT file that PRT/{subject}/{task}_run{run}.prt "
            "reads with subject S01, task faces, run A, not this one",
            "1 of 2 pairs ready, 1 with problems."])
        # Without the templates, the word rule judges that pair.
        (self.root / "prtvtc-list.patterns").unlink()
        code, out, _ = tool("check", case.TARGET.path(self.root / "prtvtcfilelist.txt"))
        self.assertEqual(code, 1)
        self.assertNotIn("prtvtc-list.patterns", out)

    def test_a_number_the_folders_write_two_ways_is_two_in_make_and_in_check(self):
        for name in ("VTC/1_a/faces_run1_x.vtc", "VTC/001_a/faces_run1_x.vtc",
                     "PRT/1/faces_run1.prt"):
            self.touch(name)
        code, out, _ = self.make(*arguments_of([FACES]))
        self.assertEqual(code, 1, out)
        self.assertIn(f"left out: {self.native('VTC/001_a/faces_run1_x.vtc')}: no PRT file "
                      "matches", out)
        # A pair written by hand that gives 001 the protocol of 1 is told.
        self.write_list("2\r\nPRT/1/faces_run1.prt VTC/1_a/faces_run1_x.vtc\r\n"
                        "PRT/1/faces_run1.prt VTC/001_a/faces_run1_x.vtc\r\n")
        code, out, err = tool("check", case.TARGET.path(self.root / "prtvtcfilelist.txt"))
        self.assertEqual((code, err), (1, ""))
        self.assertEqual(out.splitlines(), [
            "line 3, pair 2, PRT/1/faces_run1.prt: the templates in prtvtc-list.patterns give "
            "its run the PRT file that PRT/{subject}/{task}_run{run}.prt reads with subject 001, "
            "task faces, run 1, not this one",
            "1 of 2 pairs ready, 1 with problems."])

    def test_explain_split_by_and_the_page_take_the_fields(self):
        for name in ("VTC/S01_a/faces_run1_x.vtc", "VTC/S01_a/faces_run2_x.vtc",
                     "VTC/S02_b/faces_run1_x.vtc", "PRT/S01/faces_run1.prt",
                     "PRT/S01/faces_run2.prt", "PRT/S02/faces_run01.prt"):
            self.touch(name)
        code, out, err = self.make("--explain", *arguments_of([FACES]))
        self.assertEqual((code, err), (0, ""), out)
        self.assertIn(
            f"paired: {self.native('VTC/S02_b/faces_run1_x.vtc')} with "
            f"{self.native('PRT/S02/faces_run01.prt')}: subject S02, task faces, run 1, by "
            f"{FACES[0]} and {FACES[1]}\n", out)
        code, out, err = tool("report", case.TARGET.path(self.root / "prtvtcfilelist.txt"))
        self.assertEqual((code, err), (0, ""), out)
        page = (self.root / "prtvtcfilelist.html").read_text("utf-8")
        self.assertIn(">subject S02, task faces, run 1</div>", page)
        code, out, err = self.make("--split-by", "subject")
        self.assertEqual((code, err), (0, ""), out)
        for folder, pairs in (("VTC/S01_a", [("../../PRT/S01/faces_run1.prt", "faces_run1_x.vtc"),
                                             ("../../PRT/S01/faces_run2.prt", "faces_run2_x.vtc")]),
                              ("VTC/S02_b", [("../../PRT/S02/faces_run01.prt",
                                              "faces_run1_x.vtc")])):
            self.assertEqual(self.listed_pairs(f"{folder}/prtvtcfilelist.txt"), pairs)
            kept = (self.root / folder / "prtvtc-list.patterns").read_text("utf-8")
            self.assertIn("study\t../..\n", kept)
            code, out, err = tool("check",
                                  case.TARGET.path(self.root / folder / "prtvtcfilelist.txt"))
            self.assertEqual((code, err), (0, ""), out)

    def test_split_by_takes_the_folder_that_holds_the_field(self):
        # Folders that make's reading takes for no session's, named by the template.
        for name in ("scans/day1/P7-faces_run1.vtc", "scans/day2/P7-faces_run1.vtc",
                     "scans/P8-faces_run1.vtc", "PRT/P7/faces.prt", "PRT/P8/faces.prt"):
            self.touch(name)
        templates = [("scans/{session}/{subject}-{task}_run{run}.vtc", "PRT/{subject}/{task}.prt"),
                     ("scans/{subject}-{task}_run{run}.vtc", "PRT/{subject}/{task}.prt")]
        code, out, err = self.make("--split-by", "session", *arguments_of(templates))
        self.assertEqual((code, err), (1, ""), out)
        for day in ("day1", "day2"):
            self.assertEqual(self.listed_pairs(f"scans/{day}/prtvtcfilelist.txt"),
                             [("../../PRT/P7/faces.prt", "P7-faces_run1.vtc")])
        # The run whose template has no session goes as make reads its path: into no list.
        self.assertIn(f"left out: {self.native('scans/P8-faces_run1.vtc')}: its path names no "
                      "session's folder", out)
        code, out, err = self.make("--split-by", "subject")
        self.assertEqual(code, 2)
        self.assertIn(f"left out: {self.native('scans/P8-faces_run1.vtc')}: the VTC template's "
                      "{subject} stands in its name, not in a folder where its list would go", out)

    def test_in_a_bids_dataset_the_templates_are_kept_in_the_tool_s_folder(self):
        self.touch("dataset_description.json", b'{"Name": "x", "BIDSVersion": "1.8.0"}')
        self.touch("sub-01/func/sub-01_task-faces_acq-A_bold.vtc")
        self.touch("protocols/faces.prt")
        templates = [("sub-{subject}/func/*_task-{task}_*_bold.vtc",
                      "protocols/{task}.prt")]
        code, out, err = self.make(*arguments_of(templates))
        self.assertEqual((code, err), (0, ""), out)
        own = self.root / "derivatives" / "prtvtc-list"
        self.assertIn("study\t../..\n", (own / "prtvtc-list.patterns").read_text("utf-8"))
        self.assertFalse((self.root / "prtvtc-list.patterns").exists())
        # The folder alone: made by the templates kept, checked by them, its page written.
        code, out, err = tool(case.TARGET.path(self.root))
        self.assertEqual((code, err), (0, ""), out)
        self.assertIn("Pairs by the templates in", out)


if __name__ == "__main__":
    rest = case.setup_from_arguments()
    unittest.main(argv=[__file__] + rest, verbosity=2)
