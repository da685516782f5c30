#!/usr/bin/env python3
"""prtvtc-list report on one target (natively, or the Windows program under
Wine): the page loaded in headless Chromium has a row for every pair with
check's verdict, draws each PRT file's intervals at their place, marks the run
of a task that differs, shows a PRT file it cannot read with its reason, shows
names from the system's code page as they are, and is written as lists are.

usage: test_list_report.py HOST_BUILD_DIR PLUGIN TOOL CODE_PAGE [WINE_RUN]"""
import re
import unittest

import list_tool_case as case
from list_tool_case import ListToolCase, tool
from page_in_browser import ROWS_SCRIPT, measured, screenshot


def prt_text(conditions, unit="msec", encoding="utf-8"):
    """A PRT file as protocols writes it; conditions: (name, [(start, end)], colour or None)."""
    text = (f"FileVersion:        2\r\n\r\nResolutionOfTime:   {unit}\r\n\r\n"
            f"Experiment:         test\r\n\r\nNrOfConditions:     {len(conditions)}\r\n")
    for name, intervals, colour in conditions:
        text += f"\r\n{name}\r\n{len(intervals)}\r\n"
        text += "".join(f"{start:8d} {end:8d}\r\n" for start, end in intervals)
        if colour:
            text += f"Color: {colour}\r\n"
    return text.encode(encoding)


def faces(shift=0, scrambled=True, famous=None):
    conditions = [("famous", famous or [(10000 + shift, 12000 + shift), (34500 + shift, 36500 + shift)],
                   "230 159 0")]
    if scrambled:
        conditions.append(("scrambled", [(20000 + shift, 22000 + shift)], "86 180 233"))
    return prt_text(conditions)


class Report(ListToolCase):
    def bids_run(self, subject, run, prt, task="faces"):
        """A run's VTC file and its PRT file beside it; the pair's paths for the list."""
        folder = f"sub-{subject}/func"
        name = f"sub-{subject}_task-{task}_run-{run}"
        self.study.make_vtc(f"{folder}/{name}_bold.vtc", 100)
        if prt is not None:
            self.touch(f"{folder}/{name}_events.prt", prt)
        return self.native(f"{folder}/{name}_events.prt"), self.native(f"{folder}/{name}_bold.vtc")

    def write_pairs(self, pairs, name="prtvtcfilelist.txt"):
        return self.write_list(f"{len(pairs)}\r\n" + "".join(f"{p} {v}\r\n" for p, v in pairs), name)

    def page(self, name="prtvtcfilelist.html", width=1280):
        return measured(self.root / name, ROWS_SCRIPT, width=width)

    def test_every_pair_has_its_row_with_checks_verdict(self):
        pairs = [self.bids_run("01", 1, faces()), self.bids_run("01", 2, faces(500)),
                 self.bids_run("02", 1, None), (self.native("sub-02/func/x.prt"),
                                                self.native("sub-02/func/missing_bold.vtc"))]
        listed = self.write_pairs(pairs)

        code, out, err = tool("report", listed)

        page = case.TARGET.path(self.root / "prtvtcfilelist.html")
        self.assertEqual((code, err), (1, ""))
        # Each problem the page shows, in check's words, before the page's summary.
        self.assertEqual(out.splitlines(), [
            f"line 4, pair 3, {pairs[2][0]}: the PRT file does not exist",
            f"line 5, pair 4, {pairs[3][1]}: the VTC file does not exist",
            f"line 5, pair 4, {pairs[3][0]}: the PRT file does not exist",
            f"Wrote {page}: 4 pairs, 2 ready, 2 with problems; "
            "0 runs differ from their task's other runs."])
        shown = self.page()
        self.assertEqual([row["id"] for row in shown["rows"]], ["pair-1", "pair-2", "pair-3", "pair-4"])
        self.assertEqual(shown["counts"], "4 pairs: 2 ready, 2 with problems; 0 runs whose protocols "
                                          "differ from their task's other runs.")
        rows = shown["rows"]
        self.assertEqual(rows[0]["whose"], "sub-01, task faces, run 1")
        self.assertIn(pairs[0][1], rows[0]["files"])
        self.assertIn(pairs[0][0], rows[0]["files"])
        self.assertEqual(rows[0]["verdict"], "ready")
        self.assertEqual(rows[2]["verdict"], "the PRT file does not exist")
        self.assertIn("the VTC file does not exist", rows[3]["verdict"])
        self.assertIn("the PRT file does not exist", rows[3]["verdict"])
        self.assertEqual(rows[2]["drawing"], "No PRT file to draw: it does not exist.")
        self.assertNotIn("problem", rows[0]["classes"])
        self.assertIn("problem", rows[3]["classes"])
        # The pairs with problems first, each a link to its row.
        self.assertEqual(shown["problems"], ["#pair-3", "#pair-4"])
        self.assertTrue(all(link[1:] in shown["ids"] for link in shown["problems"]))
        self.assertEqual(shown["tasks"], ["Task faces\t3\tfamous, scrambled\t0 to 37 s",
                                          "Runs without a task\t1\tnone read\t0 to 1 s"])

    def test_a_known_protocol_is_drawn_at_its_place(self):
        volumes = prt_text([("Rest", [(1, 10), (21, 30)], None), ("Tapping", [(11, 20)], None)],
                           unit="Volumes")
        pairs = [self.bids_run("01", 1, faces()), self.bids_run("01", 2, faces(1000)),
                 self.bids_run("01", 1, volumes, task="motor")]
        code, _, err = tool("report", self.write_pairs(pairs))
        self.assertEqual((code, err), (0, ""))

        rows = self.page()["rows"]
        first, second, motor = rows[0], rows[1], rows[2]
        # One rectangle per interval, in seconds for a msec file.
        self.assertEqual([(b["condition"], b["x"], b["width"]) for b in first["bars"]],
                         [("famous", 10, 2), ("famous", 34.5, 2), ("scrambled", 20, 2)])
        self.assertEqual(first["bars"][0]["fill"], "rgb(230, 159, 0)")
        # The task's runs share one scale: its longest run's end.
        self.assertEqual((first["scale"], second["scale"]), (37.5, 37.5))
        self.assertEqual(first["svgWidth"], second["svgWidth"])
        for bar in first["bars"]:
            self.assertAlmostEqual(bar["left"], bar["x"] / 37.5 * first["svgWidth"], delta=0.5)
            self.assertAlmostEqual(bar["pixels"], 2 / 37.5 * first["svgWidth"], delta=0.5)
        self.assertAlmostEqual(second["bars"][0]["left"] - first["bars"][0]["left"],
                               1 / 37.5 * first["svgWidth"], delta=0.5)
        # In volumes: volumes 1 to 10 fill the first ten; a file without colours
        # gets the palette.
        self.assertEqual([(b["condition"], b["x"], b["width"]) for b in motor["bars"]],
                         [("Rest", 0, 10), ("Rest", 20, 10), ("Tapping", 10, 10)])
        self.assertEqual(motor["scale"], 30)
        self.assertNotEqual(motor["bars"][0]["fill"], motor["bars"][2]["fill"])
        self.assertIn("famous 2 intervals, 4 s", first["drawing"])
        self.assertIn("Rest 2 intervals, 20 volumes", motor["drawing"])

    def test_the_odd_run_of_a_task_is_marked(self):
        pairs = [self.bids_run("01", 1, faces(0)), self.bids_run("01", 2, faces(300)),
                 self.bids_run("02", 1, faces(600)), self.bids_run("02", 2, faces(0)),
                 self.bids_run("03", 1, faces(900, scrambled=False)),
                 self.bids_run("03", 2, faces(1200, famous=[(1000, 5000), (4000, 6000)])),
                 self.bids_run("04", 1, faces(200000)),
                 self.bids_run("04", 2, prt_text([("famous", [(100, 200)], "230 159 0"),
                                                  ("scrambled", [], "86 180 233")]))]
        code, out, _ = tool("report", self.write_pairs(pairs))
        self.assertEqual(code, 1)
        # Named in the terminal too: the first five, and how many more the page names.
        page = case.TARGET.path(self.root / "prtvtcfilelist.html")
        lines = out.splitlines()
        self.assertEqual(lines[0], "Runs that differ from their task's other runs:")
        for line, (number, said) in zip(lines[1:6], [
                (1, f"same content as {pairs[3][0]}"), (4, f"same content as {pairs[0][0]}"),
                (5, "lacks condition scrambled"), (6, "condition famous: intervals overlap"),
                (7, "lasts 236.5 s")]):
            self.assertTrue(line.startswith(f"  pair {number}, {pairs[number - 1][1]}: {said}"),
                            line)
        self.assertEqual(lines[6:], [
            f"  and 1 more, named on the page: {page}",
            f"Wrote {page}: 8 pairs, 8 ready, 0 with problems; "
            "6 runs differ from their task's other runs."])

        shown = self.page()
        rows = {row["id"]: row for row in shown["rows"]}
        odd = {name for name, row in rows.items() if "odd" in row["classes"]}
        self.assertEqual(odd, {"pair-1", "pair-4", "pair-5", "pair-6", "pair-7", "pair-8"})
        self.assertIn(f"same content as {pairs[3][0]}, the PRT file of pair 4 (sub-02, task faces, "
                      "run 2)", rows["pair-1"]["verdict"])
        self.assertIn(f"same content as {pairs[0][0]}", rows["pair-4"]["verdict"])
        self.assertIn("lacks condition scrambled, which most of the task's runs have",
                      rows["pair-5"]["verdict"])
        self.assertIn("condition famous: intervals overlap (1–5 and 4–6 s)", rows["pair-6"]["verdict"])
        self.assertIn("lasts 236.5 s, far longer than the task's other runs", rows["pair-7"]["verdict"])
        self.assertEqual(rows["pair-8"]["verdict"], "ready\n\nno intervals of condition scrambled, "
                                                    "where most of the task's runs have some")
        self.assertEqual(shown["differing"],
                         ["#pair-1", "#pair-4", "#pair-5", "#pair-6", "#pair-7", "#pair-8"])
        self.assertEqual(rows["pair-2"]["verdict"], "ready")

    def test_one_design_for_every_subject_is_no_odd_run(self):
        # Two runs of one design for four subjects: run 2's times differ from run 1's.
        pairs = [self.bids_run(f"0{subject}", run, faces(500 * (run - 1)))
                 for run in (2, 1) for subject in range(1, 5)]
        listed = self.write_pairs(pairs)
        code, out, _ = tool("report", listed)
        self.assertEqual(code, 0, out)
        # The same page however the threads that read the files ran.
        code, out, _ = tool("report", listed)
        self.assertTrue(out.startswith("Unchanged "), out)
        page = (self.root / "prtvtcfilelist.html").read_text(encoding="utf-8")
        self.assertIn("4 runs of run 1 have protocols of the same content: one design for all", page)
        self.assertIn("4 runs of run 2 have protocols of the same content: one design for all", page)
        # Each drawn once, shown four times; numbered in the order of the list.
        self.assertEqual(page.count("<rect x="), 6)
        self.assertEqual(page.count("<pattern id='c"), 2)
        self.assertEqual(page.count("fill='url(#c0)'"), 4)
        shown = self.page()["rows"]
        self.assertEqual([row["shared"] for row in shown], ["c0"] * 4 + ["c1"] * 4)
        self.assertEqual([(b["condition"], b["x"], b["width"]) for b in shown[7]["bars"]],
                         [("famous", 10, 2), ("famous", 34.5, 2), ("scrambled", 20, 2)])
        self.assertEqual([b["x"] for b in shown[0]["bars"]], [10.5, 35, 20.5])
        # Run 1's pattern spans the task's axis, which run 2 makes longer than it.
        self.assertEqual({(row["scale"], row["patternWidth"]) for row in shown}, {(37, 37)})
        # Where most subjects' run 1 has a protocol of its own, two that share
        # one are copies.
        pairs = [self.bids_run(f"0{subject}", 1, faces(shift))
                 for subject, shift in ((1, 0), (2, 0), (3, 100), (4, 200), (5, 300))]
        code, out, _ = tool("report", self.write_pairs(pairs))
        self.assertEqual(code, 1, out)
        rows = self.page()["rows"]
        self.assertEqual(["odd" in row["classes"] for row in rows], [True, True, False, False, False])
        self.assertIn(f"same content as {pairs[1][0]}, the PRT file of pair 2 (sub-02, task faces, "
                      "run 1)", rows[0]["verdict"])

    def test_a_design_is_said_once_and_only_its_copies_elsewhere_differ(self):
        design, other, third = faces(0), faces(500), faces(900)
        # Each row: how many subjects, what sub-0S's run R gets where not the
        # design, the odd pairs and what they are told ({N}: pair N+1's PRT
        # path), and the notes. The pairs: sub-01 run 1, sub-01 run 2, sub-02
        # run 1, ...
        every_run_2 = {(s, 2): other for s in (1, 2, 3, 4)}
        cases = [
            ("every run the same", 3, {}, [],
             ["6 runs of runs 1 and 2 have protocols of the same content: one design for all"]),
            ("one run odd among same ones", 3, {(2, 2): faces(0, scrambled=False)},
             [("pair-4", "lacks condition scrambled, which most of the task's runs have")],
             ["5 runs of runs 1 and 2 have protocols of the same content: one design for all"]),
            ("run 2 of a design of its own", 3, every_run_2, [],
             ["3 runs of run 1 have protocols of the same content: one design for all",
              "3 runs of run 2 have protocols of the same content: one design for all"]),
            # A run 1 with run 2's design is one of two versions that runs of
            # several subjects share: the task's runs all share theirs.
            ("run 2's design on one run 1", 3, {**every_run_2, (2, 1): other}, [],
             ["2 runs of run 1 have protocols of the same content: one design for all",
              "4 runs of runs 1 and 2 have protocols of the same content: one design for all"]),
            ("of two subjects, run 2's design on one run 1", 2, {**every_run_2, (2, 1): other}, [],
             ["3 runs of runs 1 and 2 have protocols of the same content: one design for all"]),
            # Each subject's own timings, sub-03's run 1 a byte copy of
            # sub-01's: two of six runs share, no design.
            ("one run 1 a copy of another subject's", 3,
             {(1, 2): faces(500), (2, 1): faces(300), (2, 2): faces(700), (3, 2): faces(900)},
             [("pair-1", "same content as {4}, the PRT file of pair 5 (sub-03, task faces, run 1)"),
              ("pair-5", "same content as {0}, the PRT file of pair 1 (sub-01, task faces, run 1)")],
             []),
            ("half the subjects on another order of run 1", 4,
             {**every_run_2, (3, 1): third, (4, 1): third}, [],
             ["2 runs of run 1 have protocols of the same content: one design for all",
              "4 runs of run 2 have protocols of the same content: one design for all",
              "2 runs of run 1 have protocols of the same content: one design for all"]),
        ]
        for description, subjects, unlike, odd, notes in cases:
            with self.subTest(description):
                pairs = [self.bids_run(f"0{s}", r, unlike.get((s, r), design))
                         for s in range(1, subjects + 1) for r in (1, 2)]
                code, out, err = tool("report", self.write_pairs(pairs))
                self.assertEqual((code, err), (1 if odd else 0, ""), out)
                self.assertIn(f"; {len(odd)} runs differ from their task's other runs" if len(odd) != 1
                              else "; 1 run differs from its task's other runs", out)
                page = (self.root / "prtvtcfilelist.html").read_text(encoding="utf-8")
                self.assertEqual(re.findall(r"<p class='note'>(.*?)\.</p>", page), notes)
                self.assertIn(f"<p>{2 * subjects} runs" +
                              (f", {len(odd)} of them unlike the others" if odd else "") + "; drawn",
                              page)
                shown = self.page()
                self.assertEqual(shown["differing"], [f"#{pair}" for pair, _ in odd])
                rows = {row["id"]: row for row in shown["rows"]}
                for pair, said in odd:
                    self.assertEqual(rows[pair]["verdict"],
                                     "ready\n\n" + said.format(*(prt for prt, _ in pairs)))

    def test_a_study_of_many_runs_is_drawn_in_its_order(self):
        # More runs than a thread writes at a time: the page puts each
        # thread's stretch of rows where it belongs.
        pairs = [self.bids_run(f"{subject:03d}", 1, faces(subject)) for subject in range(1, 261)]
        pairs += [self.bids_run(f"{subject:03d}", 1, faces(1000 + subject), task="motor")
                  for subject in range(1, 6)]
        code, out, _ = tool("report", self.write_pairs(pairs))
        self.assertEqual(code, 0, out)
        rows = self.page()["rows"]
        self.assertEqual([row["id"] for row in rows], [f"pair-{n}" for n in range(1, 266)])
        self.assertEqual([row["whose"] for row in (rows[0], rows[259], rows[264])],
                         ["sub-001, task faces, run 1", "sub-260, task faces, run 1",
                          "sub-005, task motor, run 1"])
        self.assertEqual([round(row["bars"][0]["x"], 3) for row in rows],
                         [round(10 + subject / 1000, 3) for subject in range(1, 261)]
                         + [round(11 + subject / 1000, 3) for subject in range(1, 6)])

    def test_a_prt_file_that_cannot_be_read_is_shown_with_its_reason(self):
        pairs = [self.bids_run("01", 1, faces()),
                 self.bids_run("01", 2, b"FileVersion: 2\r\nNrOfConditions: 2\r\nfamous\r\n2\r\n"
                                        b"10 20\r\nscrambled\r\n"),
                 self.bids_run("01", 3, b"3\r\na.prt a.vtc\r\n"),
                 self.bids_run("01", 4, faces(100) + b"\r\nNrOfColours: 2\r\n")]
        code, out, _ = tool("report", self.write_pairs(pairs))
        self.assertEqual(code, 1)
        # A problem of its pair, as check says it, and counted so on the page.
        self.assertIn(f"line 3, pair 2, {pairs[1][0]}: the PRT file cannot be read: line 6: "
                      "interval 2 of 2 of condition famous is not a start and an end "
                      "(scrambled)", out.splitlines())
        self.assertIn(f"line 4, pair 3, {pairs[2][0]}: the PRT file cannot be read: line 1: not "
                      "a PRT file: it does not start with FileVersion:", out.splitlines())
        shown = self.page()
        self.assertTrue(shown["counts"].startswith("4 pairs: 2 ready, 2 with problems;"),
                        shown["counts"])
        self.assertEqual(shown["problems"], ["#pair-2", "#pair-3"])
        rows = shown["rows"]
        self.assertIn("problem", rows[1]["classes"])
        self.assertEqual(rows[1]["drawing"], "The PRT file cannot be read: line 6: interval 2 of 2 of "
                                             "condition famous is not a start and an end (scrambled).")
        self.assertIsNone(rows[1]["bars"])
        self.assertIn("its PRT file cannot be read: line 6", rows[1]["verdict"])
        self.assertIn("odd", rows[1]["classes"])
        self.assertEqual(rows[2]["drawing"], "The PRT file cannot be read: line 1: not a PRT file: it "
                                             "does not start with FileVersion:.")
        # A line it does not know is named, and kept out of the drawing.
        self.assertIn("Not drawn, lines this reading does not know: line 20 (NrOfColours: 2).",
                      rows[3]["drawing"])
        self.assertEqual(len(rows[3]["bars"]), 3)

    def test_names_in_the_systems_code_page_appear_as_they_are(self):
        # Under Wine in code page 1252, the host writes "ä" as one byte.
        encoding = case.TARGET.encoding
        prt = prt_text([("Gesichter ähnlich", [(0, 1000)], "1 2 3")], encoding=encoding)
        self.study.make_vtc("Köln/S01/run1_SCCAI.vtc", 100)
        self.touch("Köln/S01/run1.prt", prt)
        code, _, err = tool("report", self.write_list(
            f"1\r\n{self.native('Köln/S01/run1.prt')} {self.native('Köln/S01/run1_SCCAI.vtc')}\r\n"
            .encode("utf-8-sig")))
        self.assertEqual((code, err), (0, ""))
        row = self.page()["rows"][0]
        self.assertEqual(row["bars"][0]["condition"], "Gesichter ähnlich")
        self.assertIn("Gesichter ähnlich 1 interval, 1 s", row["drawing"])
        self.assertIn(self.native("Köln/S01/run1_SCCAI.vtc"), row["files"])
        self.assertEqual(row["whose"], "S01, run1")

    def test_whose_a_run_is_is_read_over_the_list_s_runs(self):
        """Subjects' folders named after people are the subjects, once the list's
        runs show it; where a BIDS name and a folder both name the subject, the
        name's stands; a lab's run label is said as written."""
        runs = [("patients/Müller", "run1"), ("patients/Schmidt", "run1"),
                ("controls/Weber", "run1"), ("patients/Müller", "run2"),
                ("patients/Schmidt", "run2"), ("controls/Weber", "run2")]
        pairs = []
        for folder, run in runs:
            self.study.make_vtc(f"{folder}/vtc/faces_{run}_SCCAI.vtc", 100)
            self.touch(f"{folder}/prt/faces_{run}.prt", faces(0 if run == "run1" else 500))
            pairs.append((self.native(f"{folder}/prt/faces_{run}.prt"),
                          self.native(f"{folder}/vtc/faces_{run}_SCCAI.vtc")))
        self.study.make_vtc("S01/sub-01_task-motor_run-1_bold.vtc", 100)
        self.touch("S01/sub-01_task-motor_run-1_events.prt", faces(900))
        pairs.append((self.native("S01/sub-01_task-motor_run-1_events.prt"),
                      self.native("S01/sub-01_task-motor_run-1_bold.vtc")))
        listed = self.write_list((f"{len(pairs)}\r\n" + "".join(f"{p} {v}\r\n" for p, v in pairs))
                                 .encode("utf-8-sig"))
        code, out, err = tool("report", listed)
        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual([row["whose"] for row in self.page()["rows"]],
                         [f"{subject.split('/')[1]}, task faces, {run}" for subject, run in runs] +
                         ["sub-01, task motor, run 1"])
        page = (self.root / "prtvtcfilelist.html").read_text(encoding="utf-8")
        self.assertEqual(re.findall(r"<p class='note'>(.*?)\.</p>", page),
                         ["3 runs of run1 have protocols of the same content: one design for all",
                          "3 runs of run2 have protocols of the same content: one design for all"])

    def test_the_page_is_written_as_lists_are(self):
        pairs = [self.bids_run("01", 1, faces())]
        listed = self.write_pairs(pairs)
        page = self.root / "prtvtcfilelist.html"
        # Never over a file it did not write.
        page.write_bytes(b"<html>my notes</html>")
        code, out, err = tool("report", listed)
        self.assertEqual((code, out), (2, ""))
        self.assertIn("is not a page that prtvtc-list report wrote; it is left as it is", err)
        self.assertEqual(page.read_bytes(), b"<html>my notes</html>")
        page.unlink()
        code, out, _ = tool("report", listed)
        self.assertEqual(code, 0)
        first = page.read_bytes()
        code, out, _ = tool("report", listed)
        self.assertTrue(out.startswith("Unchanged "), out)
        # A page of its own is replaced, the old one kept beside it.
        self.bids_run("01", 1, faces(100))
        code, out, _ = tool("report", listed)
        self.assertIn("the previous page is kept as", out)
        self.assertEqual((self.root / "prtvtcfilelist.html.bak").read_bytes(), first)
        self.assertTrue(first.startswith(b"<!DOCTYPE html>\n<!-- written by prtvtc-list report -->"))
        # Nothing from elsewhere: no script, no link to a file or a font; a
        # drawing refers only to what the page holds.
        for outside in (b"<script", b"<link", b"src=", b"@import", b"http"):
            self.assertNotIn(outside, first)
        self.assertEqual(first.count(b"url("), first.count(b"url(#"))
        code, out, err = tool("report", listed, "--output", case.TARGET.path(self.root / "p.txt"))
        self.assertEqual(code, 2)
        self.assertIn("a report page is a .html file", err)
        code, out, _ = tool("report", listed, "--output", case.TARGET.path(self.root / "look.html"))
        self.assertEqual(code, 0)
        self.assertTrue((self.root / "look.html").exists())

    def test_check_and_make_write_it_too(self):
        self.bids_run("01", 1, faces())
        code, out, _ = tool("make", case.TARGET.path(self.root), "--report")
        self.assertEqual(code, 0, out)
        self.assertTrue(out.splitlines()[-1].startswith(
            "Wrote " + case.TARGET.path(self.root / "prtvtcfilelist.html") + ": 1 pair, 1 ready"))
        listed = self.write_pairs([self.bids_run("01", 1, faces()),
                                   (self.native("none.prt"), self.native("none.vtc"))], "other.txt")
        code, out, _ = tool("check", listed, "--report")
        self.assertEqual(code, 1)
        # Check's findings are said once, by check.
        self.assertEqual(out.splitlines(), [
            f"line 3, pair 2, {self.native('none.vtc')}: the VTC file does not exist",
            f"line 3, pair 2, {self.native('none.prt')}: the PRT file does not exist",
            "1 of 2 pairs ready, 1 with problems.",
            f"Wrote {case.TARGET.path(self.root / 'other.html')}: 2 pairs, 1 ready, 1 with problems; "
            "0 runs differ from their task's other runs."])
        # A list that is no list gets no page.
        code, _, err = tool("report", self.write_list("a.prt a.vtc\r\n", "bad.txt"))
        self.assertEqual(code, 2)
        self.assertFalse((self.root / "bad.html").exists())
        # make has not checked the list: the page's problems and odd runs are named.
        self.bids_run("01", 2, faces(0, scrambled=False))
        self.bids_run("01", 3, faces(700))
        code, out, _ = tool("make", case.TARGET.path(self.root), "--report")
        self.assertEqual(code, 1, out)
        lines = out.splitlines()
        header = lines.index("Runs that differ from their task's other runs:")
        self.assertEqual(lines[header:header + 2], [
            "Runs that differ from their task's other runs:",
            f"  pair 2, {self.native('sub-01/func/sub-01_task-faces_run-2_bold.vtc')}: lacks "
            "condition scrambled, which most of the task's runs have"])

    def test_a_list_that_is_not_there_or_a_folder_is_told_before_any_page(self):
        before = sorted(self.root.iterdir())
        nowhere = case.TARGET.path(self.root / "out" / "nofolder" / "list.txt")
        for command in ("check", "report"):
            with self.subTest(command):
                code, out, err = case.typed(command, nowhere)
                self.assertEqual((code, out), (2, ""))
                self.assertEqual(err, "prtvtc-list: Not able to open the PRT-VTC file list. "
                                      f"({nowhere}: No such file or directory)\n")
        self.assertFalse((self.root / "out").exists())
        (self.root / "lab").mkdir()
        (self.root / "My Study").mkdir()
        for given, in_it, typed in [
                ("lab", self.native("lab/prtvtcfilelist.txt"), "lab"),
                ("My Study", self.native("My Study/prtvtcfilelist.txt"), '"My Study"'),
                (case.TARGET.path(self.root / "lab"),
                 case.TARGET.path(self.root / "lab" / "prtvtcfilelist.txt"),
                 case.TARGET.path(self.root / "lab"))]:
            for command in ("check", "report"):
                with self.subTest(command=command, given=given):
                    code, out, err = case.typed(command, given, cwd=self.root)
                    self.assertEqual((code, out), (2, ""))
                    self.assertEqual(err, f"prtvtc-list: {given} is a folder: give the list in "
                                          f"it ({in_it}), or run `prtvtc-list {typed}`\n")
        self.assertEqual(sorted(self.root.iterdir()),
                         sorted(before + [self.root / "lab", self.root / "My Study"]))

    def test_readable_at_800_and_1280_pixels_without_a_scroll_bar(self):
        long = "a_very_long_folder_name_that_a_lab_might_well_use_for_its_runs" * 2
        pairs = [self.bids_run("01", 1, faces()),
                 (self.native(f"{long}/sub-01_task-faces_run-2_events.prt"),
                  self.native(f"{long}/sub-01_task-faces_run-2_bold.vtc"))]
        tool("report", self.write_pairs(pairs))
        for width in (800, 1280):
            shown = self.page(width=width)
            self.assertLessEqual(shown["pageWidth"], shown["width"], width)
            for row in shown["rows"]:
                self.assertLessEqual(row["verdictRight"], shown["width"], (width, row["id"]))

    def test_text_from_files_is_escaped_wherever_it_stands(self):
        names = ["Mum's face", "A<1>&B", "<script>alert(1)</script>"]
        prt = prt_text([(name, [(1000 * i + 1000, 1000 * i + 1500)], None)
                        for i, name in enumerate(names)])
        # A Windows name holds no < or >: there the drawn run's folder has
        # other marks, and a pair of the page names the folder all the same.
        folder = "R&D <x>" if not case.TARGET.windows else "R&D (x)"
        self.study.make_vtc(f"{folder}/sub-01_task-faces_run-1_bold.vtc", 100)
        self.touch(f"{folder}/sub-01_task-faces_run-1_events.prt", prt)
        drawn = (self.native(f"{folder}/sub-01_task-faces_run-1_events.prt"),
                 self.native(f"{folder}/sub-01_task-faces_run-1_bold.vtc"))
        copy = self.bids_run("02", 1, prt)
        gone = (self.native("R&D <x>/sub-03_task-faces_run-1_events.prt"),
                self.native("R&D <x>/sub-03_task-faces_run-1_bold.vtc"))
        # Of four runs two share a content: a copy, told with its path.
        own = [self.bids_run(subject, 1, prt_text([(name, [(1000 * i + shift, 1000 * i + 1500)], None)
                                                   for i, name in enumerate(names)]))
               for subject, shift in (("04", 1100), ("05", 1200))]
        listed = self.write_pairs([(f'"{prt}"', f'"{vtc}"') for prt, vtc in [drawn, copy, gone] + own],
                                  "R&D &amp; <list>.txt" if not case.TARGET.windows
                                  else "R&D &amp;.txt")
        code, out, err = tool("report", listed)
        self.assertEqual((code, err), (1, ""), out)
        page = next(self.root.glob("R&D*.html"))
        shown = measured(page, """
            document.querySelectorAll('div.pair').forEach(r => { r.style.contentVisibility = 'visible'; });
            const lanes = sel => [...document.querySelectorAll(sel)].map(g => g.getAttribute('data-condition'));
            return {alerts: window.alerts, scripts: document.scripts.length,
                    title: document.title, heading: document.querySelector('h1').innerText,
                    inline: lanes('svg.run .lane'), pattern: lanes('pattern .lane'),
                    legend: [...document.querySelectorAll('ul.legend b')].map(b => b.innerText),
                    tasks: [...document.querySelectorAll('table.tasks tbody td:nth-child(3)')]
                        .map(td => td.innerText),
                    files: [...document.querySelectorAll('div.files')].map(d => d.innerText),
                    verdicts: [...document.querySelectorAll('div.verdict')].map(d => d.innerText),
                    exceptions: [...document.querySelectorAll('#problems li, #differing li')]
                        .map(li => li.innerText)};""")
        # Only the test's own two scripts ran (its alert catcher and its probe), and
        # nothing called alert.
        self.assertEqual((shown["alerts"], shown["scripts"]), ([], 2))
        self.assertEqual(shown["title"], f"Protocols of {listed}")
        self.assertEqual(shown["heading"], shown["title"])
        # The drawing of the one run and the pattern of the two, in their attributes.
        self.assertEqual(shown["pattern"], names)
        self.assertEqual(shown["inline"], names * 2)
        self.assertEqual(shown["legend"], names * 4)
        self.assertEqual(shown["tasks"], [", ".join(names)])
        self.assertEqual(shown["files"][0], f"{drawn[1]}\n{drawn[0]}")
        self.assertEqual(shown["files"][2], f"{gone[1]}\n{gone[0]}")
        self.assertIn(f"same content as {drawn[0]}, the PRT file of pair 1", shown["verdicts"][1])
        self.assertIn(f"same content as {drawn[0]}, the PRT file of pair 1", "\n".join(
            shown["exceptions"]))

    def test_a_conditions_own_colour_and_an_instant_are_seen(self):
        # An instant (5000 5000 in msec) far from the bars, in a colour of the
        # file's own; drawn in a run's row, and as the pattern that a PRT file
        # named by two runs is drawn once as.
        own = prt_text([("cue", [(5000, 5000), (20000, 22000)], "200 0 150"),
                        ("other", [(21000, 22500)], None)])
        shared = prt_text([("cue", [(5000, 5000), (20000, 22000)], "200 0 150"),
                           ("other", [(21000, 22000)], None)])
        self.touch("protocols/shared.prt", shared)
        pairs = [self.bids_run("01", 1, own),
                 (self.native("protocols/shared.prt"), self.bids_run("02", 1, None)[1]),
                 (self.native("protocols/shared.prt"), self.bids_run("03", 1, None)[1])]
        code, out, err = tool("report", self.write_pairs(pairs))
        self.assertEqual((code, err), (0, ""), out)
        size = (1280, 1000)
        shown = measured(self.root / "prtvtcfilelist.html", """
            return [...document.querySelectorAll('div.pair')].map(row => {
              const svg = row.querySelector('svg.run'), box = svg.getBoundingClientRect();
              const shown = svg.querySelector('rect.shown');
              const drawn = shown ? document.querySelector(shown.getAttribute('fill').slice(4, -1)) : svg;
              const bar = drawn.querySelector('.lane rect');
              return {left: box.left, top: box.top, width: box.width, height: box.height,
                      scale: svg.viewBox.baseVal.width, shared: !!shown,
                      instants: drawn.querySelectorAll('.lane line').length,
                      fill: getComputedStyle(bar).fill,
                      swatch: getComputedStyle(row.querySelector('ul.legend li'), '::before')
                          .backgroundColor};
            });""", *size)
        self.assertEqual([row["shared"] for row in shown], [False, True, True])
        self.assertEqual({(row["fill"], row["swatch"]) for row in shown},
                         {("rgb(200, 0, 150)", "rgb(200, 0, 150)")})
        pixel = screenshot(self.root / "prtvtcfilelist.html", *size)
        # The rows stand where they do in the picture; each drawing's first
        # lane is found by its bar at 21 s, across the page's rows of pixels.
        row = shown[0]
        self.assertEqual({(r["left"], r["width"], r["scale"]) for r in shown},
                         {(row["left"], row["width"], row["scale"])})

        def painted(seconds, y):
            x = round(row["left"] + seconds / row["scale"] * row["width"])
            return any(max(abs(a - b) for a, b in zip(pixel(x + dx, y), (200, 0, 150))) < 90
                       for dx in range(-2, 3))

        lanes = [y for y in range(size[1]) if painted(21, y)]
        bands = [y for y in lanes if y - 1 not in lanes]
        self.assertEqual(len(bands), 3, lanes)
        for top in bands:
            band = [y for y in lanes if top <= y < top + 12]
            # The instant, seen in the lane beside the bar; nothing between.
            self.assertGreater(sum(painted(5, y) for y in band), len(band) // 2, (top, band))
            self.assertFalse(any(painted(12, y) for y in band), top)

    def test_a_drawing_shared_by_two_tasks_is_as_wide_as_the_wider_axis(self):
        # One PRT file for a faces run and a motor run: its pattern must span
        # the faces axis, which a longer faces run makes 300 s, never repeating.
        self.touch("protocols/both.prt", faces())
        both = self.native("protocols/both.prt")
        pairs = [(both, self.bids_run("01", 1, None, task="motor")[1]),
                 (both, self.bids_run("01", 1, None)[1]),
                 self.bids_run("02", 1, prt_text([("famous", [(0, 300000)], "230 159 0")]))]
        code, out, err = tool("report", self.write_pairs(pairs))
        self.assertEqual(err, "")
        rows = self.page()["rows"]
        self.assertEqual([(row["scale"], row["patternWidth"]) for row in rows[:2]],
                         [(36.5, 300), (300, 300)], out)

    def test_a_path_breaks_only_after_a_separator(self):
        folder = "derivatives/preprocessed_with_a_long_name/sub-01/ses-01/func"
        # After its last '-', more than a line of the column at 800 px.
        name = ("sub-01_ses-01_task-faces_run-1_bold_SCCAI_3DMCTS_LTR_THPGLMF2c_despiked_"
                "smoothed_normalised")
        self.study.make_vtc(f"{folder}/{name}.vtc", 100)
        self.touch(f"{folder}/{name}.prt", faces())
        tool("report", self.write_pairs([(self.native(f"{folder}/{name}.prt"),
                                          self.native(f"{folder}/{name}.vtc"))]))
        for width in (800, 1280):
            breaks = measured(self.root / "prtvtcfilelist.html", r"""
                // Each place where a path's next character stands on a new line.
                return [...document.querySelectorAll('code.vtc, code.prt, h1 code')].map(code => {
                  const walker = document.createTreeWalker(code, NodeFilter.SHOW_TEXT);
                  let text = '', top = null, lines = 1;
                  const breaks = [];
                  for (let node; (node = walker.nextNode());) {
                    for (let i = 0; i < node.data.length; ++i) {
                      const range = document.createRange();
                      range.setStart(node, i);
                      range.setEnd(node, i + 1);
                      const box = range.getClientRects()[0];
                      if (box && top !== null && box.top > top + 2) {
                        breaks.push(text.slice(-8) + '|' + node.data.slice(i, i + 4));
                        ++lines;
                      }
                      if (box) top = box.top;
                      text += node.data[i];
                    }
                  }
                  return {text, lines, breaks};
                });""", width=width)
            self.assertEqual(len(breaks), 3)
            vtc = next(path for path in breaks if path["text"].endswith(".vtc"))
            if width == 800:
                self.assertGreater(vtc["lines"], 2, vtc)  # a path in lines, as it must be
            for path in breaks:
                for at in path["breaks"]:
                    self.assertIn(at.split("|")[0][-1], "/\\_-", (width, path["text"], at))

    def test_make_s_one_shared_protocol_is_one_file(self):
        self.touch("protocols/task-faces.prt", faces())
        for subject in ("01", "02", "03"):
            self.study.make_vtc(f"sub-{subject}/func/sub-{subject}_task-faces_run-1_bold.vtc", 100)
        code, out, err = tool("make", case.TARGET.path(self.root), "--report")
        self.assertEqual((code, err), (0, ""), out)
        self.assertIn("0 runs differ from their task's other runs", out)
        page = (self.root / "prtvtcfilelist.html").read_text(encoding="utf-8")
        self.assertNotIn("same content", page)
        self.assertNotIn("<p class='note'>", page)
        # Read once, drawn once, shown three times.
        self.assertEqual(page.count("<pattern id='c"), 1)
        self.assertEqual(page.count("fill='url(#c0)'"), 3)

    def test_each_runs_evidence_is_the_title_of_its_whose_cell(self):
        """Where each word of the PRT file's path stands in the run's, as make --explain says it."""
        for subject in ("P03", "P04"):
            self.touch(f"PRT/{subject}/faces_run1.prt", faces())
            self.study.make_vtc(f"VTC/{subject}_scan1/faces_run1_SCCAI.vtc", 100)
        code, out, err = tool("make", case.TARGET.path(self.root), "--report")
        self.assertEqual((code, err), (0, ""), out)
        page = (self.root / "prtvtcfilelist.html").read_text(encoding="utf-8")
        titles = re.findall(r"<div class='whose' title='([^']*)'>", page)
        self.assertEqual(titles, [
            f"Its PRT file&#39;s words: faces and run1 in its name; {subject} in folder "
            f"{subject}_scan1/" for subject in ("P03", "P04")])

    def test_an_empty_file_and_a_folder_listed_as_prt_files(self):
        (self.root / "sub-02/func/sub-02_task-faces_run-1_events.prt").mkdir(parents=True)
        pairs = [self.bids_run("01", 1, b""), self.bids_run("02", 1, None)]
        tool("report", self.write_pairs(pairs))
        rows = self.page()["rows"]
        self.assertEqual(rows[0]["drawing"], "The PRT file cannot be read: the file is empty.")
        self.assertIn("its PRT file cannot be read: the file is empty", rows[0]["verdict"])
        self.assertEqual(rows[1]["drawing"], "The PRT file cannot be read (Is a directory).")
        self.assertIn("its PRT file cannot be read (Is a directory)", rows[1]["verdict"])


if __name__ == "__main__":
    unittest.main(argv=[__file__] + case.setup_from_arguments(), verbosity=2)
