#!/usr/bin/env python3
"""prtvtc-list protocols on one target (natively, or the Windows program under
Wine): PRT files written from a BIDS dataset's events files, every refusal on
its line, writes that never replace what they should not, and the way on
through make, check and the plugin.

usage: test_list_protocols.py HOST_BUILD_DIR PLUGIN TOOL CODE_PAGE [WINE_RUN] [-- TESTS]"""
import json
import os
import re
import shutil
import unittest

import list_tool_case as case
from list_tool_case import ListToolCase, tool
from stand_in_study import protocol_of

HEADER = ("FileVersion:        2\r\n\r\nResolutionOfTime:   msec\r\n\r\n"
          "Experiment:         {}\r\n\r\n"
          "BackgroundColor:    0 0 0\r\nTextColor:          255 255 255\r\n"
          "TimeCourseColor:    255 255 255\r\nTimeCourseThick:    3\r\n"
          "ReferenceFuncColor: 0 0 80\r\nReferenceFuncThick: 3\r\n\r\n"
          "NrOfConditions:     {}\r\n")
PALETTE = ["230 159 0", "86 180 233", "0 158 115", "240 228 66"]


def prt(experiment, *conditions):
    """The PRT text for conditions given as (name, [(start, end), ...])."""
    text = HEADER.format(experiment, len(conditions))
    for place, (name, intervals) in enumerate(conditions):
        text += f"\r\n{name}\r\n{len(intervals)}\r\n"
        text += "".join(f"{start:8d} {end:8d}\r\n" for start, end in intervals)
        text += f"Color: {PALETTE[place]}\r\n"
    return text


def events(*rows, header=("onset", "duration", "trial_type")):
    return "".join("\t".join(row) + "\n" for row in [header, *rows])


def run_name(sub, ses, task, run=None):
    return f"sub-{sub}_ses-{ses}_task-{task}" + (f"_run-{run}" if run else "")


class ProtocolsCase(ListToolCase):
    def listed_pairs_of(self, name):
        lines = (self.root / name).read_bytes().decode("utf-8-sig").split("\r\n")
        return lines[1:-1]

    def protocols(self, *arguments, folder=None):
        return tool("protocols", case.TARGET.path(folder or self.root), *arguments)

    def write_text(self, relative, text, encoding="utf-8"):
        return self.touch(relative, text.encode(encoding))

    def events_file(self, relative, *rows, **kwargs):
        return self.write_text(relative, events(*rows, **kwargs))


class Dataset(ProtocolsCase):
    """Two subjects, two sessions: a task with three conditions whose Levels a top-level
    sidecar gives (one run lacks a condition), a nearer sidecar that says another thing of
    another column, and a rest task without events."""

    def setUp(self):
        super().setUp()
        self.write_text("dataset_description.json", '{"Name": "faces", "BIDSVersion": "1.9.0"}')
        self.write_text("task-faces_events.json", json.dumps({
            "onset": {"Units": "s"},
            "trial_type": {"Levels": {"famous": "a famous face", "unfamiliar": "a face",
                                      "scrambled": "a scrambled face"}}}))
        self.write_text("sub-02/sub-02_task-faces_events.json",
                        json.dumps({"onset": {"Description": "from the scanner's trigger"}}))
        self.runs = []
        for sub in ("01", "02"):
            for ses in ("01", "02"):
                name = run_name(sub, ses, "faces", "1")
                folder = f"sub-{sub}/ses-{ses}/func"
                rows = [("0.0", "2", "famous"), ("4.5", "2.9995", "scrambled"),
                        ("10", "0", "unfamiliar"), ("12", "n/a", "n/a")]
                if (sub, ses) == ("02", "02"):  # no unfamiliar face in this run
                    rows = [("24.3064", ".908", "scrambled"), ("1e1", "0.0005", "famous")]
                self.events_file(f"{folder}/{name}_events.tsv", *rows)
                self.runs.append((folder, name))
                self.study.make_vtc(f"{folder}/{name}_bold_SCCAI.vtc", 500)
            self.study.make_vtc(f"sub-{sub}/ses-01/func/{run_name(sub, '01', 'rest')}_bold.vtc", 500)

    # Where a BIDS dataset takes the tool's files: its folder of derivatives.
    def own(self, *parts):
        return self.root.joinpath("derivatives", "prtvtc-list", *parts)

    def test_from_events_to_linked_runs(self):
        # The guide's flow, every command with its defaults: the dataset keeps
        # only its own files, and the plugin finds the runs from the list's folder.
        output = self.own()

        code, out, err = self.protocols()

        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(out, "Wrote 4 PRT files for 1 task (faces: 3 conditions); 0 events "
                              "files with problems; 0 unchanged; 3 rows of condition n/a not "
                              "modelled.\n")
        usual = prt("faces", ("famous", [(0, 2000)]), ("unfamiliar", [(10000, 10000)]),
                    ("scrambled", [(4500, 7500)]))
        for folder, name in self.runs:
            self.assertEqual((output / folder / f"{name}_events.prt").read_bytes().decode(),
                             usual if "sub-02_ses-02" not in name else
                             prt("faces", ("famous", [(10000, 10001)]), ("unfamiliar", []),
                                 ("scrambled", [(24306, 25214)])))
        description = json.loads((output / "dataset_description.json").read_text())
        self.assertEqual(description["DatasetType"], "derivative")
        self.assertEqual(description["GeneratedBy"][0]["Name"], "prtvtc-list")
        self.assertFalse(any(self.root.glob("sub-*/**/*.prt")))  # the dataset is untouched

        code, out, err = tool("make", case.TARGET.path(self.root))
        self.assertEqual((code, err), (1, ""))
        self.assertEqual(sorted(line.split(": ", 2)[2] for line in out.splitlines()[:-1]),
                         ["no PRT file matches its name"] * 2)  # the rest runs
        listed = self.own("prtvtcfilelist.txt")
        self.assertEqual(sorted(path.name for path in self.root.iterdir()),
                         ["anatomy.vmr", "dataset_description.json", "derivatives", "sub-01",
                          "sub-02", "task-faces_events.json"])
        folder, name = self.runs[0]
        self.assertEqual(self.listed_pairs_of(listed)[0], self.rel(
            folder.replace("/", self.sep), f"{name}_events.prt") + " " + self.rel(
            "..", "..", folder.replace("/", self.sep), f"{name}_bold_SCCAI.vtc"))
        code, out, _ = tool("check", case.TARGET.path(listed))
        self.assertEqual((code, out), (0, "4 of 4 pairs ready, 0 with problems.\n"))
        code, out, err = case.TARGET.run_plugin(self.study, open_file=case.TARGET.path(listed))
        self.assertEqual((code, err), (0, ""))
        self.assertIn("Linked 4 of 4 pairs.\nProtocol files linked to VTCs.\n", out)
        for folder, name in self.runs:
            vtc = self.root / folder / f"{name}_bold_SCCAI.vtc"
            self.assertEqual(protocol_of(vtc.read_bytes()), f"{name}_events.prt")

    def test_the_raw_files_in_sourcedata_are_not_converted(self):
        for folder, name in self.runs:  # copies of the events, as they came off the scanner
            self.events_file(f"sourcedata/{folder.split('/')[0]}/beh/{name}_events.tsv",
                             ("0", "2", "famous"))
        output = self.root / "derivatives" / "protocols"

        code, out, err = self.protocols("--output", case.TARGET.path(output))

        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(out.splitlines()[0], f"not searched: {self.native('sourcedata/')}: raw "
                                              "files before their conversion; name the folder to "
                                              "search it")
        self.assertIn("Wrote 4 PRT files", out)
        self.assertFalse((output / "sourcedata").exists())
        code, out, err = tool("make", case.TARGET.path(self.root))
        self.assertEqual((code, err), (1, ""), out)  # the rest runs only are left out
        self.assertEqual(len(self.listed_pairs_of(self.own("prtvtcfilelist.txt"))), 4)

    def test_a_second_run_changes_nothing_and_replace_keeps_the_old_file(self):
        self.assertEqual(self.protocols()[0], 0)
        self.assertTrue(all(self.own(f, f"{n}_events.prt").exists() for f, n in self.runs))
        code, out, _ = self.protocols("--verbose")
        self.assertEqual(code, 0)
        self.assertIn("0 events files with problems; 4 unchanged", out)
        folder, name = self.runs[0]
        target = self.own(folder, f"{name}_events.prt")
        edited = target.read_bytes().replace(b"famous", b"Famous")
        target.write_bytes(edited)

        code, out, _ = self.protocols()

        self.assertEqual(code, 1)
        self.assertIn(f"{self.native(folder)}{self.sep}{name}_events.tsv: "
                      f"{case.TARGET.path(target)} exists and differs; --replace replaces it\n",
                      out)
        self.assertEqual(target.read_bytes(), edited)
        code, out, _ = self.protocols("--replace")
        self.assertEqual(code, 0)
        self.assertIn(f"replaced {case.TARGET.path(target)}; the old one is kept as "
                      f"{case.TARGET.path(target)}.bak\n", out)
        self.assertEqual(target.with_name(target.name + ".bak").read_bytes(), edited)
        self.assertIn(b"\r\nfamous\r\n", target.read_bytes())

    def test_an_output_folder_outside_derivatives_gets_no_description(self):
        output = self.root.parent / (self.root.name + "-protocols")
        self.addCleanup(shutil.rmtree, output, True)
        self.assertEqual(self.protocols("--output", case.TARGET.path(output))[0], 0)
        self.assertEqual(len(list(output.rglob("*_events.prt"))), 4)
        self.assertFalse((output / "dataset_description.json").exists())
        # Under derivatives/, one that is there already is kept.
        mine = self.write_text("derivatives/mine/dataset_description.json", "{}")
        code, _, err = self.protocols("--output", case.TARGET.path(mine.parent))
        self.assertEqual((code, err, mine.read_text()), (0, "", "{}"))

    def test_its_own_output_folder_inside_the_dataset_is_not_searched(self):
        # Events files in the output folder (a copy of the dataset, say), which a
        # search of it would convert into the output folder's own output folder.
        output = self.root / "derivatives" / "protocols"
        copy = "sub-09/sub-09_task-faces_events.tsv"
        self.events_file(f"derivatives/protocols/{copy}", ("1", "2", "famous"))
        endings = ["", self.sep] + (["/"] if case.TARGET.windows else [])
        # The dataset's own folder of derivatives, where the PRT files go by default, too.
        for ending in [*endings, None]:
            with self.subTest(ending=ending):
                if ending is None:
                    shutil.rmtree(output)
                    output = self.own()
                    self.events_file(f"derivatives/prtvtc-list/{copy}", ("1", "2", "famous"))
                code, out, err = self.protocols(*(("--output", case.TARGET.path(output) + ending)
                                                  if ending is not None else ()))
                self.assertEqual((code, err), (0, ""), out)
                self.assertIn("Wrote 4 PRT files for 1 task", out.splitlines()[-1])
                self.assertFalse((output / "derivatives").exists())
                self.assertFalse((output / "sub-09" / "sub-09_task-faces_events.prt").exists())
                self.assertEqual(len(list(output.rglob("*.prt"))), 4)
                shutil.rmtree(output / "sub-01")
                shutil.rmtree(output / "sub-02")

    def test_without_output_nothing_is_added_to_a_dataset_under_derivatives(self):
        # The dataset itself is a derivative: its description is its own business.
        dataset = self.root / "derivatives" / "fmriprep"
        self.events_file("derivatives/fmriprep/sub-01/sub-01_task-a_events.tsv", ("1", "2", "x"))
        code, out, err = self.protocols(folder=dataset)
        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(sorted(p.relative_to(dataset).as_posix() for p in dataset.rglob("*")),
                         ["sub-01", "sub-01/sub-01_task-a_events.prt",
                          "sub-01/sub-01_task-a_events.tsv"])

    def test_prt_files_an_earlier_version_wrote_beside_the_events_are_named(self):
        # make would take them, nearer their runs, before the ones now written.
        cases = [(self.runs[:1], "1 PRT file of an earlier version lies beside its events "
                                 "file ({}), where BIDS allows none; make would take it before "
                                 "the one now in {}: delete it"),
                 (self.runs, "4 PRT files of an earlier version lie beside their events files "
                             "({}, ...), where BIDS allows none; make would take them before "
                             "the ones now in {}: delete them")]
        for earlier, said in cases:
            with self.subTest(earlier=len(earlier)):
                for folder, name in earlier:
                    self.write_text(f"{folder}/{name}_events.prt", "FileVersion: 2\n")
                first = self.root / earlier[0][0] / f"{earlier[0][1]}_events.prt"
                code, out, _ = self.protocols()
                self.assertEqual(code, 1)
                self.assertEqual(out.splitlines()[0], said.format(case.TARGET.path(first),
                                                                  case.TARGET.path(self.own())))
                self.assertEqual(first.read_bytes(), b"FileVersion: 2\n")  # left to the user
        for folder, name in self.runs:
            (self.root / folder / f"{name}_events.prt").unlink()
        self.assertEqual(self.protocols()[0], 0)

    def test_a_sidecar_applies_only_at_and_below_its_folder(self):
        # It says nothing of the Levels, so that sub-02's runs have none from the top
        # sidecar; were it to reach sub-01's runs too, the task would have no Levels.
        self.write_text("sub-02/task-faces_events.json",
                        json.dumps({"trial_type": {"Description": "the kind of face"}}))
        self.assertEqual(self.protocols()[0], 0)
        self.assertIn(b"NrOfConditions:     3\r\n\r\nfamous\r\n1\r\n       0     2000\r\n"
                      b"Color: 230 159 0\r\n\r\nunfamiliar\r\n",
                      self.own("sub-02/ses-01/func",
                               f"{run_name('02', '01', 'faces', '1')}_events.prt").read_bytes())

    def test_sidecars_that_disagree_on_the_levels_stop_their_task(self):
        self.write_text("sub-02/ses-02/func/sub-02_ses-02_task-faces_events.json", json.dumps(
            {"trial_type": {"Levels": {"scrambled": "", "famous": "", "unfamiliar": ""}}}))

        code, out, _ = self.protocols()

        self.assertEqual(code, 1)
        sidecar = self.native("sub-02/ses-02/func/sub-02_ses-02_task-faces_events.json")
        self.assertEqual(out.splitlines(), [
            f"task faces: its sidecars task-faces_events.json and {sidecar} give different "
            "Levels of trial_type; its 4 PRT files are not written",
            "Wrote 0 PRT files for 0 tasks; 4 events files with problems; 0 unchanged."])
        self.assertFalse(any(self.root.rglob("*.prt")))


class Refusals(ProtocolsCase):
    def test_each_problem_is_said_on_its_line_and_the_others_are_written(self):
        good = ("1", "2", "famous")
        cases = [
            # rows, what is said, whether the PRT file is written
            ([("abc", "1", "famous")], "line 3: the onset \"abc\" is not a number", False),
            ([("1", "2", "fa\x01mous")], "line 3: the condition \"fa\x01mous\" holds a control "
                                        "character", False),
            ([("1", "2", "fa\x7fmous")], "line 3: the condition \"fa\x7fmous\" holds a control "
                                        "character", False),  # DEL is one too
            ([("1", "n/a", "famous")], "line 3: the duration \"n/a\" is n/a: such an event "
                                       "cannot be modelled", False),
            ([("1", "-2", "famous")], "line 3: the duration \"-2\" is negative", False),
            ([("NaN", "1", "famous")], "line 3: the onset \"NaN\" is NaN", False),
            ([("1", "inf", "famous")], "line 3: the duration \"inf\" is infinite", False),
            ([("1", "2")], "line 3: it has 2 fields, the header 3", False),
            ([("1", "2", "famous", "x")], "line 3: it has 4 fields, the header 3", False),
            ([("-0.5", "2", "famous")], "line 3: the onset \"-0.5\" is before the run's first "
                                        "volume; the event is left out", True),
        ]
        for rows, said, written in cases:
            with self.subTest(said):
                self.study.close()
                self.setUp()
                self.events_file("sub-01/func/sub-01_task-faces_events.tsv", good, *rows)
                self.events_file("sub-02/func/sub-02_task-faces_events.tsv", good)

                code, out, _ = self.protocols()

                self.assertEqual(code, 1)
                path = self.native("sub-01/func/sub-01_task-faces_events.tsv")
                self.assertEqual(out.splitlines()[0], f"{path}, {said}")
                if not written:
                    self.assertEqual(out.splitlines()[1], f"{path}: no PRT file is written for it")
                self.assertEqual((self.root / "sub-01/func/sub-01_task-faces_events.prt").exists(),
                                 written)
                # Every run of the task lists the same conditions: a name that cannot be
                # written stops them all.
                others = "condition" not in said
                self.assertEqual((self.root / "sub-02/func/sub-02_task-faces_events.prt").exists(),
                                 others)
                self.assertIn(f"; {int(not written) + int(not others)} events file",
                              out.splitlines()[-1])

    def test_more_than_five_problems_in_a_file_are_counted(self):
        path = self.native("sub-01/sub-01_task-a_events.tsv")
        for problems, more in [(5, []), (6, [f"{path}: 1 more problem"]),
                               (8, [f"{path}: 3 more problems"])]:
            with self.subTest(problems=problems):
                self.events_file("sub-01/sub-01_task-a_events.tsv", ("1", "2", "x"),
                                 *[("abc", "1", "x")] * problems)
                code, out, _ = self.protocols()
                self.assertEqual(code, 1)
                self.assertEqual(out.splitlines()[:-1], [
                    f"{path}, line {line}: the onset \"abc\" is not a number"
                    for line in range(3, 8)] + more + [f"{path}: no PRT file is written for it"])

    def test_a_file_without_times_or_in_another_encoding(self):
        self.events_file("sub-01/func/sub-01_task-a_events.tsv", ("1", "x"),
                         header=("onset", "trial_type"))
        self.touch("sub-01/func/sub-01_task-b_events.tsv",
                   "onset\tduration\ttrial_type\n1\t2\tM\u00fcller\n".encode("cp1252"))
        code, out, _ = self.protocols()
        self.assertEqual(code, 1)
        n = self.native
        self.assertEqual(out.splitlines(), [
            f"{n('sub-01/func/sub-01_task-a_events.tsv')}, line 1: it has no duration column",
            f"{n('sub-01/func/sub-01_task-a_events.tsv')}: no PRT file is written for it",
            f"{n('sub-01/func/sub-01_task-b_events.tsv')}, line 2: it is not UTF-8 text; save "
            "the file as UTF-8",
            f"{n('sub-01/func/sub-01_task-b_events.tsv')}: no PRT file is written for it",
            "Wrote 0 PRT files for 0 tasks; 2 events files with problems; 0 unchanged."])

    def test_what_is_no_prt_file_is_never_replaced(self):
        self.events_file("sub-01/sub-01_task-a_events.tsv", ("1", "2", "x"))
        self.events_file("sub-02/sub-02_task-a_events.tsv", ("1", "2", "x"))
        notes = self.touch("sub-01/sub-01_task-a_events.prt", b"my notes on this run")
        (self.root / "sub-02/sub-02_task-a_events.prt").mkdir()
        code, out, _ = self.protocols("--replace")
        self.assertEqual(code, 1)
        self.assertIn(f"{case.TARGET.path(notes)} is not a PRT file; it is left as it is", out)
        self.assertIn(f"{case.TARGET.path(self.root / 'sub-02/sub-02_task-a_events.prt')} is a "
                      "folder; it is left as it is", out)
        self.assertEqual(notes.read_bytes(), b"my notes on this run")
        self.assertTrue((self.root / "sub-02/sub-02_task-a_events.prt").is_dir())

    def test_an_existing_prt_file_is_replaced_only_when_it_differs_and_is_one(self):
        self.events_file("sub-01/sub-01_task-a_events.tsv", ("1", "2", "x"))
        target = self.root / "sub-01/sub-01_task-a_events.prt"
        new = prt("a", ("x", [(1000, 3000)])).encode()
        shown = case.TARGET.path(target)
        # What is there, and what a run without --replace and one with it say of it.
        cases = [
            ("the same text", new, "", ""),
            ("the new text and more", new + b"\r\nmy note\r\n",
             f"{shown} exists and differs; --replace replaces it", f"replaced {shown}"),
            ("a PRT file with a UTF-8 mark", b"\xef\xbb\xbf" + new.replace(b"x\r\n1", b"y\r\n1"),
             f"{shown} exists and differs; --replace replaces it", f"replaced {shown}"),
            ("no PRT file", b"x" + new, f"{shown} is not a PRT file; it is left as it is",
             f"{shown} is not a PRT file; it is left as it is"),
        ]
        for description, old, without, with_replace in cases:
            with self.subTest(description):
                for arguments, said in [((), without), (("--replace",), with_replace)]:
                    target.write_bytes(old)
                    backup = target.with_name(target.name + ".bak")
                    backup.unlink(missing_ok=True)
                    code, out, _ = self.protocols(*arguments)
                    replaced = said.startswith("replaced")
                    self.assertEqual(code, 1 if said and not replaced else 0, out)
                    if said:
                        self.assertIn(said, out)
                    else:
                        self.assertIn("; 1 unchanged.", out)
                    self.assertEqual(target.read_bytes(), new if replaced or not said else old)
                    self.assertEqual(backup.read_bytes() if backup.exists() else None,
                                     old if replaced else None)

    def test_a_folder_it_cannot_read_or_a_description_it_cannot_write_is_a_problem(self):
        for sub in ("01", "02"):
            self.events_file(f"sub-{sub}/sub-{sub}_task-a_events.tsv", ("1", "2", "x"))
            (self.root / f"derivatives/protocols/sub-{sub}").mkdir(parents=True)
        locked = self.root / "sub-02"
        output = self.root / "derivatives" / "protocols"
        preexec_fn, env = self.as_nobody() if os.geteuid() == 0 else (None, None)
        # Windows says its reason in the system's language.
        reason = ".+" if case.TARGET.windows else "Permission denied"

        os.chmod(locked, 0)
        self.addCleanup(os.chmod, locked, 0o755)
        code, out, err = tool("protocols", case.TARGET.path(self.root), preexec_fn=preexec_fn,
                              env=env)
        self.assertEqual(code, 1, out + err)
        self.assertRegex(err, rf"^prtvtc-list: cannot read {re.escape(self.native('sub-02/'))}: "
                              rf"{reason}\n$")
        self.assertEqual(out.splitlines(), [
            "Wrote 1 PRT file for 1 task (a: 1 condition); 0 events files with problems; "
            "0 unchanged; 1 folder could not be read."])
        os.chmod(locked, 0o777)

        os.chmod(output, 0o555)  # its subfolders can be written, it itself cannot
        self.addCleanup(os.chmod, output, 0o755)
        code, out, err = tool("protocols", case.TARGET.path(self.root), "--output",
                              case.TARGET.path(output), preexec_fn=preexec_fn, env=env)
        self.assertEqual(code, 1, out + err)
        description = case.TARGET.path(output / "dataset_description.json")
        self.assertRegex(err, rf"^prtvtc-list: cannot write {re.escape(description)}: {reason}\n$")
        self.assertEqual(len(list(output.rglob("*.prt"))), 2)
        self.assertFalse((output / "dataset_description.json").exists())

        # The dataset's own folder.
        os.chmod(locked, 0)
        code, out, err = tool("protocols", case.TARGET.path(locked), preexec_fn=preexec_fn,
                              env=env)
        self.assertEqual((code, out), (2, ""))
        self.assertRegex(err, rf"^prtvtc-list: cannot search {re.escape(case.TARGET.path(locked))}: "
                              rf"{reason}\n$")

    def test_patterns_choose_the_events_files(self):
        for sub in ("01", "02"):
            for task in ("a", "b"):
                self.events_file(f"sub-{sub}/func/sub-{sub}_task-{task}_events.tsv",
                                 ("1", "2", "x"))
        cases = [(("--include", "sub-01/**"), ["sub-01_task-a", "sub-01_task-b"]),
                 (("--exclude", "*task-b*"), ["sub-01_task-a", "sub-02_task-a"]),
                 (("--include", "sub-0?/func/*task-a*", "--exclude", "sub-02/**"),
                  ["sub-01_task-a"])]
        if case.TARGET.windows:  # where \ separates folders too
            cases.append((("--include", "sub-01\\**", "--exclude", "**\\*task-b*"),
                          ["sub-01_task-a"]))
        for arguments, written in cases:
            with self.subTest(arguments=arguments):
                for prt_file in self.root.rglob("*.prt"):
                    prt_file.unlink()
                code, out, _ = self.protocols(*arguments)
                self.assertEqual(code, 0, out)
                self.assertEqual(sorted(p.name for p in self.root.rglob("*.prt")),
                                 [f"{name}_events.prt" for name in written])

    def test_errors(self):
        code, _, err = self.protocols(folder=self.root / "none")
        self.assertEqual(code, 2)
        self.assertIn("is not a folder", err)
        code, _, err = self.protocols()
        self.assertEqual(code, 2)
        self.assertIn("no events files (NAME_events.tsv) under", err)
        self.events_file("sub-01/sub-01_task-a_events.tsv", ("1", "2", "x"))
        code, _, err = self.protocols("--include", "*task-b*")
        self.assertEqual(code, 2)
        self.assertIn("none of the 1 events file under", err)


class Conditions(ProtocolsCase):
    def test_every_run_of_a_task_lists_the_same_conditions_in_one_order(self):
        self.events_file("sub-01/sub-01_task-a_run-1_events.tsv", ("5", "1", "run10"),
                         ("1", "1", "Valid Other Obj Cue: valid cue"))
        self.events_file("sub-01/sub-01_task-a_run-2_events.tsv", ("3", "1", "run2"))
        self.events_file("sub-01/sub-01_task-b_events.tsv", ("3", "1", "other"))
        self.assertEqual(self.protocols()[0], 0)
        expected = prt("a", ("run2", []), ("run10", [(5000, 6000)]),
                       ("Valid Other Obj Cue: valid cue", [(1000, 2000)]))
        self.assertEqual((self.root / "sub-01/sub-01_task-a_run-1_events.prt").read_bytes(),
                         expected.encode())
        self.assertIn(b"NrOfConditions:     3\r\n\r\nrun2\r\n1\r\n",
                      (self.root / "sub-01/sub-01_task-a_run-2_events.prt").read_bytes())
        self.assertIn(b"NrOfConditions:     1\r\n",
                      (self.root / "sub-01/sub-01_task-b_events.prt").read_bytes())

    def test_without_the_condition_column_one_condition_and_a_word_on_it(self):
        for sub in ("01", "02"):
            self.events_file(f"sub-{sub}/sub-{sub}_task-faces_events.tsv", ("1", "2", "famous"),
                             ("3", "2", "scrambled"), header=("onset", "duration", "stim_type"))
        code, out, _ = self.protocols()
        # Written, but a wrong analysis that looks right: the status says so.
        self.assertEqual(code, 1)
        self.assertEqual(len(out.splitlines()), 2)  # said once for the task
        self.assertEqual(out.splitlines()[0], (
            f"task faces: {self.native('sub-01/sub-01_task-faces_events.tsv')} has no "
            "trial_type column, so its PRT file holds one condition, faces; columns that could "
            "name them instead: stim_type (--condition stim_type, with --replace to replace the "
            "PRT files written now)"))
        self.assertEqual((self.root / "sub-02/sub-02_task-faces_events.prt").read_bytes(),
                         prt("faces", ("faces", [(1000, 3000), (3000, 5000)])).encode())
        self.assertEqual(self.protocols("--condition", "stim_type", "--replace")[0], 0)
        self.assertIn(b"\r\nscrambled\r\n1\r\n",
                      (self.root / "sub-02/sub-02_task-faces_events.prt").read_bytes())

    def test_without_the_condition_column_the_columns_that_could_name_them_are_named(self):
        said = (f"task a: {self.native('sub-01/sub-01_task-a_events.tsv')} has no trial_type "
                "column, so its PRT file holds one condition, a; ")
        rows = [
            # the columns besides onset and duration, their values, and what is said of them
            (("stim", "cue"), [("face", "left"), ("house", "right")],
             "columns that could name them instead: stim, cue (--condition COLUMN, with "
             "--replace to replace the PRT files written now)"),
            (("stim", "response_time"), [("face", "0.52"), ("house", "0.61")],
             "columns that could name them instead: stim (--condition stim, with --replace to "
             "replace the PRT files written now)"),
            (("response_time",), [("0.52",), ("0.61",)],
             "no other column looks like one that names conditions"),
        ]
        for columns, values, note in rows:
            with self.subTest(columns=columns):
                self.study.close()
                self.setUp()
                self.events_file("sub-01/sub-01_task-a_events.tsv",
                                 *[(str(1 + 4 * i), "2") + row for i, row in enumerate(values)],
                                 header=("onset", "duration") + columns)

                code, out, _ = self.protocols()

                self.assertEqual((code, out.splitlines()[0]), (1 if "--condition" in note else 0,
                                                              said + note))

    def test_the_experiment_is_the_task_else_the_file_name_without_events(self):
        self.events_file("sub-01/sub-01_task-faces_run-1_events.tsv", ("1", "2", "x"))
        self.events_file("sub-01/sub-01_run-1_events.tsv", ("1", "2", "x"))
        code, out, _ = self.protocols()
        self.assertEqual(code, 0, out)
        for name, experiment in [("sub-01_task-faces_run-1", "faces"),
                                 ("sub-01_run-1", "sub-01_run-1")]:
            self.assertEqual((self.root / f"sub-01/{name}_events.prt").read_bytes(),
                             prt(experiment, ("x", [(1000, 3000)])).encode())
        # Without a condition column, the one condition is named as the experiment.
        self.events_file("sub-01/sub-01_run-1_events.tsv", ("1", "2"), header=("onset", "duration"))
        code, out, _ = self.protocols("--replace")
        self.assertEqual(code, 0, out)
        self.assertEqual((self.root / "sub-01/sub-01_run-1_events.prt").read_bytes(),
                         prt("sub-01_run-1", ("sub-01_run-1", [(1000, 3000)])).encode())

    def test_the_condition_column_takes_its_levels_from_the_sidecars(self):
        self.write_text("task-faces_events.json", json.dumps({
            "trial_type": {"Levels": {"b": "", "a": ""}},
            "stim_type": {"Levels": {"scrambled": "", "unfamiliar": "", "famous": ""}}}))
        self.events_file("sub-01/sub-01_task-faces_events.tsv", ("1", "2", "a", "famous"),
                         ("3", "2", "b", "scrambled"),
                         header=("onset", "duration", "trial_type", "stim_type"))
        for arguments, conditions in [
                ((), [("b", [(3000, 5000)]), ("a", [(1000, 3000)])]),
                (("--condition", "stim_type"), [("scrambled", [(3000, 5000)]), ("unfamiliar", []),
                                                ("famous", [(1000, 3000)])])]:
            with self.subTest(arguments=arguments):
                code, out, _ = self.protocols(*arguments, "--replace")
                self.assertEqual(code, 0, out)
                self.assertEqual(
                    (self.root / "sub-01/sub-01_task-faces_events.prt").read_bytes(),
                    prt("faces", *conditions).encode())

    def test_which_sidecars_apply(self):
        """A sidecar applies to the events files whose names hold all its entities;
        of two in one folder that describe the column, the one with more wins."""
        self.write_text("sub-01_events.json", json.dumps({"trial_type": {"Levels": {"a": ""}}}))
        self.write_text("sub-01_task-faces_events.json",
                        json.dumps({"trial_type": {"Levels": {"c": "", "b": "", "a": ""}}}))
        self.write_text("task-houses_events.json",
                        json.dumps({"trial_type": {"Levels": {"y": "", "x": ""}}}))
        self.events_file("sub-01/sub-01_task-faces_events.tsv", ("1", "2", "a"))
        self.events_file("sub-01/sub-01_task-rest_events.tsv", ("1", "2", "x"), ("3", "2", "y"))
        code, out, _ = self.protocols()
        self.assertEqual(code, 0, out)
        self.assertEqual((self.root / "sub-01/sub-01_task-faces_events.prt").read_bytes(),
                         prt("faces", ("c", []), ("b", []), ("a", [(1000, 3000)])).encode())
        self.assertEqual((self.root / "sub-01/sub-01_task-rest_events.prt").read_bytes(),
                         prt("rest", ("a", []), ("x", [(1000, 3000)]),
                             ("y", [(3000, 5000)])).encode())

    def test_a_sidecar_that_applies_but_is_no_json_stops_its_file(self):
        broken = self.write_text("sub-01/sub-01_task-a_events.json", '{"trial_type": ')
        self.events_file("sub-01/sub-01_task-a_events.tsv", ("1", "2", "x"))
        self.events_file("sub-02/sub-02_task-a_events.tsv", ("1", "2", "x"))
        code, out, _ = self.protocols()
        self.assertEqual(code, 1)
        path = self.native("sub-01/sub-01_task-a_events.tsv")
        self.assertEqual(out.splitlines(), [
            f"{path}: its sidecar {self.native('sub-01/sub-01_task-a_events.json')} cannot be "
            "read: it is not valid JSON",
            f"{path}: no PRT file is written for it",
            "Wrote 1 PRT file for 1 task (a: 1 condition); 1 events file with problems; "
            "0 unchanged."])
        self.assertFalse((self.root / "sub-01/sub-01_task-a_events.prt").exists())
        self.assertTrue((self.root / "sub-02/sub-02_task-a_events.prt").exists())
        # One that is JSON but no object.
        broken.write_text("[1, 2]")
        code, out, _ = self.protocols()
        self.assertEqual(code, 1)
        self.assertIn("cannot be read: it is not a JSON object", out.splitlines()[0])

    def test_a_protocol_for_every_run_of_a_task_from_the_top(self):
        self.events_file("task-faces_events.tsv", ("1", "2", "famous"))
        for sub in ("01", "02"):
            self.study.make_vtc(f"sub-{sub}/func/sub-{sub}_task-faces_bold.vtc", 500)
        self.assertEqual(self.protocols()[0], 0)
        self.assertTrue((self.root / "task-faces_events.prt").exists())
        code, out, err = tool("make", case.TARGET.path(self.root))
        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(
            (self.root / "prtvtcfilelist.txt").read_bytes().decode().split("\r\n")[1:3],
            [f"task-faces_events.prt {self.rel('sub-01', 'func', 'sub-01_task-faces_bold.vtc')}",
             f"task-faces_events.prt {self.rel('sub-02', 'func', 'sub-02_task-faces_bold.vtc')}"])


class AsPeopleMakeThem(ProtocolsCase):
    """Events files as spreadsheets and people make them: what is wrong is said in the
    words that say what to mend."""

    def test_a_file_that_is_no_tab_separated_table(self):
        cases = [
            ("onset,duration,trial_type\n1,2,famous\n",
             "it is comma-separated, as a spreadsheet saves CSV: an events file separates its "
             "columns with tabs (save it as tab-separated text)"),
            ('"onset";"duration";"trial_type"\n1;2,5;famous\n',
             "it is semicolon-separated, as a spreadsheet saves CSV where the comma is the "
             "decimal sign: an events file separates its columns with tabs and writes times "
             "with a decimal point (save it as tab-separated text, with the point as the "
             "decimal sign)"),
            ("onset;duration\n1;2\n", "it is semicolon-separated"),
            ("onset  duration  trial_type\n1  2  famous\n",
             "its columns are separated by spaces: an events file separates them with tabs"),
            ("Onset\tduration\ttrial_type\n1\t2\tfamous\n",
             "its header has Onset where BIDS writes onset"),
            ("onset\tDURATION\ttrial_type\n1\t2\tfamous\n",
             "its header has DURATION where BIDS writes duration"),
            ("start\tduration\ttrial_type\n1\t2\tfamous\n", "it has no onset column"),
        ]
        path = self.native("sub-01/sub-01_task-a_events.tsv")
        for text, said in cases:
            with self.subTest(said=said):
                self.write_text("sub-01/sub-01_task-a_events.tsv", text)
                code, out, _ = self.protocols()
                lines = out.splitlines()
                self.assertEqual(code, 1)
                # One line of what is wrong, then that the file has no PRT file.
                self.assertTrue(lines[0].startswith(f"{path}, line 1: {said}"), lines)
                self.assertEqual(lines[1], f"{path}: no PRT file is written for it")

    def test_an_events_file_saved_as_csv_is_named_with_what_to_do(self):
        """BIDS reads no NAME_events.csv: each is named and counted, whatever its
        separator, and renaming is enough where its columns are tabs already."""
        self.events_file("sub-01/func/sub-01_task-a_events.tsv", ("0", "2", "famous"))
        self.write_text("sub-02/func/sub-02_task-a_events.csv",
                        "onset,duration,trial_type\n0,2,famous\n")
        self.write_text("sub-03/func/sub-03_task-a_events.CSV",
                        "onset;duration;trial_type\n0;2,5;famous\n")
        self.events_file("sub-04/func/sub-04_task-a_events.csv", ("0", "2", "famous"))
        # A copy beside the events file it was saved from is that run's.
        self.events_file("sub-01/func/sub-01_task-a_events.csv", ("0", "2", "famous"))
        not_read = "not read: an events file is named NAME_events.tsv, not .csv; "
        said = [
            f"{self.native('sub-01/func/sub-01_task-a_events.csv')}: passed over: "
            "sub-01_task-a_events.tsv beside it is the run's events file",
            f"{self.native('sub-02/func/sub-02_task-a_events.csv')}: {not_read}it is "
            "comma-separated, as a spreadsheet saves CSV: an events file separates its columns "
            "with tabs (save it as tab-separated text); then name it sub-02_task-a_events.tsv",
            f"{self.native('sub-03/func/sub-03_task-a_events.CSV')}: {not_read}it is "
            "semicolon-separated, as a spreadsheet saves CSV where the comma is the decimal "
            "sign: an events file separates its columns with tabs and writes times with a "
            "decimal point (save it as tab-separated text, with the point as the decimal "
            "sign); then name it sub-03_task-a_events.tsv",
            f"{self.native('sub-04/func/sub-04_task-a_events.csv')}: {not_read}its columns "
            "are separated by tabs, as an events file's are: rename it sub-04_task-a_events.tsv",
        ]
        code, out, _ = self.typed("protocols", case.TARGET.path(self.root))
        self.assertEqual((code, out.splitlines()), (1, said + [
            "Wrote 1 PRT file for 1 task (a: 1 condition); 3 events files with problems; "
            "0 unchanged."]))
        # With no events file but those: each is named, and why nothing is written.
        (self.root / "sub-01/func/sub-01_task-a_events.tsv").unlink()
        (self.root / "sub-01/func/sub-01_task-a_events.csv").unlink()
        code, out, err = self.typed("protocols", case.TARGET.path(self.root))
        self.assertEqual((code, out.splitlines()), (2, said[1:]))
        self.assertEqual(err, "prtvtc-list: no events files (NAME_events.tsv) under "
                              f"{case.TARGET.path(self.root)}: the 3 files named above are "
                              "saved as .csv\n")
        # --include chooses among them as it chooses events files.
        self.events_file("sub-01/func/sub-01_task-a_events.tsv", ("0", "2", "famous"))
        code, out, _ = self.typed("protocols", case.TARGET.path(self.root), "--include", "sub-01/**")
        self.assertEqual(code, 0, out)
        self.assertNotIn(".csv", out)

    def test_cells_quoted_as_a_spreadsheet_quotes_them(self):
        self.events_file("sub-01/sub-01_task-a_events.tsv", ('"1"', "2", '"famous face"'),
                         ("3", "2", '"a ""quoted"" word"'),
                         header=('"onset"', "duration", "trial_type"))
        self.assertEqual(self.protocols()[0], 0)
        self.assertEqual((self.root / "sub-01/sub-01_task-a_events.prt").read_bytes().decode(),
                         prt("a", ('a "quoted" word', [(3000, 5000)]),
                             ("famous face", [(1000, 3000)])))

    def test_conditions_alike_but_for_their_case_are_said_once_per_task(self):
        for sub in ("01", "02"):
            self.events_file(f"sub-{sub}/sub-{sub}_task-faces_events.tsv", ("1", "2", "Famous"),
                             ("5", "2", "famous"), ("9", "2", "scrambled"))
        self.events_file("sub-01/sub-01_task-houses_events.tsv", ("1", "2", "house"))
        code, out, _ = self.protocols()
        self.assertEqual(code, 0)  # written as they stand, and said
        self.assertEqual(out.splitlines(), [
            "task faces: the conditions Famous and famous differ only in the case of their "
            "letters: each is a condition of its own in every PRT file; if they are one, write "
            "them alike",
            "Wrote 3 PRT files for 2 tasks (faces: 3 conditions; houses: 1 condition); 0 events "
            "files with problems; 0 unchanged."])

    def test_events_of_one_condition_that_overlap_are_said(self):
        self.events_file("sub-01/sub-01_task-a_events.tsv", ("10", "2", "famous"),
                         ("11", "2", "famous"), ("11", "1", "scrambled"), ("13", "2", "famous"),
                         ("20", "10", "famous"), ("21", "1", "famous"))
        code, out, _ = self.protocols()
        self.assertEqual(code, 0)  # written as they stand, and said
        path = self.native("sub-01/sub-01_task-a_events.tsv")
        self.assertEqual(out.splitlines(), [
            f"{path}, line 3: this event of famous (11000-13000 ms) overlaps the one on line 2 "
            "(10000-12000 ms)",
            f"{path}, line 7: this event of famous (21000-22000 ms) overlaps the one on line 6 "
            "(20000-30000 ms)",
            "Wrote 1 PRT file for 1 task (a: 2 conditions); 0 events files with problems; 0 "
            "unchanged; 2 events overlap another of their condition."])
        # Events that touch, one ending as the next begins, do not overlap.
        self.assertIn(b"\r\nfamous\r\n5\r\n", (self.root / "sub-01/sub-01_task-a_events.prt")
                      .read_bytes())

    def test_a_condition_column_under_another_name_then_the_rerun_it_asks_for(self):
        for sub in ("01", "02"):
            self.events_file(f"sub-{sub}/sub-{sub}_task-faces_events.tsv", ("1", "2", "famous"),
                             ("3", "2", "scrambled"), header=("onset", "duration", "condition"))
        code, out, _ = self.protocols()
        self.assertEqual(code, 1)
        self.assertIn("(--condition condition, with --replace to replace the PRT files written "
                      "now)", out)
        # What it says to run replaces them, and all is well.
        code, out, _ = self.protocols("--condition", "condition", "--replace")
        self.assertEqual(code, 0, out)
        self.assertIn(b"\r\nscrambled\r\n1\r\n",
                      (self.root / "sub-02/sub-02_task-faces_events.prt").read_bytes())


# A condition of another script than the code page's, which no PRT file can hold there.
FOREIGN = {1252: "研究", 932: "Müller"}


class CodePages(ProtocolsCase):
    def test_names_are_written_in_the_code_page_or_refused(self):
        own = {65001: "Köln 研究", 1252: "Köln", 932: "研究"}[case.TARGET.code_page]
        self.events_file("sub-01/sub-01_task-a_events.tsv", ("1", "2", own))
        foreign = FOREIGN.get(case.TARGET.code_page)
        if foreign:
            self.events_file("sub-02/sub-02_task-b_events.tsv", ("1", "2", foreign))
        # A byte-order mark and CR LF, as a Windows program saves it.
        self.touch("sub-03/sub-03_task-c_events.tsv",
                   b"\xef\xbb\xbfonset\tduration\ttrial_type\r\n1\t2\tx\r\n")

        code, out, _ = self.protocols()

        self.assertEqual(code, 1 if foreign else 0, out)
        written = (self.root / "sub-01/sub-01_task-a_events.prt").read_bytes()
        self.assertIn(f"\r\n{own}\r\n1\r\n".encode(case.TARGET.encoding), written)
        self.assertTrue((self.root / "sub-03/sub-03_task-c_events.prt").exists())
        if foreign:
            self.assertIn(f"{self.native('sub-02/sub-02_task-b_events.tsv')}, line 2: the "
                          f"condition \"{foreign}\" has characters outside the system code page",
                          out)
            self.assertFalse((self.root / "sub-02/sub-02_task-b_events.prt").exists())

    def test_a_name_outside_the_code_page_is_named_where_it_stands(self):
        """Every run of a task lists its conditions: a run without the name is
        told where it stands, so that it can be mended there."""
        foreign = FOREIGN.get(case.TARGET.code_page)
        if not foreign:
            self.skipTest("the system's code page holds every name")
        self.events_file("sub-01/sub-01_task-a_events.tsv", ("1", "2", "x"))
        self.events_file("sub-02/sub-02_task-a_events.tsv", ("1", "2", "x"), ("3", "2", foreign))
        code, out, _ = self.protocols()
        self.assertEqual(code, 1)
        first, second = (self.native(f"sub-0{n}/sub-0{n}_task-a_events.tsv") for n in (1, 2))
        self.assertEqual(out.splitlines()[:4], [
            f"{first}: the condition \"{foreign}\" (on line 3 of {second}) has characters "
            "outside the system code page",
            f"{first}: no PRT file is written for it",
            f"{second}, line 3: the condition \"{foreign}\" has characters outside the system "
            "code page",
            f"{second}: no PRT file is written for it"])


if __name__ == "__main__":
    rest = case.setup_from_arguments()
    unittest.main(argv=[__file__] + rest, verbosity=2)
