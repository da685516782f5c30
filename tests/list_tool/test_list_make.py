#!/usr/bin/env python3
"""prtvtc-list make on one target (natively, or the Windows program under
Wine): study trees laid out as labs lay them out, the choice of runs, what it
says, writes that cannot destroy, and the round trip through check and the
plugin.

usage: test_list_make.py HOST_BUILD_DIR PLUGIN TOOL CODE_PAGE [WINE_RUN] [-- TESTS]"""
import os
import re
import resource
import shutil
import subprocess
import tempfile
import signal
import unittest
from pathlib import Path

import list_tool_case as case
from list_tool_case import ListToolCase, tool
from stand_in_study import protocol_of

SUBJECTS = ("sub-01", "sub-02")
SESSIONS = ("ses-01", "ses-02")
TASKS = ("faces", "houses")
RUNS = ("run-1", "run-02")

# What make says to do where a run's PRT file is another's.
WAY_ON = (": add the run's own PRT file, give it with --prt, say how the study is named with "
          "--vtc-pattern and --prt-pattern, or write the pair by hand")


def bids_vtcs():
    """A derivatives tree: subjects, sessions, two tasks, runs written run-1 and run-02."""
    for sub in SUBJECTS:
        for ses in SESSIONS:
            for task in TASKS:
                for run in RUNS:
                    name = f"{sub}_{ses}_task-{task}_{run}_bold_SCCAI_3DMCTS_THPGLMF2c.vtc"
                    yield f"{sub}/{ses}/func/{name}", (sub, ses, task, run)


# A PRT file as the host writes it, which make --prt takes.
LOCALIZER = (b"FileVersion: 2\r\nResolutionOfTime: msec\r\nExperiment: localizer\r\n"
             b"NrOfConditions: 1\r\nfaces\r\n1\r\n1000 3000\r\nColor: 230 159 0\r\n")


def number(run):
    return int(run.split("-")[1])


class MakeCase(ListToolCase):
    def make(self, *arguments, cwd=None, preexec_fn=None, env=None):
        return tool("make", case.TARGET.path(self.root), *arguments, cwd=cwd,
                    preexec_fn=preexec_fn, env=env)

    def listed_pairs(self, name="prtvtcfilelist.txt"):
        """The pairs of the list written, as (PRT, VTC) with '/' separators."""
        data = (self.root / name).read_bytes().decode("utf-8-sig")
        lines = data.split("\r\n")
        self.assertEqual(lines[-1], "")
        self.assertEqual(int(lines[0]), len(lines) - 2)
        pairs = []
        for line in lines[1:-1]:
            prt, vtc = (quoted or plain for quoted, plain in
                        re.findall(r'"([^"]*)"|([^ "]+)', line))
            pairs.append((prt.replace("\\", "/"), vtc.replace("\\", "/")))
        return pairs


class Pairing(MakeCase):
    def test_each_bids_naming(self):
        def beside(sub, ses, task, run):
            return f"{sub}/{ses}/func/{sub}_{ses}_task-{task}_run-{number(run):02d}_events.prt"

        namings = {
            "events files beside their runs": beside,
            "a protocol per task and run": lambda sub, ses, task, run:
                f"protocols/task-{task}_run-{number(run)}.prt",
            "a protocol per task": lambda sub, ses, task, run: f"protocols/task-{task}.prt",
        }
        for description, naming in namings.items():
            with self.subTest(description):
                self.study.close()
                self.setUp()
                expected = []
                for vtc, entities in bids_vtcs():
                    self.touch(vtc)
                    prt = naming(*entities)
                    self.touch(prt)
                    expected.append((prt, vtc))

                code, out, err = self.make()

                self.assertEqual((code, err), (0, ""), out)
                self.assertEqual(out, f"Wrote {case.TARGET.path(self.root / 'prtvtcfilelist.txt')}"
                                      " with 16 pairs; 0 VTC files left out.\n")
                self.assertEqual(self.listed_pairs(), expected)  # in natural order too

    def test_a_subjects_own_protocol_overrides_the_shared_one(self):
        self.touch("protocols/task-faces.prt")
        self.touch("sub-02/task-faces.prt")
        for vtc, _ in bids_vtcs():
            self.touch(vtc)
        self.assertEqual(self.make("--include", "*task-faces*")[0], 0)
        for prt, vtc in self.listed_pairs():
            self.assertEqual(prt, "sub-02/task-faces.prt" if vtc.startswith("sub-02/")
                             else "protocols/task-faces.prt")

    def test_lab_traps_are_left_out_with_their_reasons(self):
        for path in ["S01/run1.vtc", "S01/run2.vtc", "S02/run1.vtc", "S02/run2.vtc",
                     "S03/sess1/run4.vtc", "S03/sess2/run4.vtc",
                     "S04/vtc/run1.vtc", "S05/vtc/run1.vtc", "S06/orphan.vtc",
                     "S07/c/run5.vtc"]:
            self.touch(path)
        for path in ["S01/run1.prt", "S01/run2.prt", "S02/run1.prt",
                     "S03/sess1/run4.prt", "S04/prt/run1.prt",
                     "S07/a/run5.prt", "S07/b/run5.prt"]:
            self.touch(path)

        code, out, err = self.make()

        self.assertEqual((code, err), (1, ""))
        n = self.native
        self.assertEqual(out.splitlines(), [
            f"left out: {n('S02/run2.vtc')}: {n('S01/run2.prt')} matches but belongs to {n('S01/')}" + WAY_ON,
            f"left out: {n('S03/sess2/run4.vtc')}: {n('S03/sess1/run4.prt')} matches but belongs "
            f"to {n('S03/sess1/')}" + WAY_ON,
            f"left out: {n('S05/vtc/run1.vtc')}: {n('S01/run1.prt')} matches but belongs to "
            f"{n('S01/')}" + WAY_ON,
            f"left out: {n('S06/orphan.vtc')}: no PRT file matches its name",
            f"left out: {n('S07/c/run5.vtc')}: both {n('S07/a/run5.prt')} and "
            f"{n('S07/b/run5.prt')} match it equally well: move or rename the one that is not "
            "its protocol, or write the pair by hand",
            # The two that tie go to no run: a study's own naming may be why.
            "No PRT file matches some runs' names, and 2 PRT files go to no run: where the study "
            "names its runs and protocols in a way that make cannot read, say how with "
            "--vtc-pattern and --prt-pattern",
            f"Wrote {case.TARGET.path(self.root / 'prtvtcfilelist.txt')} with 5 pairs; "
            "5 VTC files left out."])
        self.assertEqual(self.listed_pairs(), [
            ("S01/run1.prt", "S01/run1.vtc"), ("S01/run2.prt", "S01/run2.vtc"),
            ("S02/run1.prt", "S02/run1.vtc"), ("S03/sess1/run4.prt", "S03/sess1/run4.vtc"),
            ("S04/prt/run1.prt", "S04/vtc/run1.vtc")])

    def test_filters_natural_order_and_verbose(self):
        for run in (1, 2, 10):
            self.touch(f"S01/run{run}.prt")
            self.touch(f"S01/run{run}_SCCAI_THPGLMF2c.vtc")
            self.touch(f"S01/run{run}_SCCAI.vtc")
            self.touch(f"old/S01/run{run}_SCCAI_THPGLMF2c.vtc")

        code, out, err = self.make("--include", "*_thpglmf2c.VTC", "--exclude", "old/**",
                                   "--verbose")

        self.assertEqual((code, err), (0, ""))
        n = self.native
        self.assertEqual(out.splitlines()[:-1], [
            f"paired: {n(f'S01/run{run}_SCCAI_THPGLMF2c.vtc')} with {n(f'S01/run{run}.prt')}"
            for run in (1, 2, 10)])
        self.assertEqual([vtc for _, vtc in self.listed_pairs()],
                         [f"S01/run{run}_SCCAI_THPGLMF2c.vtc" for run in (1, 2, 10)])

    def test_nothing_paired_writes_no_list_and_says_what_was_found(self):
        orphan = f"left out: {self.native('S01/run1.vtc')}: no PRT file matches its name\n"
        cases = [
            # files, arguments, what it says, and what it complains of
            ({"S01/run1.vtc": b"x"}, (), orphan, "found 1 VTC file and 0 PRT files under"),
            ({"S01/run1.vtc": b"x", "S01/other.prt": b""}, (), orphan,
             "found 1 VTC file and 1 PRT file under"),
            ({"S01/run1.vtc": b"x", "S01/run2.vtc": b"x", "S02/run1.vtc": b"x"},
             ("--include", "S01/run1*"), orphan, "found 3 VTC files (1 chosen) and 0 PRT files "
                                                 "under"),
            ({"S01/run1.vtc": b"x", "S01/run1.prt": b""}, ("--include", "*.nothing"),
             '--include "*.nothing" matches no VTC file\n', "none of the 1 VTC file under"),
        ]
        for files, arguments, said, wanted in cases:
            with self.subTest(wanted):
                self.study.close()
                self.setUp()
                for path, data in files.items():
                    self.touch(path, data)
                code, out, err = self.make(*arguments)
                self.assertEqual((code, out), (2, said))
                self.assertIn(wanted, err)
                self.assertFalse((self.root / "prtvtcfilelist.txt").exists())
        code, _, err = tool("make", case.TARGET.path(self.root / "none"))
        self.assertEqual(code, 2)
        self.assertIn("is not a folder", err)

    def test_errors_write_no_list(self):
        self.touch("only.prt")
        for arguments in [("make", case.TARGET.path(self.root)),
                          ("make", case.TARGET.path(self.root / "no such folder")),
                          ("make", case.TARGET.path(self.root), "--prt",
                           case.TARGET.path(self.root / "none.prt"))]:
            with self.subTest(arguments=arguments):
                code, _, err = tool(*arguments)
                self.assertEqual(code, 2)
                self.assertNotEqual(err, "")
                self.assertFalse((self.root / "prtvtcfilelist.txt").exists())

    def test_one_protocol_for_all_runs_with_absolute_paths(self):
        self.touch("s1/run1.vtc")
        self.touch("s2/deep/run2.VTC")
        protocol = self.touch("protocols/localizer.prt", LOCALIZER)
        output = self.root / "lists" / "all runs.txt"
        output.parent.mkdir()

        code, out, err = self.make("--prt", case.TARGET.path(protocol),
                                   "--output", case.TARGET.path(output), "--absolute")

        self.assertEqual((code, err), (0, ""))
        t = case.TARGET
        self.assertEqual(output.read_bytes(),
                         f"2\r\n{t.path(protocol)} {t.path(self.root / 's1/run1.vtc')}\r\n"
                         f"{t.path(protocol)} {t.path(self.root / 's2/deep/run2.VTC')}"
                         "\r\n".encode())
        code, out, _ = tool("check", t.path(output))
        self.assertEqual((code, out), (0, "2 of 2 pairs ready, 0 with problems.\n"))
        code, _, err = self.make("--prt", t.path(self.root / "protocols"))
        self.assertEqual(code, 2)
        self.assertIn("it is a folder", err)
        # Absolute paths in a list of the study's own folder too.
        code, _, _ = self.make("--prt", t.path(protocol), "--absolute")
        self.assertEqual(code, 0)
        self.assertIn(f" {t.path(self.root / 's1/run1.vtc')}\r\n".encode(),
                      (self.root / "prtvtcfilelist.txt").read_bytes())

    def test_a_run_whose_prt_file_cannot_be_read_is_left_out(self):
        """So that a list make writes is ready in check: each chosen PRT file is read as
        the report reads it; runs that share one are told in one line."""
        self.touch("S01/run1.prt")
        self.touch("S01/run2.prt", b"x")
        self.touch("S01/run3.prt", b"")
        for run in (1, 2, 3):
            self.touch(f"S01/run{run}.vtc")
        self.touch("protocols/rest.prt", b"FileVersion: 2\r\n")
        for subject in range(2, 6):
            self.touch(f"S0{subject}/rest.vtc")
        n = self.native

        code, out, err = self.make()

        self.assertEqual((code, err), (1, ""), out)
        self.assertEqual(out.splitlines(), [
            f"left out: {n('S01/run2.vtc')}: its PRT file {n('S01/run2.prt')} cannot be read: "
            "line 1: not a PRT file: it does not start with FileVersion:",
            f"left out: {n('S01/run3.vtc')}: its PRT file {n('S01/run3.prt')} cannot be read: "
            "the file is empty",
            f"left out: 4 VTC files: their PRT file {n('protocols/rest.prt')} cannot be read: "
            "line 1: the file ends before its NrOfConditions: line, e.g. "
            f"{n('S02/rest.vtc')}, {n('S03/rest.vtc')} (--verbose names each)",
            f"Wrote {case.TARGET.path(self.root / 'prtvtcfilelist.txt')} with 1 pair; "
            "6 VTC files left out."])
        self.assertEqual(self.listed_pairs(), [("S01/run1.prt", "S01/run1.vtc")])
        code, out, _ = tool("check", case.TARGET.path(self.root / "prtvtcfilelist.txt"))
        self.assertEqual((code, out), (0, "1 of 1 pair ready, 0 with problems.\n"))
        # One PRT file for every run: nothing to list.
        code, out, err = self.make("--prt", case.TARGET.path(self.root / "S01/run2.prt"),
                                   "--output", "one.txt")
        self.assertEqual((code, out), (2, ""))
        self.assertEqual(err, "prtvtc-list: cannot read the PRT file "
                              f"{case.TARGET.path(self.root / 'S01/run2.prt')}: line 1: not a PRT "
                              "file: it does not start with FileVersion:\n")
        self.assertFalse((self.root / "one.txt").exists())

    def test_a_study_on_another_drive_than_the_list_is_listed_by_absolute_paths(self):
        if not case.TARGET.windows:
            self.skipTest("one file system holds every path here")
        # The study is on Z:, the whole file system; C: is the Wine prefix's drive_c.
        drive_c = Path(os.environ["PTVL_WINEPREFIX"]) / "drive_c"
        lists = Path(tempfile.mkdtemp(prefix="ptvl-lists-", dir=drive_c))
        self.addCleanup(shutil.rmtree, lists)
        listed = f"C:\\{lists.name}\\list.txt"
        self.touch("S01/run1.prt")
        self.study.make_vtc("S01/run1.vtc", 500)

        code, out, err = self.make("--output", listed)

        self.assertEqual((code, err), (0, ""), out)
        t = case.TARGET
        self.assertEqual((lists / "list.txt").read_bytes(),
                         f"1\r\n{t.path(self.root / 'S01/run1.prt')} "
                         f"{t.path(self.root / 'S01/run1.vtc')}\r\n".encode())
        code, out, _ = tool("check", listed)
        self.assertEqual((code, out), (0, "1 of 1 pair ready, 0 with problems.\n"))

    def test_one_protocol_relative_to_a_list_named_in_capitals(self):
        self.touch("s1/run1.vtc")
        # Whole names that are only an extension name no run.
        self.touch("s1/.vtc")
        self.touch("s1/.prt")
        self.touch("protocols/localizer.prt", LOCALIZER)
        (self.root / "lists").mkdir()

        code, out, err = self.make("--prt", case.TARGET.path(self.root / "protocols/localizer.prt"),
                                   "--output", case.TARGET.path(self.root / "lists/LIST.TXT"),
                                   "--verbose")

        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(self.listed_pairs("lists/LIST.TXT"),
                         [("../protocols/localizer.prt", "../s1/run1.vtc")])
        self.assertNotIn(self.native("s1/.vtc"), out)
        # Neither is counted among what was found, nor paired with the other.
        code, out, err = self.make("--verbose")
        self.assertEqual(code, 2, out + err)
        self.assertEqual(out, f"left out: {self.native('s1/run1.vtc')}: no PRT file matches its "
                              "name\n")
        self.assertIn("found 1 VTC file and 1 PRT file under", err)

    def test_a_list_among_the_runs_names_them_from_its_folder(self):
        for subject in ("S01", "S02"):
            self.touch(f"{subject}/run1.prt")
            self.touch(f"{subject}/run1_SCCAI.vtc")
        self.touch("S01/deeper/run2.prt")
        self.touch("S01/deeper/run2_SCCAI.vtc")

        code, out, err = self.make("--output", case.TARGET.path(self.root / "S01/runs.txt"))

        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(self.listed_pairs("S01/runs.txt"), [
            ("deeper/run2.prt", "deeper/run2_SCCAI.vtc"), ("run1.prt", "run1_SCCAI.vtc"),
            ("../S02/run1.prt", "../S02/run1_SCCAI.vtc")])

    def test_paths_the_list_cannot_hold_are_left_out(self):
        self.touch("S01/run1.prt")
        self.touch("S01/run1_SCCAI_a b.vtc")  # a space goes in quotes
        if not case.TARGET.windows:  # no Windows name holds these
            self.touch("S01/run1_SCCAI_a\tb.vtc")  # as does a tab
            self.touch('S01/run1_SCCAI_"b".vtc')
            self.touch("S01/run1_SCCAI_\x01.vtc")
            self.touch("S01/" + "d" * 250 + "/run1_SCCAI.vtc")  # Windows cannot walk there
            # The PRT path too: a line feed would end it in the list.
            self.touch("S02/prt\nfiles/run2.prt")
            self.touch("S02/run2.vtc")

        code, out, _ = self.make()

        self.assertEqual(code, 0 if case.TARGET.windows else 1)
        lines = out.splitlines()
        expected = []
        if not case.TARGET.windows:
            expected += ["a path is longer than 260 characters"]
            expected += ["a path holds a quote or a control character"] * 3
        self.assertEqual(sorted(line.split(": ")[-1] for line in lines[:-1]), sorted(expected))
        if not case.TARGET.windows:
            self.assertIn("left out: S02/run2.vtc: a path holds a quote or a control character",
                          lines)
        self.assertEqual(sorted(self.listed_pairs()),
                         ([] if case.TARGET.windows else
                          [("S01/run1.prt", "S01/run1_SCCAI_a\tb.vtc")]) +
                         [("S01/run1.prt", "S01/run1_SCCAI_a b.vtc")])
        self.assertIn(b'"S01', (self.root / "prtvtcfilelist.txt").read_bytes())


# Layouts labs use, with whose each protocol is: the files (a name ending in
# .vtc or .prt), the pairs the list must hold, and the lines of what is left out.
def events(sub, run):
    return f"{sub}/func/{sub}_task-faces_run-{run}_events.prt"


def bold(sub, run):
    return f"{sub}/func/{sub}_task-faces_run-{run}_bold.vtc"


LAYOUTS = [
    ("a subject whose runs are not there yet",
     ["S01/prt/run1.prt", "S01/prt/run2.prt", "S02/prt/run1.prt", "S02/prt/run2.prt",
      "S02/vtc/run1_SCCAI.vtc", "S02/vtc/run2_SCCAI.vtc", "S03/vtc/run1_SCCAI.vtc"],
     [("S02/prt/run1.prt", "S02/vtc/run1_SCCAI.vtc"), ("S02/prt/run2.prt", "S02/vtc/run2_SCCAI.vtc")],
     ["S03/vtc/run1_SCCAI.vtc: S01/prt/run1.prt matches but belongs to S01/" + WAY_ON]),
    ("a session whose runs are not there yet",
     ["S01/ses1/prt/run2.prt", "S01/ses2/prt/run1.prt", "S01/ses2/vtc/run1_SCCAI.vtc",
      "S01/ses2/vtc/run2_SCCAI.vtc"],
     [("S01/ses2/prt/run1.prt", "S01/ses2/vtc/run1_SCCAI.vtc")],
     ["S01/ses2/vtc/run2_SCCAI.vtc: S01/ses1/prt/run2.prt matches but belongs to S01/ses1/" + WAY_ON]),
    ("protocols in a tree that mirrors the runs' tree",
     ["PRT/S01/run1.prt", "PRT/S02/run1.prt", "VTC/S01/run1_SCCAI.vtc", "VTC/S02/run1_SCCAI.vtc",
      "VTC/S03/run1_SCCAI.vtc"],
     [("PRT/S01/run1.prt", "VTC/S01/run1_SCCAI.vtc"), ("PRT/S02/run1.prt", "VTC/S02/run1_SCCAI.vtc")],
     ["VTC/S03/run1_SCCAI.vtc: PRT/S01/run1.prt matches but belongs to S01/" + WAY_ON]),
    ("a mirrored tree with one subject's protocols",
     ["PRT/S01/run1.prt", "VTC/S01/run1_SCCAI.vtc", "VTC/S02/run1_SCCAI.vtc"],
     [("PRT/S01/run1.prt", "VTC/S01/run1_SCCAI.vtc")],
     ["VTC/S02/run1_SCCAI.vtc: PRT/S01/run1.prt matches but belongs to S01/" + WAY_ON]),
    ("subjects named, one whose protocols are not made yet",
     ["PRT/Müller/faces_run1.prt", "PRT/Müller/faces_run2.prt", "VTC/Müller/faces_run1_SCCAI.vtc",
      "VTC/Müller/faces_run2_SCCAI.vtc", "VTC/Schmidt/faces_run1_SCCAI.vtc",
      "VTC/Schmidt/faces_run2_SCCAI.vtc"],
     [("PRT/Müller/faces_run1.prt", "VTC/Müller/faces_run1_SCCAI.vtc"),
      ("PRT/Müller/faces_run2.prt", "VTC/Müller/faces_run2_SCCAI.vtc")],
     ["VTC/Schmidt/faces_run1_SCCAI.vtc: PRT/Müller/faces_run1.prt matches but belongs to Müller/" + WAY_ON,
      "VTC/Schmidt/faces_run2_SCCAI.vtc: PRT/Müller/faces_run2.prt matches but belongs to "
      "Müller/" + WAY_ON]),
    ("subjects named, each with its protocols",
     ["PRT/Mueller/faces_run1.prt", "PRT/Schmidt/faces_run1.prt",
      "VTC/Mueller/faces_run1_SCCAI.vtc", "VTC/Schmidt/faces_run1_SCCAI.vtc"],
     [("PRT/Mueller/faces_run1.prt", "VTC/Mueller/faces_run1_SCCAI.vtc"),
      ("PRT/Schmidt/faces_run1.prt", "VTC/Schmidt/faces_run1_SCCAI.vtc")],
     []),
    ("a group's folder and a subject's",
     ["PRT/patients/S01/run1.prt", "VTC/patients/S01/run1_SCCAI.vtc",
      "VTC/controls/S01/run1_SCCAI.vtc"],
     [("PRT/patients/S01/run1.prt", "VTC/patients/S01/run1_SCCAI.vtc")],
     ["VTC/controls/S01/run1_SCCAI.vtc: PRT/patients/S01/run1.prt matches but belongs to "
      "patients/S01/" + WAY_ON]),
    ("a subject's folder for each of its sessions",
     ["prt/S01_pre/run1.prt", "vtc/S01_pre/run1_SCCAI.vtc", "vtc/S01_post/run1_SCCAI.vtc",
      "vtc/S02_pre/run1_SCCAI.vtc"],
     [("prt/S01_pre/run1.prt", "vtc/S01_pre/run1_SCCAI.vtc")],
     ["vtc/S01_post/run1_SCCAI.vtc: prt/S01_pre/run1.prt matches but belongs to S01_pre/" + WAY_ON,
      "vtc/S02_pre/run1_SCCAI.vtc: prt/S01_pre/run1.prt matches but belongs to S01_pre/" + WAY_ON]),
    ("a task's name in a BIDS-style name",
     ["sub-01/sub-01_faces.prt", "sub-01/sub-01_faces_SCCAI_3DMCTS.vtc",
      "sub-01/sub-01_motor_SCCAI_3DMCTS.vtc"],
     [("sub-01/sub-01_faces.prt", "sub-01/sub-01_faces_SCCAI_3DMCTS.vtc")],
     ["sub-01/sub-01_motor_SCCAI_3DMCTS.vtc: no PRT file matches its name"]),
    ("a run's number in a BIDS-style name",
     ["sub-01/sub-01_task-faces_run1.prt", "sub-01/sub-01_task-faces_run1_SCCAI.vtc",
      "sub-01/sub-01_task-faces_run2_SCCAI.vtc"],
     [("sub-01/sub-01_task-faces_run1.prt", "sub-01/sub-01_task-faces_run1_SCCAI.vtc")],
     ["sub-01/sub-01_task-faces_run2_SCCAI.vtc: no PRT file matches its name"]),
    ("runs numbered so, each with its protocol",
     ["sub-01/sub-01_faces_run1.prt", "sub-01/sub-01_faces_run2.prt",
      "sub-01/sub-01_faces_run1_SCCAI_3DMCTS.vtc", "sub-01/sub-01_faces_run2_SCCAI_3DMCTS.vtc"],
     [("sub-01/sub-01_faces_run1.prt", "sub-01/sub-01_faces_run1_SCCAI_3DMCTS.vtc"),
      ("sub-01/sub-01_faces_run2.prt", "sub-01/sub-01_faces_run2_SCCAI_3DMCTS.vtc")],
     []),
    ("a subject's protocol for a task, where the task's other runs have their own",
     ["S01/faces.prt", "S01/faces_run1.prt", "S01/faces_run3.prt", "S01/faces_run1_SCCAI.vtc",
      "S01/faces_run2_SCCAI.vtc", "S01/faces_run3_SCCAI.vtc"],
     [("S01/faces_run1.prt", "S01/faces_run1_SCCAI.vtc"),
      ("S01/faces_run3.prt", "S01/faces_run3_SCCAI.vtc")],
     ["S01/faces_run2_SCCAI.vtc: its sibling runs have protocols of their own; it would get only "
      "S01/faces.prt"]),
    ("a protocol for a task whose name another task's begins with",
     ["protocols/motor.prt", "S01/motor_run1_SCCAI.vtc", "S01/motor_imagery_run1_SCCAI.vtc",
      "S02/motor_run1_SCCAI.vtc"],
     [("protocols/motor.prt", "S01/motor_run1_SCCAI.vtc"),
      ("protocols/motor.prt", "S02/motor_run1_SCCAI.vtc")],
     ["S01/motor_imagery_run1_SCCAI.vtc: protocols/motor.prt matches the start of its name, but "
      "its task is motor_imagery: a PRT file named for a task serves that task's runs only"]),
    ("names that show no task",
     ["S01/motor.prt", "S01/motor_left.vtc", "S01/motor_imagery.vtc"],
     [],
     ["S01/motor_imagery.vtc: S01/motor.prt matches the start of its name and of "
      "S01/motor_left.vtc's, which go on otherwise: which task it is for cannot be told; rename "
      "it for its task in full",
      "S01/motor_left.vtc: S01/motor.prt matches the start of its name and of "
      "S01/motor_imagery.vtc's, which go on otherwise: which task it is for cannot be told; "
      "rename it for its task in full"]),
    ("a generic protocol beside the run, the run's own a folder away",
     ["S01/vtc/faces.prt", "S01/prt/faces_run1.prt", "S01/vtc/faces_run1_SCCAI.vtc",
      "S01/vtc/faces_SCCAI.vtc"],
     [("S01/vtc/faces.prt", "S01/vtc/faces_SCCAI.vtc")],
     ["S01/vtc/faces_run1_SCCAI.vtc: S01/vtc/faces.prt is nearer, but S01/prt/faces_run1.prt "
      "matches its name more closely: move or rename the one that is not its protocol"]),
    ("a task protocol beside the BIDS run, its events a folder away",
     ["sub-01/func/task-faces.prt", "sub-01/prt/sub-01_task-faces_run-1_events.prt",
      bold("sub-01", 1), bold("sub-01", 2)],
     [("sub-01/func/task-faces.prt", bold("sub-01", 2))],
     [f"{bold('sub-01', 1)}: sub-01/func/task-faces.prt is nearer, but "
      "sub-01/prt/sub-01_task-faces_run-1_events.prt matches its name more closely: move or "
      "rename the one that is not its protocol"]),
    ("the one run whose events are missing, beside a protocol for the task",
     ["protocols/task-faces.prt", events("sub-01", 1), events("sub-01", 2), events("sub-02", 1),
      bold("sub-01", 1), bold("sub-01", 2), bold("sub-02", 1), bold("sub-02", 2)],
     [(events("sub-01", 1), bold("sub-01", 1)), (events("sub-01", 2), bold("sub-01", 2)),
      (events("sub-02", 1), bold("sub-02", 1))],
     [f"{bold('sub-02', 2)}: its sibling runs have protocols of their own; it would get only "
      "protocols/task-faces.prt"]),
    ("a protocol for the task serves every run of it",
     ["protocols/task-faces.prt", events("sub-01", 1), bold("sub-01", 1), bold("sub-01", 2),
      bold("sub-02", 1), bold("sub-02", 2)],
     [(events("sub-01", 1), bold("sub-01", 1)), ("protocols/task-faces.prt", bold("sub-01", 2)),
      ("protocols/task-faces.prt", bold("sub-02", 1)),
      ("protocols/task-faces.prt", bold("sub-02", 2))],
     []),
    # Names read as words, in any alphabet.
    ("a word-word that is no entity is two words of the task",
     ["protocols/rest.prt", "S01/rest_run1_SCCAI.vtc", "S01/rest-closed_run1_SCCAI.vtc"],
     [("protocols/rest.prt", "S01/rest_run1_SCCAI.vtc")],
     ["S01/rest-closed_run1_SCCAI.vtc: protocols/rest.prt matches the start of its name, but its "
      "task is rest-closed: a PRT file named for a task serves that task's runs only"]),
    ("an owner's folder that is a word of the runs' folder",
     ["PRT/P03/faces_run1.prt", "VTC/P03_scan1/faces_run1_SCCAI.vtc",
      "VTC/P04_scan1/faces_run1_SCCAI.vtc"],
     [("PRT/P03/faces_run1.prt", "VTC/P03_scan1/faces_run1_SCCAI.vtc")],
     ["VTC/P04_scan1/faces_run1_SCCAI.vtc: PRT/P03/faces_run1.prt matches but belongs to P03/" + WAY_ON]),
    ("an owner's folder in another case, outside ASCII",
     ["PRT/ÖZDEMIR/faces_run1.prt", "VTC/özdemir/faces_run1_SCCAI.vtc",
      "VTC/yilmaz/faces_run1_SCCAI.vtc"],
     [("PRT/ÖZDEMIR/faces_run1.prt", "VTC/özdemir/faces_run1_SCCAI.vtc")],
     ["VTC/yilmaz/faces_run1_SCCAI.vtc: PRT/ÖZDEMIR/faces_run1.prt matches but belongs to "
      "ÖZDEMIR/" + WAY_ON]),
    ("runs numbered by a letter",
     ["S01/nback.prt", "S01/nback_runA_SCCAI.vtc", "S01/nback_runB_SCCAI.vtc"],
     [("S01/nback.prt", "S01/nback_runA_SCCAI.vtc"), ("S01/nback.prt", "S01/nback_runB_SCCAI.vtc")],
     []),
    ("a PRT name whose words the run's holds, not at its start",
     ["P01/nback_run1.prt", "P01/P01_nback_run1_SCCAI.vtc"],
     [("P01/nback_run1.prt", "P01/P01_nback_run1_SCCAI.vtc")],
     []),
    ("the PRT file that came nearest, and the word the run's path lacks",
     ["P01/nback_run1_final.prt", "P01/nback_run1_SCCAI.vtc"],
     [],
     ["P01/nback_run1_SCCAI.vtc: no PRT file matches its name; P01/nback_run1_final.prt comes "
      "nearest, but the VTC file's path does not hold final: rename the PRT file for the run, "
      "give it with --prt, say how the study is named with --vtc-pattern and --prt-pattern, "
      "or write the pair by hand"]),
]


class OneProtocolForAll(MakeCase):
    """--prt takes only a PRT file that the PRT reader reads: a list that gives every run
    a VTC file or a note for its protocol is a list of wrong analyses."""

    def test_only_a_file_that_reads_as_a_prt_file_is_taken(self):
        # The files given lie beside the study, where no VTC file of theirs is searched.
        self.study.make_vtc("study/S01/run1_SCCAI.vtc", 500)
        self.study.make_vtc("study/S01/run2_SCCAI.vtc", 500)
        self.touch("given/notes.txt", b"Subject 1 moved in run 2.\r\n")
        self.touch("given/empty.prt", b"")
        (self.root / "given/folder.prt").mkdir()
        self.touch("given/localizer.prt", LOCALIZER)
        # Past 16 MiB a file is no PRT file, though it starts as one; a VTC file of that
        # size is still told by what its start is.
        large = 17 * 1024 * 1024
        self.touch("given/large.prt", LOCALIZER + b"\r\n" * (large // 2))
        self.study.make_vtc("given/large.vtc", large)
        no_file = None  # the system's own words, which differ between systems
        not_prt = "line 1: not a PRT file: it does not start with FileVersion:"
        rows = [
            # the file given, and why make refuses it ("" when it takes it)
            ("study/S01/run1_SCCAI.vtc", not_prt),
            ("given/notes.txt", not_prt),
            ("given/empty.prt", "the file is empty"),
            ("given/folder.prt", "it is a folder"),
            ("given/none.prt", no_file),
            ("given/large.prt", "larger than 16 MiB, far too large for a PRT file"),
            ("given/large.vtc", not_prt),
            ("given/localizer.prt", ""),
        ]
        study = self.root / "study"
        list_file = study / "prtvtcfilelist.txt"
        for given, why in rows:
            with self.subTest(given):
                list_file.unlink(missing_ok=True)
                path = case.TARGET.path(self.root / given)

                code, out, err = tool("make", case.TARGET.path(study), "--prt", path)

                if why == "":
                    self.assertEqual((code, err), (0, ""), out)
                    self.assertEqual(self.listed_pairs("study/prtvtcfilelist.txt"), [
                        ("../given/localizer.prt", "S01/run1_SCCAI.vtc"),
                        ("../given/localizer.prt", "S01/run2_SCCAI.vtc")])
                    self.assertEqual(tool("check", case.TARGET.path(list_file))[:2],
                                     (0, "2 of 2 pairs ready, 0 with problems.\n"))
                    continue
                self.assertEqual((code, out), (2, ""))
                said = f"prtvtc-list: cannot read the PRT file {path}: "
                if why is no_file:
                    self.assertRegex(err, "^" + re.escape(said) + r"\S[^\n]*\n$")
                    if not case.TARGET.windows:
                        self.assertEqual(err, said + os.strerror(2) + "\n")
                else:
                    self.assertEqual(err, said + why + "\n")
                self.assertFalse(list_file.exists())

    def test_it_is_refused_before_the_study_is_searched(self):
        # A study that cannot be searched: were the file looked at after the search, the
        # search's error would be all that is said.
        study = self.root / "locked study"
        self.touch("locked study/S01/run1_SCCAI.vtc")
        notes = self.touch("notes.txt", b"to do\r\n")
        preexec_fn, env = self.as_nobody() if os.geteuid() == 0 else (None, None)
        os.chmod(study, 0)
        self.addCleanup(os.chmod, study, 0o755)

        code, out, err = tool("make", case.TARGET.path(study), "--prt", case.TARGET.path(notes),
                              preexec_fn=preexec_fn, env=env)

        self.assertEqual((code, out), (2, ""))
        self.assertEqual(err, f"prtvtc-list: cannot read the PRT file {case.TARGET.path(notes)}: "
                              "line 1: not a PRT file: it does not start with FileVersion:\n")


class Layouts(MakeCase):
    def test_whose_each_protocol_is(self):
        for description, files, pairs, left_out in LAYOUTS:
            with self.subTest(description):
                self.study.close()
                self.setUp()
                for path in files:
                    self.touch(path)

                code, out, err = self.make()

                if not pairs:
                    self.assertEqual(code, 2, out + err)
                    self.assertIn("no VTC file got a PRT file", err)
                    self.assertEqual(out.splitlines(),
                                     [f"left out: {self.native(line)}" for line in left_out])
                    continue
                self.assertEqual((code, err), (1 if left_out else 0, ""), out)
                self.assertEqual(out.splitlines()[:-1],
                                 [f"left out: {self.native(line)}" for line in left_out])
                self.assertEqual(self.listed_pairs(), pairs)

    def test_a_shared_protocol_is_no_run_s_whose_siblings_have_theirs_whatever_is_named(self):
        runs = [f"derivatives/vtc/sub-0{s}/sub-0{s}_task-faces_run-1_bold.vtc" for s in (1, 2, 3)]
        own = [f"derivatives/protocols/sub-0{s}/sub-0{s}_task-faces_run-1_events.prt"
               for s in (1, 2)]
        for path in runs + own + ["derivatives/protocols/task-faces_events.prt"]:
            self.touch(path)
        for folder, at in ((self.root, ""), (self.root / "derivatives", "derivatives/")):
            with self.subTest(folder=folder):
                code, out, err = tool("make", case.TARGET.path(folder))

                self.assertEqual((code, err), (1, ""), out)
                shared = self.native("derivatives/protocols/task-faces_events.prt"[len(at):])
                self.assertEqual(out.splitlines()[0],
                                 f"left out: {self.native(runs[2][len(at):])}: its sibling runs "
                                 f"have protocols of their own; it would get only {shared}")


class Walk(MakeCase):
    """Every folder is searched once, or said: links, loops, hidden and unreadable folders."""

    def pair(self, folder, run=1):
        self.touch(f"{folder}/run{run}.prt")
        self.touch(f"{folder}/run{run}_SCCAI.vtc")
        return (f"{folder}/run{run}.prt", f"{folder}/run{run}_SCCAI.vtc")

    def test_links_to_folders_are_followed_and_loops_searched_once(self):
        own = self.pair("S01")
        elsewhere = self.study.root.parent / (self.root.name + "-elsewhere")
        (elsewhere / "S02").mkdir(parents=True)
        self.addCleanup(shutil.rmtree, elsewhere)
        for name in ("run1.prt", "run1_SCCAI.vtc"):
            (elsewhere / "S02" / name).write_bytes(case.PRT if name.endswith(".prt") else b"x")
        (self.root / "S02").symlink_to(elsewhere / "S02", target_is_directory=True)
        (self.root / "S01" / "self").symlink_to(".", target_is_directory=True)
        (self.root / "S01" / "up").symlink_to("..", target_is_directory=True)
        (self.root / "S03").symlink_to("S01", target_is_directory=True)  # one folder, two paths

        code, out, err = self.make("--verbose")

        self.assertEqual((code, err), (0, ""), out)
        n = self.native
        self.assertEqual(out.splitlines()[:-1], [
            f"not searched again: {n('S01/self/')}: it is {n('S01/')}, reached through a link",
            f"not searched again: {n('S01/up/')}: it is the study's folder, reached through a link",
            f"not searched again: {n('S03/')}: it is {n('S01/')}, reached through a link",
            f"paired: {n(own[1])} with {n(own[0])}",
            f"paired: {n('S02/run1_SCCAI.vtc')} with {n('S02/run1.prt')}"])
        self.assertEqual(self.listed_pairs(), [own, ("S02/run1.prt", "S02/run1_SCCAI.vtc")])

    def test_hidden_folders_are_not_searched(self):
        own = self.pair("S01")
        self.pair(".git/S01")
        self.pair("S01/.backup")
        self.pair(".sync/S02")
        hidden = []
        if case.TARGET.windows:  # and one hidden by its attribute
            self.pair("Archive/S01")
            subprocess.run(case.TARGET.program_command(
                "cmd", "/c", "attrib", "+h", case.TARGET.path(self.root / "Archive")),
                check=True, capture_output=True, timeout=120)
            hidden = ["Archive/"]

        code, out, err = self.make()

        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(self.listed_pairs(), [own])
        self.assertEqual(out.splitlines()[0],
                         f"not searched: {3 + len(hidden)} hidden folders (--verbose names them)")
        code, out, _ = self.make("--verbose")
        self.assertEqual(sorted(line for line in out.splitlines() if "hidden" in line), [
            f"not searched: {self.native(folder)}: a hidden folder"
            for folder in sorted([".git/", ".sync/", "S01/.backup/"] + hidden)])

    def test_sourcedata_is_not_searched_unless_named(self):
        own = ("sub-01/func/sub-01_task-faces_events.prt", "sub-01/func/sub-01_task-faces_bold.vtc")
        for path in own:
            self.touch(path)
        # The raw files before conversion, with protocols written from their copies of the events.
        self.touch("sourcedata/sub-01/beh/sub-01_task-faces_events.prt")
        self.touch("derivatives/sourcedata/sub-01/sub-01_task-faces_events.prt")
        other = ("mysourcedata/sub-02_task-faces_events.prt",  # another folder
                 "mysourcedata/sub-02_task-faces_bold.vtc")
        for path in other:
            self.touch(path)

        code, out, err = self.make()

        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(self.listed_pairs(), [other, own])
        self.assertEqual(out.splitlines()[0],
                         "not searched: 2 sourcedata folders: raw files before their conversion; "
                         "name the folder to search it (--verbose names them)")
        code, out, _ = self.make("--verbose")
        self.assertEqual(sorted(line for line in out.splitlines() if f"sourcedata{self.sep}:" in line), [
            f"not searched: {self.native(folder)}: raw files before their conversion; name the "
            "folder to search it" for folder in ("derivatives/sourcedata/", "sourcedata/")])
        # Named, it is searched.
        self.touch("sourcedata/sub-01/beh/sub-01_task-faces_bold.vtc")
        code, out, err = tool("make", case.TARGET.path(self.root / "sourcedata"))
        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(self.listed_pairs("sourcedata/prtvtcfilelist.txt"),
                         [("sub-01/beh/sub-01_task-faces_events.prt",
                           "sub-01/beh/sub-01_task-faces_bold.vtc")])

    def test_what_check_would_report_of_a_vtc_file_is_left_out(self):
        """An empty run, one the host cannot save, one whose content was never fetched:
        make leaves each out in check's words, so that check finds its list ready."""
        ready = self.pair("S01", 1)
        self.touch("S01/run2.prt")
        self.touch("S01/run2_SCCAI.vtc", b"")
        self.pair("S01", 3)
        expected = [("S01/run2_SCCAI.vtc", "the VTC file is empty"),
                    ("S01/run3_SCCAI.vtc", "the VTC file is read-only: the host cannot save it")]
        if not case.TARGET.windows:  # Wine neither asks a folder's bits nor lists such a link
            self.pair("S02", 1)
            expected.append(("S02/run1_SCCAI.vtc",
                             "the VTC file's folder cannot be written: the host cannot save it"))
            self.touch("S03/run4.prt")
            expected.append(("S03/run4_SCCAI.vtc", "a link to a file that is not there; its "
                             "content may not have been fetched"))
        # As a user other than root, whom the system refuses what it refuses users.
        preexec_fn, env = (self.as_nobody() if os.geteuid() == 0 and not case.TARGET.windows
                           else (None, None))
        if not case.TARGET.windows:
            (self.root / "S03" / "run4_SCCAI.vtc").symlink_to(
                "../.git/annex/objects/XX/content-not-fetched")
        self.read_only(self.root / "S01" / "run3_SCCAI.vtc")
        if not case.TARGET.windows:
            os.chmod(self.root / "S02", 0o555)
            self.addCleanup(os.chmod, self.root / "S02", 0o777)

        code, out, err = self.make(preexec_fn=preexec_fn, env=env)

        self.assertEqual((code, err), (1, ""), out)
        self.assertEqual(out.splitlines()[:-1],
                         [f"left out: {self.native(vtc)}: {why}" for vtc, why in expected])
        self.assertEqual(self.listed_pairs(), [ready])
        code, out, _ = tool("check", case.TARGET.path(self.root / "prtvtcfilelist.txt"),
                            preexec_fn=preexec_fn, env=env)
        self.assertEqual((code, out.splitlines()[-1]), (0, "1 of 1 pair ready, 0 with problems."))

    def test_a_folder_that_cannot_be_read_is_said_and_counted(self):
        own = self.pair("S01")
        self.pair("S02/vtc")
        locked = self.root / "S02" / "vtc"
        preexec_fn, env = self.as_nobody() if os.geteuid() == 0 else (None, None)
        os.chmod(locked, 0)
        self.addCleanup(os.chmod, locked, 0o755)

        code, out, err = self.make(preexec_fn=preexec_fn, env=env)

        self.assertEqual(code, 1, out + err)
        # Windows says its reason in the system's language ("Zugriff verweigert").
        reason = ".+" if case.TARGET.windows else "Permission denied"
        self.assertRegex(err, rf"^prtvtc-list: cannot read {re.escape(self.native('S02/vtc/'))}: "
                              rf"{reason}\n$")
        self.assertEqual(out.splitlines()[-1],
                         f"Wrote {case.TARGET.path(self.root / 'prtvtcfilelist.txt')} with 1 pair; "
                         "0 VTC files left out; 1 folder could not be read.")
        self.assertEqual(self.listed_pairs(), [own])

        # The study's own folder: nothing to list, and it is named as given.
        (self.root / "prtvtcfilelist.txt").unlink()
        study = self.root / "S02"
        os.chmod(study, 0)
        self.addCleanup(os.chmod, study, 0o755)
        code, out, err = tool("make", case.TARGET.path(study), "--output",
                              case.TARGET.path(self.root / "list.txt"), preexec_fn=preexec_fn,
                              env=env)
        self.assertEqual((code, out), (2, ""))
        self.assertRegex(err, rf"^prtvtc-list: cannot search {re.escape(case.TARGET.path(study))}: "
                              rf"{reason}\n$")
        self.assertEqual(sorted(p.name for p in self.root.iterdir()),
                         ["S01", "S02", "anatomy.vmr"])


class WhatItSays(MakeCase):
    def test_many_runs_left_out_for_one_reason_are_one_line(self):
        self.touch("protocols/task-faces.prt")
        self.touch("sub-01/func/sub-01_task-faces_bold.vtc")
        rest = [f"sub-{s:02d}/func/sub-{s:02d}_task-rest_bold.vtc" for s in range(1, 5)]
        for vtc in rest:
            self.touch(vtc)
        other = [f"sub-01/func/sub-01_task-other_run-{r}_bold.vtc" for r in range(1, 4)]
        for vtc in other:
            self.touch(vtc)

        code, out, err = self.make()

        self.assertEqual((code, err), (1, ""))
        n = self.native
        self.assertEqual(out.splitlines()[:-1], [
            f"left out: {n(vtc)}: no PRT file matches its name" for vtc in other] + [
            f"left out: 4 VTC files of task rest: no PRT file matches their names, e.g. "
            f"{n(rest[0])}, {n(rest[1])} (--verbose names each)"])
        self.assertIn("; 7 VTC files left out.", out)
        code, out, _ = self.make("--verbose")
        self.assertEqual([line for line in out.splitlines() if "task-rest" in line],
                         [f"left out: {n(vtc)}: no PRT file matches its name" for vtc in rest])

    def test_explain_names_where_each_word_was_found(self):
        """Each pair with the words of its PRT file's path and where the run's path holds
        them: of its name first in the VTC's name, a folder's among its folders."""
        self.touch("VTC/P03_scan1/faces_run1_SCCAI.vtc")
        self.touch("VTC/P04_scan1/faces_run1_SCCAI.vtc")
        self.touch("PRT/P03/faces_run1.prt")
        self.touch("PRT/P04/faces_run1.prt")
        self.touch("ds/sub-01/ses-baseline/func/sub-01_ses-baseline_task-faces_run-01_bold.vtc")
        self.touch("ds/derivatives/prt/sub-01/baseline/sub-01_task-faces_run-1_events.prt")

        code, out, err = self.make("--explain")

        self.assertEqual((code, err), (0, ""))
        n = self.native
        self.maxDiff = None
        self.assertEqual(out.splitlines()[:-1], [
            f"paired: {n('ds/sub-01/ses-baseline/func/sub-01_ses-baseline_task-faces_run-01_bold.vtc')}"
            f" with {n('ds/derivatives/prt/sub-01/baseline/sub-01_task-faces_run-1_events.prt')}: "
            "sub-01, task-faces and run-1 (run-01) in its name; sub-01 in folder sub-01/; "
            "baseline in folder ses-baseline/",
            f"paired: {n('VTC/P03_scan1/faces_run1_SCCAI.vtc')} with {n('PRT/P03/faces_run1.prt')}: "
            "faces and run1 in its name; P03 in folder P03_scan1/",
            f"paired: {n('VTC/P04_scan1/faces_run1_SCCAI.vtc')} with {n('PRT/P04/faces_run1.prt')}: "
            "faces and run1 in its name; P04 in folder P04_scan1/"])

    def test_the_line_for_many_stands_where_the_first_of_them_would(self):
        self.touch("protocols/task-faces.prt")
        # In the order of the study: two runs of rest, one of another task, two more of rest.
        rest = [f"sub-0{s}/func/sub-0{s}_task-rest_bold.vtc" for s in (1, 2, 4, 5)]
        other = "sub-03/func/sub-03_task-other_bold.vtc"
        for vtc in rest + [other, "sub-01/func/sub-01_task-faces_bold.vtc"]:
            self.touch(vtc)

        code, out, err = self.make()

        self.assertEqual((code, err), (1, ""))
        n = self.native
        self.assertEqual(out.splitlines()[:-1], [
            f"left out: 4 VTC files of task rest: no PRT file matches their names, e.g. "
            f"{n(rest[0])}, {n(rest[1])} (--verbose names each)",
            f"left out: {n(other)}: no PRT file matches its name"])

    def test_a_left_out_line_names_the_prt_file_and_whose_it_is_only_when_it_is_someones(self):
        motor = [f"sub-0{s}/func/sub-0{s}_task-MotorImagery_bold.vtc" for s in (1, 2, 3, 4)]
        rows = [
            # the study's files, and what is said of each VTC file left out
            ("another subject's", ["S01/prt/run1.prt", "S01/vtc/run1_SCCAI.vtc",
                                   "S02/vtc/run1_SCCAI.vtc"],
             ["S02/vtc/run1_SCCAI.vtc: S01/prt/run1.prt matches but belongs to S01/" + WAY_ON]),
            ("a group's subject", ["PRT/patients/S01/run1.prt", "VTC/patients/S01/run1_SCCAI.vtc",
                                   "VTC/controls/S01/run1_SCCAI.vtc"],
             ["VTC/controls/S01/run1_SCCAI.vtc: PRT/patients/S01/run1.prt matches but belongs "
              "to patients/S01/" + WAY_ON]),
            ("a subject named without a number", [
                "PRT/Mueller/faces_run1.prt", "VTC/Mueller/faces_run1_SCCAI.vtc",
                "VTC/Schmidt/faces_run1_SCCAI.vtc"],
             ["VTC/Schmidt/faces_run1_SCCAI.vtc: PRT/Mueller/faces_run1.prt matches but belongs "
              "to Mueller/" + WAY_ON]),
            # Nothing of another's: no owner is named.
            ("no PRT file of its name", ["S01/run1.prt", "S01/run1_SCCAI.vtc",
                                         "S01/run2_SCCAI.vtc"],
             ["S01/run2_SCCAI.vtc: no PRT file matches its name"]),
            ("two as near as each other", ["S07/a/run5.prt", "S07/b/run5.prt", "S07/c/run5.vtc",
                                           "S07/c/run6.prt", "S07/c/run6.vtc"],
             ["S07/c/run5.vtc: both S07/a/run5.prt and S07/b/run5.prt match it equally well: "
              "move or rename the one that is not its protocol, or write the pair by hand"]),
            # The task as the run's name writes it.
            ("a lab's task", ["motor.prt", "Motor_run1_SCCAI.vtc", "Motor_Imagery_run1_SCCAI.vtc"],
             ["Motor_Imagery_run1_SCCAI.vtc: motor.prt matches the start of its name, but its "
              "task is Motor_Imagery: a PRT file named for a task serves that task's runs only"]),
            ("a BIDS task in the line for many",
             ["protocols/task-faces.prt", "sub-01/func/sub-01_task-faces_bold.vtc"] + motor,
             [f"4 VTC files of task MotorImagery: no PRT file matches their names, e.g. "
              f"{self.native(motor[0])}, {self.native(motor[1])} (--verbose names each)"]),
        ]
        for description, files, left_out in rows:
            with self.subTest(description):
                self.study.close()
                self.setUp()
                for path in files:
                    self.touch(path)

                code, out, err = self.make()

                self.assertEqual((code, err), (1, ""), out)
                self.assertEqual(out.splitlines()[:-1],
                                 [f"left out: {self.native(line)}" for line in left_out])

    def test_of_several_prt_files_of_others_the_nearest_is_named(self):
        # S02's second session lacks its protocol: its first session's, a folder away, is
        # the one to name, not another subject's at the study's top.
        for path in ["S01/run1_SCCAI.vtc", "S02/ses-1/run1_SCCAI.vtc", "S02/ses-2/run1_SCCAI.vtc",
                     "S02/prt/ses-1/run1.prt", "prt/S01/run1.prt"]:
            self.touch(path)

        code, out, _ = self.make()

        self.assertEqual(code, 1, out)
        self.assertEqual(out.splitlines()[0],
                         f"left out: {self.native('S02/ses-2/run1_SCCAI.vtc')}: "
                         f"{self.native('S02/prt/ses-1/run1.prt')} matches but belongs to "
                         f"{self.native('S02/ses-1/')}" + WAY_ON)

    def test_lines_for_many_are_one_for_each_owner_of_their_prt_files(self):
        for run in (1, 2, 3, 4):
            for subject, task in (("S08", "faces"), ("S09", "motor")):
                self.touch(f"{subject}/{task}_run{run}.prt")
                self.touch(f"{subject}/{task}_run{run}_SCCAI.vtc")
                self.touch(f"S10/{task}_run{run}_SCCAI.vtc")

        code, out, err = self.make()

        self.assertEqual((code, err), (1, ""), out)
        n = self.native
        self.assertEqual(out.splitlines()[:-1], [
            f"left out: 4 VTC files: their PRT files match but belong to {n(owner)}, e.g. "
            f"{n(f'S10/{task}_run1_SCCAI.vtc')}, {n(f'S10/{task}_run2_SCCAI.vtc')} "
            "(--verbose names each)" for owner, task in (("S08/", "faces"), ("S09/", "motor"))])

    def test_patterns_that_choose_nothing_are_said(self):
        for run in (1, 2):
            self.touch(f"S01/run{run}.prt")
            self.touch(f"S01/run{run}_SCCAI.vtc")
        cases = [
            (("--exclude", "run2"), ['--exclude "run2" matches no VTC file that is taken, so it '
                                     'leaves out nothing; a pattern without * matches a whole '
                                     'name'], 2),
            (("--include", "*run1*", "--include", "S02/**"),
             ['--include "S02/**" matches no VTC file'], 1),
            (("--include", "*run1*", "--exclude", "*run2*"),
             ['--exclude "*run2*" matches no VTC file that is taken, so it leaves out nothing'], 1),
            (("--exclude", "*run2*"), [], 1),
        ]
        for arguments, said, pairs in cases:
            with self.subTest(arguments=arguments):
                (self.root / "prtvtcfilelist.txt").unlink(missing_ok=True)
                code, out, err = self.make(*arguments)
                self.assertEqual((code, err), (1 if said else 0, ""))
                self.assertEqual(out.splitlines()[:-1], said)
                self.assertEqual(len(self.listed_pairs()), pairs)
        if case.TARGET.windows:
            code, _, _ = self.make("--include", "S01\\run1*")
            self.assertEqual((code, [vtc for _, vtc in self.listed_pairs()]),
                             (0, ["S01/run1_SCCAI.vtc"]))

    def test_help_names_its_values_and_the_guides_section(self):
        code, out, _ = tool("make", "--help")
        self.assertEqual(code, 0)
        for value in ("--prt FILE", "--output LIST", "--include GLOB", "--exclude GLOB"):
            self.assertIn(value, out)
        self.assertNotIn("TEXT", out)
        self.assertIn('"Which PRT file a VTC file gets"', out)


class SafeWrites(MakeCase):
    def setUp(self):
        super().setUp()
        self.touch("S01/run1.prt")
        self.study.make_vtc("S01/run1.vtc", 500)
        self.touch("S02/orphan.vtc")  # left out, so that a scan would say so

    def test_files_that_are_no_list_are_never_replaced(self):
        vtc = self.root / "S01/run1.vtc"
        notes = self.touch("notes.txt", b"Remember: run 3 was repeated.\r\n")
        (self.root / "folder.txt").mkdir()
        cases = [
            (vtc, "a PRT-VTC list is a .txt file"),
            (self.root / "list.csv", "a PRT-VTC list is a .txt file"),
            (notes, "is not a PRT-VTC list: it does not start with the number of pairs; "
                    "it is left as it is"),
            (self.root / "folder.txt", "is a folder; give the list a file name"),
            (self.root / "no folder" / "list.txt", "cannot write"),
        ]
        for output, why in cases:
            with self.subTest(why):
                before = output.read_bytes() if output.is_file() else None
                code, out, err = self.make("--output", case.TARGET.path(output))
                self.assertEqual((code, out), (2, ""))  # before any scan: no "left out"
                self.assertIn(why, err)
                if before is not None:
                    self.assertEqual(output.read_bytes(), before)
        self.assertTrue((self.root / "folder.txt").is_dir())
        self.assertIn("No such file or directory", err)
        if case.TARGET.windows:  # code page 1252 has no Japanese
            (self.root / "研究").mkdir()
            code, out, err = self.make("--output", case.TARGET.path(self.root / "研究" / "l.txt"))
            self.assertEqual((code, out), (2, ""))
            self.assertIn("the host cannot open a list there: its path has characters outside "
                          "the system code page", err)
            (self.root / "研究").rmdir()
        self.assertEqual(sorted(p.name for p in self.root.iterdir()),
                         ["S01", "S02", "anatomy.vmr", "folder.txt", "notes.txt"])

    def test_an_edited_list_is_kept_as_bak_and_an_unchanged_one_left_alone(self):
        listed = self.root / "prtvtcfilelist.txt"
        backup = self.root / "prtvtcfilelist.txt.bak"
        edited = b"1\r\nS01/run1.prt S01/run1.vtc\r\n% checked by hand\r\n"
        listed.write_bytes(edited)

        code, out, _ = self.make()

        self.assertEqual(code, 1)
        self.assertEqual(backup.read_bytes(), edited)
        self.assertIn(f"The previous list is kept as {case.TARGET.path(backup)}.", out)
        written = listed.read_bytes()
        stamp = os.stat(listed).st_mtime_ns

        code, out, _ = self.make()

        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines()[-1], f"{case.TARGET.path(listed)} already holds this "
                                               "pair; it is left as it is; 1 VTC file left out.")
        self.assertEqual((listed.read_bytes(), os.stat(listed).st_mtime_ns), (written, stamp))
        self.assertEqual(backup.read_bytes(), edited)
        self.assertEqual(len(list(self.root.iterdir())), 5)  # no temporary file left

    def test_a_bak_that_is_no_list_is_not_replaced(self):
        (self.root / "prtvtcfilelist.txt").write_bytes(b"1\r\na.prt a.vtc\r\n")
        (self.root / "prtvtcfilelist.txt.bak").write_bytes(b"my own notes")
        code, _, err = self.make()
        self.assertEqual(code, 2)
        self.assertIn("where the previous list would be kept", err)
        self.assertEqual((self.root / "prtvtcfilelist.txt.bak").read_bytes(), b"my own notes")

    def test_a_failure_part_way_leaves_the_old_list(self):
        if case.TARGET.windows:
            self.skipTest("a file size limit does not reach Windows programs under Wine")
        for run in range(200):
            self.touch(f"S03/run{run}.prt")
            self.touch(f"S03/run{run}.vtc")
        listed = self.root / "prtvtcfilelist.txt"
        old = b"1\r\nS01/run1.prt S01/run1.vtc\r\n"
        listed.write_bytes(old)

        def small_files():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024))

        code, out, err = self.make(preexec_fn=small_files)

        self.assertEqual(code, 2, out)
        self.assertIn("cannot write", err)
        self.assertIn("File too large", err)
        self.assertEqual(listed.read_bytes(), old)
        self.assertFalse((self.root / "prtvtcfilelist.txt.bak").exists())
        self.assertEqual(sorted(p.name for p in self.root.iterdir()),
                         ["S01", "S02", "S03", "anatomy.vmr", "prtvtcfilelist.txt"])


class RoundTrip(MakeCase):
    def test_a_study_through_check_and_the_plugin(self):
        vtcs = {
            "sub-01/vtc/run1_SCCAI_3DMCTS.vtc": "run1.prt",
            "sub-01/vtc/run10_SCCAI.vtc": "run10.prt",
            "sub-02 Köln/lauf 1_3DMC.vtc": "Lauf 1.prt",
        }
        for vtc in vtcs:
            self.study.make_vtc(vtc, 500)
        self.touch("sub-01/prt/run1.prt")
        self.touch("sub-01/prt/run10.prt")
        self.touch("sub-02 Köln/Lauf 1.prt")

        code, out, err = self.make()

        self.assertEqual((code, err), (0, ""))
        listed = self.root / "prtvtcfilelist.txt"
        data = listed.read_bytes()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf3\r\n"))
        self.assertIn(f'"{self.rel("sub-02 Köln", "Lauf 1.prt")}" '
                      f'"{self.rel("sub-02 Köln", "lauf 1_3DMC.vtc")}"\r\n'.encode(), data)
        code, out, _ = tool("check", case.TARGET.path(listed))
        self.assertEqual((code, out), (0, "3 of 3 pairs ready, 0 with problems.\n"))
        code, out, err = case.TARGET.run_plugin(self.study, open_file=case.TARGET.path(listed))
        self.assertEqual((code, err), (0, ""))
        self.assertIn("Linked 3 of 3 pairs.\nProtocol files linked to VTCs.\n", out)
        for vtc, name in vtcs.items():
            self.assertEqual(protocol_of((self.root / vtc).read_bytes(), case.TARGET.encoding),
                             name)


# Folder names of another script than the code page's, which the host cannot open.
FOREIGN = {1252: "研究", 1251: "研究", 932: "Müller"}


class CodePages(MakeCase):
    def test_names_outside_the_code_page_are_left_out_and_shown_as_they_are(self):
        foreign = FOREIGN.get(case.TARGET.code_page)
        own = {65001: "Köln 研究", 1252: "Köln", 1251: "Москва", 932: "研究"}[case.TARGET.code_page]
        for folder in filter(None, [own, foreign]):
            self.touch(f"{folder}/prt/run1.prt")
            self.touch(f"{folder}/vtc/run1.vtc")  # the host could not make it in a foreign folder

        code, out, err = self.make()

        listed = case.TARGET.path(self.root / "prtvtcfilelist.txt")
        if foreign is None:
            self.assertEqual((code, err, out),
                             (0, "", f"Wrote {listed} with 1 pair; 0 VTC files left out.\n"))
        else:
            self.assertEqual((code, err), (1, ""))
            self.assertEqual(out.splitlines(), [
                f"left out: {self.rel(foreign, 'vtc', 'run1.vtc')}: a path has characters "
                "outside the system code page: rename its folder or file in characters the "
                "code page holds",
                f"Wrote {listed} with 1 pair; 1 VTC file left out."])
        self.assertEqual(self.listed_pairs(), [(f"{own}/prt/run1.prt", f"{own}/vtc/run1.vtc")])
        code, out, _ = tool("check", listed)
        self.assertEqual((code, out), (0, "1 of 1 pair ready, 0 with problems.\n"))

    def test_a_folder_named_outside_the_code_page_is_found_from_the_command_line(self):
        if not case.TARGET.windows:
            self.skipTest("every name is in the code page here")
        foreign = FOREIGN[case.TARGET.code_page]
        self.touch(f"{foreign}/run1.prt")
        self.touch(f"{foreign}/run1.vtc")
        code, out, err = tool("make", case.TARGET.path(self.root / foreign), "--output",
                              case.TARGET.path(self.root / "list.txt"))
        self.assertEqual(code, 2)
        self.assertEqual(out, "left out: run1.vtc: a path has characters outside the system "
                              "code page: rename its folder or file in characters the code page "
                              "holds\n")
        self.assertIn("no VTC file got a PRT file", err)


class ListsPerSubject(MakeCase):
    """Every run of a list is linked to the one VMR document open in the host: runs in
    each subject's own space want a list per subject (or session), in its folder."""

    def test_a_list_for_each_subject_or_session_in_its_folder(self):
        for vtc, (sub, ses, task, run) in bids_vtcs():
            self.study.make_vtc(vtc, 500)
        self.touch("protocols/task-faces.prt")
        self.touch("protocols/task-houses.prt")
        self.touch("sub-03_task-faces_bold.vtc")  # a subject named in the file's name alone
        for kind, folders in [("subject", [f"{sub}/" for sub in SUBJECTS]),
                              ("session", [f"{sub}/{ses}/" for sub in SUBJECTS
                                           for ses in SESSIONS])]:
            with self.subTest(kind=kind):
                code, out, err = self.make("--split-by", kind)
                self.assertEqual((code, err), (1, ""))
                lists = [self.root / folder / "prtvtcfilelist.txt" for folder in folders]
                runs = len(list(bids_vtcs())) // len(folders)
                self.assertEqual(out.splitlines(), [
                    f"left out: sub-03_task-faces_bold.vtc: its path names no {kind}'s folder, "
                    "where its list would go",
                    *(f"Wrote {case.TARGET.path(listed)} with {runs} pairs." for listed in lists),
                    f"{len(folders)} lists, one for each {kind}, with {runs * len(folders)} "
                    "pairs; 1 VTC file left out."])
                for folder, listed in zip(folders, lists):
                    pairs = self.listed_pairs(listed.relative_to(self.root))
                    self.assertEqual(len(pairs), runs)
                    # Paths from the list's own folder; every run is that subject's or session's.
                    up = "../" * folder.count("/")
                    self.assertTrue(all(prt.startswith(up + "protocols/task-") and
                                        (self.root / folder / vtc).exists()
                                        for prt, vtc in pairs), pairs)
                    code, out, _ = tool("check", case.TARGET.path(listed))
                    self.assertEqual((code, out), (0, f"{runs} of {runs} pairs ready, 0 with "
                                                      "problems.\n"))

    def test_subjects_folders_named_after_people_are_the_subjects(self):
        """No folder carries a subject's label: the level at which the runs part, below
        the folders all share and below the groups, is the subjects', and make says so."""
        subjects = ("patients/Müller", "patients/Schmidt", "controls/Weber")
        for subject in subjects:
            for run in ("run1", "run2"):
                self.touch(f"{subject}/prt/faces_{run}.prt")
                self.touch(f"{subject}/vtc/faces_{run}_SCCAI.vtc")
        # Typed as a user types it (on Windows in a Command Prompt).
        code, out, err = self.typed("make", case.TARGET.path(self.root), "--split-by", "subject")
        self.assertEqual((code, err), (0, ""), out)
        order = sorted(subjects)  # the VTC files' order: controls/ first
        self.assertEqual(out.splitlines(), [
            "Where no folder is named as a subject's (sub-01, S01), the 3 folders at the level of "
            f"{self.native('controls/Weber/')} are taken as the subjects' (Weber, Müller and "
            "Schmidt).",
            *(f"Wrote {case.TARGET.path(self.root / subject / 'prtvtcfilelist.txt')} with 2 pairs."
              for subject in order),
            "3 lists, one for each subject, with 6 pairs; 0 VTC files left out."])
        for subject in subjects:
            self.assertEqual(self.listed_pairs(f"{subject}/prtvtcfilelist.txt"),
                             [(f"prt/faces_{run}.prt", f"vtc/faces_{run}_SCCAI.vtc")
                              for run in ("run1", "run2")])
        # One subject alone says nothing of which folder is a subject's: no list, not a wrong one.
        shutil.rmtree(self.root / "patients")
        (self.root / "controls/Weber/prtvtcfilelist.txt").unlink()
        code, out, err = self.make("--split-by", "subject")
        self.assertEqual(code, 2, out)
        self.assertIn("name the subjects' folders as subjects are named", err)
        self.assertFalse(list(self.root.rglob("prtvtcfilelist.txt")))

    def test_each_list_holds_one_subject_s_or_one_session_s_runs(self):
        """sess1/ is a session's folder; a run1/ folder below a subject is no session, and a
        Run1/ folder above the subjects no subject; a BIDS name that says another subject
        than its folder goes into neither's list."""
        runs = ["S01/sess1/faces_run1", "S01/sess2/faces_run1", "S02/sess1/faces_run1",
                "S02/run1/faces_run2", "Run1/S03/faces_run1", "Run1/S03/faces_run2",
                "S04/sub-04_task-faces_run-1", "S04/sub-05_task-faces_run-1"]
        for run in runs:
            bids = "_task-" in run
            self.touch(run + ("_events.prt" if bids else ".prt"))
            self.touch(run + ("_bold.vtc" if bids else "_SCCAI.vtc"))
        said_other = ("left out: " + self.native("S04/sub-05_task-faces_run-1_bold.vtc") +
                      ": its name says sub-05, its folder S04 another {}'s, so it goes into "
                      "neither's list")
        for kind, lists, left_out in [
                ("subject", {"S01/": ["S01/sess1/faces_run1", "S01/sess2/faces_run1"],
                             "S02/": ["S02/run1/faces_run2", "S02/sess1/faces_run1"],
                             "Run1/S03/": ["Run1/S03/faces_run1", "Run1/S03/faces_run2"],
                             "S04/": ["S04/sub-04_task-faces_run-1"]},
                 [said_other.format("subject")]),
                ("session", {"S01/sess1/": ["S01/sess1/faces_run1"],
                             "S01/sess2/": ["S01/sess2/faces_run1"],
                             "S02/sess1/": ["S02/sess1/faces_run1"]},
                 ["left out: 5 VTC files: their paths name no session's folder, where their "
                  "list would go"])]:
            with self.subTest(kind=kind):
                for listed in self.root.rglob("prtvtcfilelist.txt"):
                    listed.unlink()
                code, out, err = self.make("--split-by", kind)
                self.assertEqual((code, err), (1, ""), out)
                lines = out.splitlines()
                self.assertTrue(lines[0].startswith(left_out[0]), out)
                pairs = sum(map(len, lists.values()))
                self.assertEqual(lines[-1], f"{len(lists)} lists, one for each {kind}, with "
                                            f"{pairs} pairs; {len(runs) - pairs} VTC "
                                            f"{'file' if len(runs) - pairs == 1 else 'files'} "
                                            "left out.")
                self.assertEqual(sorted(p.relative_to(self.root).parent.as_posix() + "/"
                                        for p in self.root.rglob("prtvtcfilelist.txt")),
                                 sorted(lists))
                for folder, held in lists.items():
                    vtcs = [vtc for _, vtc in self.listed_pairs(folder + "prtvtcfilelist.txt")]
                    self.assertEqual(vtcs, [run[len(folder):] + ("_bold.vtc" if "_task-" in run
                                                                 else "_SCCAI.vtc")
                                            for run in held])

    def test_a_relative_output_goes_into_the_study(self):
        """Its paths are relative to its folder: a list of some runs beside the study's."""
        self.touch("S01/run1.prt")
        self.touch("S01/run1.vtc")
        self.touch("S02/run1.prt")
        self.touch("S02/run1.vtc")
        elsewhere = self.root / "elsewhere"
        elsewhere.mkdir()
        code, out, _ = self.make("--include", "S02/**", "-o", "rerun.txt", cwd=elsewhere)
        self.assertEqual((code, out), (0, f"Wrote {case.TARGET.path(self.root / 'rerun.txt')} "
                                          "with 1 pair; 0 VTC files left out.\n"))
        self.assertEqual(self.listed_pairs("rerun.txt"), [("S02/run1.prt", "S02/run1.vtc")])
        self.assertFalse((elsewhere / "rerun.txt").exists())
        # A relative path with folders is taken from the study's folder too, by the
        # one rule; an absolute one is where it says.
        (self.root / "lists").mkdir()
        (elsewhere / "lists").mkdir()
        for given, written in [("lists/all.txt", "lists/all.txt"),
                               ("./lists/./all.txt", "lists/all.txt"),
                               ("S01/../lists/all.txt", "lists/all.txt"),
                               ("elsewhere/../lists/all.txt", "lists/all.txt"),
                               (case.TARGET.path(self.root / "lists" / "abs.txt"),
                                "lists/abs.txt")]:
            with self.subTest(given=given):
                # Typed in elsewhere/, the folder a Command Prompt is in.
                code, out, _ = self.typed("make", case.TARGET.path(self.root), "-o",
                                          self.native(given) if given[0] != "/" else given,
                                          cwd=elsewhere)
                self.assertEqual((code, out), (0, f"Wrote {case.TARGET.path(self.root / written)}"
                                                  " with 2 pairs; 0 VTC files left out.\n"))
                self.assertEqual(self.listed_pairs(written),
                                 [("../S01/run1.prt", "../S01/run1.vtc"),
                                  ("../S02/run1.prt", "../S02/run1.vtc")])
                (self.root / written).unlink()
        self.assertEqual(list((elsewhere / "lists").iterdir()), [])
        # The help says the rule.
        _, out, _ = tool("help", "make")
        self.assertIn("a relative path, a name alone or with folders, is taken from FOLDER",
                      " ".join(out.split()))

    def test_a_split_list_gets_the_verdicts_of_the_whole_study_s_list(self):
        """check reads each list alone: what the whole list's other runs tell
        it must not change a run's verdict."""
        for subject in ["Müller", "Schmidt", "Özdemir"]:
            for session in ["pre", "post"]:
                for task in ["motor", "motor_imagery", "faces"]:
                    for run in (1, 2):
                        self.touch(f"VTC/{subject}/ses-{session}/{task}_run{run}_SCCAI.vtc")
                        self.touch(f"PRT/{subject}/{session}/{task}_run{run}.prt")
        # A subject without protocols, and a run of none: left out of every
        # list alike.
        self.touch("VTC/Weber/ses-pre/faces_run1_SCCAI.vtc")
        self.touch("VTC/Schmidt/ses-pre/rest_run1_SCCAI.vtc")

        code, out, err = self.make()
        self.assertEqual((code, err), (1, ""), out)
        whole = self.listed_pairs()
        for kind in ["subject", "session"]:
            with self.subTest(kind=kind):
                for listed in self.root.rglob("prtvtcfilelist.txt"):
                    if listed.parent != self.root:
                        listed.unlink()
                code, out, err = self.make("--split-by", kind)
                self.assertEqual((code, err), (1, ""), out)
                split = sorted(p for p in self.root.rglob("prtvtcfilelist.txt")
                               if p.parent != self.root)
                self.assertEqual(len(split), 3 if kind == "subject" else 6, out)
                self.assertTrue(out.splitlines()[-1].endswith("; 2 VTC files left out."), out)
                cut = []
                for listed in split:
                    folder = listed.parent.relative_to(self.root).as_posix() + "/"
                    pairs = self.listed_pairs(listed.relative_to(self.root))
                    cut += [(os.path.normpath(folder + prt), os.path.normpath(folder + vtc))
                            for prt, vtc in pairs]
                    code, out, err = tool("check", case.TARGET.path(listed))
                    self.assertEqual((code, out.splitlines()[-1:], err),
                                     (0, [f"{len(pairs)} of {len(pairs)} "
                                          f"{'pair' if len(pairs) == 1 else 'pairs'} ready, "
                                          "0 with problems."], ""), listed)
                # The same runs with the same protocols as in the whole list.
                self.assertEqual(sorted(cut), sorted((os.path.normpath(prt), os.path.normpath(vtc))
                                                     for prt, vtc in whole))
        code, out, err = tool("check", case.TARGET.path(self.root / "prtvtcfilelist.txt"))
        self.assertEqual((code, out.splitlines()[-1], err),
                         (0, f"{len(whole)} of {len(whole)} pairs ready, 0 with problems.", ""))

    def test_a_lab_study_and_what_cannot_be_split(self):
        for subject in ("S01", "S02"):
            for session in ("ses1", "ses2"):
                self.touch(f"{subject}/{session}/prt/run1.prt")
                self.touch(f"{subject}/{session}/vtc/run1_SCCAI.vtc")
        code, out, _ = self.make("--split-by", "subject")
        self.assertEqual(code, 0, out)
        self.assertEqual(self.listed_pairs("S02/prtvtcfilelist.txt"),
                         [(f"{ses}/prt/run1.prt", f"{ses}/vtc/run1_SCCAI.vtc")
                          for ses in ("ses1", "ses2")])
        # One list is not many: --output names one list.
        code, out, err = self.make("--split-by", "subject", "--output",
                                   case.TARGET.path(self.root / "all.txt"))
        self.assertEqual((code, out), (2, ""))
        self.assertIn("--output excludes --split-by", err)
        code, out, err = self.make("--split-by", "run")
        self.assertEqual((code, out), (2, ""))
        self.assertIn("run not in {subject,session}", err)


    def test_runs_paired_but_in_no_list_s_folder_are_told_what_to_do(self):
        """No list can be placed: the last line says that the runs that got a PRT file
        have no folder to hold their list, and what to do instead."""
        one = ("no list was written: the VTC file that got a PRT file names no {}'s folder in its path, where its "
               "list would go. Make one list, without --split-by")
        two = ("no list was written: the 2 VTC files that got a PRT file name no {}'s folder in their paths, where "
               "their list would go. Make one list, without --split-by")
        subjects = "; a list for each subject, with --split-by subject; or"
        sessions = "or name the sessions' folders as sessions are named (ses-1, ses1, session1)"
        rows = [
            # A subject's sessions in folders named pre and post, which no session's name is.
            (["S01/pre/prt/faces_run1.prt", "S01/pre/prt/faces_run2.prt",
              "S01/pre/vtc/faces_run1_SCCAI.vtc", "S01/pre/vtc/faces_run2_SCCAI.vtc",
              "S01/post/vtc/faces_run1_SCCAI.vtc"], "session",
             two.format("session") + subjects + " name the sessions' folders as sessions are "
             "named (ses-1, ses1, session1)"),
            # Nor a subject's folder: --split-by subject would not help.
            (["pre/prt/faces_run1.prt", "pre/vtc/faces_run1_SCCAI.vtc"], "session",
             one.format("session") + ", " + sessions),
            (["pre/prt/faces_run1.prt", "pre/vtc/faces_run1_SCCAI.vtc"], "subject",
             one.format("subject") + ", or name the subjects' folders as subjects are named "
             "(sub-01, S01, Subject_03)"),
            # No run got a PRT file: that is what is said.
            (["pre/prt/motor_run1.prt", "pre/vtc/faces_run1_SCCAI.vtc"], "session",
             "no VTC file got a PRT file, so no list was written: found 1 VTC file and 1 PRT "
             f"file under {case.TARGET.path(self.root)}; where make cannot read the study's "
             "names, say how they go with --vtc-pattern and --prt-pattern"),
        ]
        for files, kind, said in rows:
            with self.subTest(files=files, kind=kind):
                shutil.rmtree(self.root)
                for name in files:
                    self.touch(name)
                code, out, err = self.make("--split-by", kind)
                self.assertEqual(code, 2, out)
                self.assertEqual(err, f"prtvtc-list: {said}\n")
                self.assertFalse(list(self.root.rglob("prtvtcfilelist.txt")))
                self.assertTrue(out.startswith("left out: "), out)
        # One list takes the runs that got a PRT file, as the first row's line says.
        shutil.rmtree(self.root)
        for name in rows[0][0]:
            self.touch(name)
        code, out, _ = self.make()
        self.assertEqual(code, 1, out)
        self.assertEqual([vtc for _, vtc in self.listed_pairs()],
                         ["S01/pre/vtc/faces_run1_SCCAI.vtc", "S01/pre/vtc/faces_run2_SCCAI.vtc"])


class BidsDataset(MakeCase):
    """A folder with a dataset_description.json takes no file of ours: the tool's own
    folder of derivatives stands for it wherever a command writes by default."""

    OWN = "derivatives/prtvtc-list"

    def setUp(self):
        super().setUp()
        self.touch("dataset_description.json", b'{"Name": "Faces", "BIDSVersion": "1.9.0"}')
        self.touch(".bidsignore", b"*.vtc\n")
        self.runs = []
        for sub in ("01", "02"):
            for ses in ("01", "02"):
                name = f"sub-{sub}_ses-{ses}_task-faces_run-1"
                folder = f"sub-{sub}/ses-{ses}/func"
                self.touch(f"{folder}/{name}_events.tsv", b"onset\tduration\n1\t2\n")
                self.study.make_vtc(f"{folder}/{name}_bold.vtc", 500)
                # As protocols writes them: at the events file's place in the tool's folder.
                self.touch(f"{self.OWN}/{folder}/{name}_events.prt",
                           b"FileVersion: 2\r\n\r\nNrOfConditions: 0\r\n")
                self.runs.append((folder, name))
        self.dataset_files = self.files_outside_derivatives()

    def files_outside_derivatives(self):
        return sorted(path.relative_to(self.root).as_posix() for path in self.root.rglob("*")
                      if path.relative_to(self.root).parts[0] != "derivatives")

    def test_every_default_output_goes_into_the_tool_s_folder_of_derivatives(self):
        own = self.OWN
        cases = [
            # arguments (None: the folder alone), the lists written, the pages
            ((), [f"{own}/prtvtcfilelist.txt"], []),
            (("-o", "rerun.txt"), [f"{own}/rerun.txt"], []),
            (("--report",), [f"{own}/prtvtcfilelist.txt"], [f"{own}/prtvtcfilelist.html"]),
            (None, [f"{own}/prtvtcfilelist.txt"], [f"{own}/prtvtcfilelist.html"]),
            (("--split-by", "subject"),
             [f"{own}/sub-01/prtvtcfilelist.txt", f"{own}/sub-02/prtvtcfilelist.txt"], []),
            (("--split-by", "session"),
             [f"{own}/sub-{sub}/ses-{ses}/prtvtcfilelist.txt"
              for sub in ("01", "02") for ses in ("01", "02")], []),
        ]
        for arguments, lists, pages in cases:
            with self.subTest(arguments=arguments):
                shutil.rmtree(self.root / own / "sub-01", True)
                for path in (self.root / own).rglob("*"):
                    if path.suffix != ".prt" and path.is_file():
                        path.unlink()
                for folder, name in self.runs:  # as protocols leaves them
                    self.touch(f"{own}/{folder}/{name}_events.prt",
                               b"FileVersion: 2\r\n\r\nNrOfConditions: 0\r\n")
                code, out, err = (self.make(*arguments) if arguments is not None
                                  else tool(case.TARGET.path(self.root)))
                self.assertEqual((code, err), (0, ""), out)
                for listed in lists:
                    self.assertIn(f"Wrote {case.TARGET.path(self.root / listed)} with ", out)
                    code, said, _ = tool("check", case.TARGET.path(self.root / listed))
                    self.assertEqual(code, 0, said)
                    self.assertRegex(said, r"^(\d+) of \1 pairs? ready, 0 with problems\.\n$")
                    # Each VTC path leads out of the tool's folder, back into the dataset.
                    up = "../" * listed.count("/")
                    pairs = self.listed_pairs(listed)
                    self.assertTrue(all(vtc.startswith(up + "sub-") and
                                        (self.root / listed).parent.joinpath(prt).exists()
                                        for prt, vtc in pairs), pairs)
                for page in pages:
                    self.assertTrue((self.root / page).is_file(), page)
                self.assertEqual(self.files_outside_derivatives(), self.dataset_files)
                description = (self.root / own / "dataset_description.json").read_text()
                self.assertIn('"DatasetType": "derivative"', description)
                self.assertIn('"Name": "prtvtc-list"', description)

    def test_the_list_it_replaces_is_kept_beside_it(self):
        listed = self.root / self.OWN / "prtvtcfilelist.txt"
        self.assertEqual(self.make()[0], 0)
        edited = listed.read_bytes().replace(b"4\r\n", b"3\r\n", 1)
        listed.write_bytes(edited)
        code, out, _ = self.make()
        self.assertEqual(code, 0, out)
        self.assertEqual((self.root / self.OWN / "prtvtcfilelist.txt.bak").read_bytes(), edited)
        self.assertEqual(self.files_outside_derivatives(), self.dataset_files)

    def typed(self, *arguments):
        """prtvtc-list as a user types it: on Windows in a Command Prompt (a batch file
        that cmd runs, each path in quotes), elsewhere as a shell hands it over."""
        if not case.TARGET.windows:
            return tool(*arguments)
        line = " ".join(f'"{word}"' for word in [case.TARGET.path(case.TOOL), *arguments])
        batch = self.root / "typed.bat"
        batch.write_bytes(f"@{line}\r\n".encode("ascii"))
        result = subprocess.run(case.TARGET.program_command("cmd", "/c", case.TARGET.path(batch)),
                                capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
        batch.unlink()
        return (result.returncode,
                *(text.decode("utf-8", "replace").replace("\r\n", "\n")
                  for text in (result.stdout, result.stderr)))

    def test_the_guide_s_flow_typed_in_a_dataset_whose_path_holds_a_space(self):
        dataset = "My Study"
        self.touch(f"{dataset}/dataset_description.json", b'{"Name": "Faces"}')
        for sub in ("01", "02"):
            name = f"{dataset}/sub-{sub}/func/sub-{sub}_task-faces_run-1"
            self.touch(f"{name}_events.tsv", f"onset\tduration\ttrial_type\n{sub}\t2\tfamous\n"
                                             "9\t2\tscrambled\n".encode())
            self.study.make_vtc(f"{name}_bold.vtc", 500)
        folder = case.TARGET.path(self.root / dataset)
        listed = self.root / dataset / self.OWN / "prtvtcfilelist.txt"
        steps = [
            (("protocols", folder), "Wrote 2 PRT files for 1 task (faces: 2 conditions); 0 events "
                                    "files with problems; 0 unchanged.\n"),
            (("make", folder), f"Wrote {case.TARGET.path(listed)} with 2 pairs; 0 VTC files left "
                               "out.\n"),
            (("check", case.TARGET.path(listed)), "2 of 2 pairs ready, 0 with problems.\n"),
        ]
        for arguments, said in steps:
            with self.subTest(command=arguments[0]):
                self.assertEqual(self.typed(*arguments), (0, said, ""))
        self.assertEqual(sorted(path.name for path in (self.root / dataset).iterdir()),
                         ["dataset_description.json", "derivatives", "sub-01", "sub-02"])
        code, out, err = case.TARGET.run_plugin(self.study, open_file=case.TARGET.path(listed))
        self.assertEqual((code, err), (0, ""))
        self.assertIn("Linked 2 of 2 pairs.\nProtocol files linked to VTCs.\n", out)
        vtc = self.root / dataset / "sub-02/func/sub-02_task-faces_run-1_bold.vtc"
        self.assertEqual(protocol_of(vtc.read_bytes()), "sub-02_task-faces_run-1_events.prt")

    def test_no_list_written_leaves_no_folder_made_for_it(self):
        shutil.rmtree(self.root / "derivatives")
        for arguments in ((), ("--split-by", "subject")):
            with self.subTest(arguments=arguments):
                code, _, err = self.make(*arguments)
                self.assertEqual(code, 2)
                self.assertIn("no VTC file got a PRT file", err)
                self.assertFalse((self.root / "derivatives").exists())
        # A folder of derivatives that holds something else stays.
        other = self.touch("derivatives/other/notes.txt")
        self.assertEqual(self.make()[0], 2)
        self.assertEqual(sorted(p.name for p in (self.root / "derivatives").iterdir()), ["other"])
        self.assertTrue(other.is_file())

    def test_a_description_there_already_is_kept(self):
        mine = self.touch(f"{self.OWN}/dataset_description.json", b'{"Name": "mine"}')
        self.assertEqual(self.make()[0], 0)
        self.assertEqual(mine.read_bytes(), b'{"Name": "mine"}')

    def test_a_derivative_dataset_and_a_folder_without_a_description_take_the_list(self):
        cases = [
            # the folder given, what it holds beside its runs, where the list goes
            ("derivatives/fmriprep", "dataset_description.json", "derivatives/fmriprep"),
            ("lab", "notes.json", "lab"),
        ]
        for folder, beside, where in cases:
            with self.subTest(folder=folder):
                self.touch(f"{folder}/{beside}", b"{}")
                self.touch(f"{folder}/S01/run1.prt")
                self.study.make_vtc(f"{folder}/S01/run1.vtc", 500)
                code, out, err = tool("make", case.TARGET.path(self.root / folder))
                self.assertEqual((code, err), (0, ""), out)
                self.assertEqual(self.listed_pairs(f"{where}/prtvtcfilelist.txt"),
                                 [("S01/run1.prt", "S01/run1.vtc")])
                self.assertFalse((self.root / folder / "derivatives").exists())

    def test_an_earlier_list_at_the_top_is_still_found(self):
        earlier = self.root / "prtvtcfilelist.txt"
        folder, name = self.runs[0]
        earlier.write_bytes(f"1\r\n{self.OWN}/{folder}/{name}_events.prt "
                            f"{folder}/{name}_bold.vtc\r\n".encode())
        own = self.root / self.OWN / "prtvtcfilelist.txt"
        # Given the dataset's folder, check and report name the list it holds:
        # the earlier one until the tool's folder holds one.
        for holds in (earlier, own):
            for command in ("check", "report"):
                with self.subTest(command=command, holds=holds.name):
                    code, out, err = tool(command, case.TARGET.path(self.root))
                    self.assertEqual((code, out), (2, ""))
                    self.assertEqual(err, f"prtvtc-list: {case.TARGET.path(self.root)} is a "
                                          f"folder: give the list in it "
                                          f"({case.TARGET.path(holds)}), or run `prtvtc-list "
                                          f"{case.TARGET.path(self.root)}`\n")
            if holds == earlier:
                code, out, _ = tool("check", case.TARGET.path(earlier))
                self.assertEqual((code, out), (0, "1 of 1 pair ready, 0 with problems.\n"))
                # Its page goes where BIDS allows it, not beside it.
                page = self.root / self.OWN / "prtvtcfilelist.html"
                code, out, err = tool("report", case.TARGET.path(earlier))
                self.assertEqual((code, err), (0, ""))
                self.assertTrue(out.startswith(f"Wrote {case.TARGET.path(page)}: 1 pair"), out)
                self.assertFalse((self.root / "prtvtcfilelist.html").exists())
                code, out, err = self.make()
                self.assertEqual((code, err), (0, ""))
                self.assertEqual(out.splitlines()[-1],
                                 f"An earlier list lies at the dataset's top, "
                                 f"{case.TARGET.path(earlier)}, which BIDS does not allow; the "
                                 f"lists are now made in {case.TARGET.path(own.parent)}. Delete "
                                 "the earlier one, and its page, if you no longer need them.")
                self.assertTrue(earlier.is_file())  # neither replaced nor moved
        earlier.unlink()
        code, out, _ = self.make()
        self.assertNotIn("earlier", out)


class MissingProtocols(MakeCase):
    """A study whose PRT files are not where make looks: what to do is said."""

    def test_events_files_but_no_prt_files(self):
        (self.root / "My Study").mkdir()
        study = self.root / "My Study"
        for sub in ("01", "02"):
            self.touch(f"My Study/sub-{sub}/func/sub-{sub}_task-a_events.tsv",
                       b"onset\tduration\ttrial_type\n1\t2\tx\n")
            self.study.make_vtc(f"My Study/sub-{sub}/func/sub-{sub}_task-a_bold.vtc", 500)
        folder = case.TARGET.path(study)
        code, out, err = tool("make", folder)
        self.assertEqual(code, 2)
        self.assertEqual(out.splitlines()[-1], "2 BIDS events files have no PRT file: prtvtc-list "
                                               f'protocols "{folder}" writes PRT files from the '
                                               "events files")
        self.assertIn("found 2 VTC files and 0 PRT files", err)
        # Once they are written, nothing more is said of them.
        self.assertEqual(tool("protocols", folder)[0], 0)
        code, out, _ = tool("make", folder)
        self.assertEqual((code, out), (0, f"Wrote {folder}{self.sep}prtvtcfilelist.txt with 2 "
                                          "pairs; 0 VTC files left out.\n"))
        # One without its PRT file is counted.
        self.touch("My Study/sub-03/func/sub-03_task-a_events.tsv",
                   b"onset\tduration\ttrial_type\n1\t2\tx\n")
        code, out, _ = tool("make", folder)
        self.assertIn("\n1 BIDS events file has no PRT file: prtvtc-list protocols", "\n" + out)

    def test_an_events_file_and_its_copy_share_the_prt_file_of_their_name(self):
        events = b"onset\tduration\ttrial_type\n1\t2\tx\n"
        for folder in ("sub-01/func", "derivatives/fmriprep/sub-01/func"):
            self.touch(f"{folder}/sub-01_task-a_events.tsv", events)
        self.touch("sub-01/func/sub-01_task-a_events.prt")
        self.touch("sub-01/func/sub-01_task-a_bold.vtc")

        code, out, _ = self.make()

        self.assertEqual((code, out.splitlines()[:-1]), (0, []))
        # An events file of another name is counted alone, its copy's PRT file aside.
        self.touch("sub-01/func/sub-01_task-b_events.tsv", events)
        code, out, _ = self.make()
        self.assertEqual(out.splitlines()[:-1], [
            f"1 BIDS events file has no PRT file: prtvtc-list protocols "
            f"{case.TARGET.path(self.root)} writes PRT files from the events files"])

    def test_a_prt_file_saved_with_a_second_extension(self):
        self.touch("S01/run5.prt.txt")
        self.touch("S01/run5_SCCAI.vtc")
        self.touch("S01/run1.prt")
        self.touch("S01/run1_SCCAI.vtc")
        code, out, _ = self.make()
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            f"left out: {self.rel('S01', 'run5_SCCAI.vtc')}: no PRT file matches its name",
            f"{self.rel('S01', 'run5.prt.txt')}: a PRT file saved with a second extension "
            "(.txt), which make does not take: rename it run5.prt",
            f"Wrote {case.TARGET.path(self.root / 'prtvtcfilelist.txt')} with 1 pair; 1 VTC "
            "file left out."])
        for n in range(6, 9):
            self.touch(f"S01/run{n}.PRT.TXT")
        code, out, _ = self.make()
        self.assertIn("\n4 PRT files saved with a second extension (.txt), which make does not "
                      "take: rename each to end in .prt (" + self.rel("S01", "run5.prt.txt") +
                      ", " + self.rel("S01", "run6.PRT.TXT") + ", ...)\n", out)


if __name__ == "__main__":
    rest = case.setup_from_arguments()
    unittest.main(argv=[__file__] + rest, verbosity=2)
