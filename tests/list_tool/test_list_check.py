#!/usr/bin/env python3
"""prtvtc-list check, on one target (natively, or the Windows program under
Wine): every reason a list is not ready, each with its line and its path, and
the lists that are.

usage: test_list_check.py HOST_BUILD_DIR PLUGIN TOOL CODE_PAGE [WINE_RUN]"""
import os
import subprocess
import unittest

import list_tool_case as case
from list_tool_case import NOBODY, ListToolCase, tool


class Check(ListToolCase):
    def test_a_list_of_ready_pairs(self):
        self.touch("prt/run1.prt")
        self.touch("vtc/run1.vtc")
        self.touch("My Study/run 2.prt")
        self.touch("My Study/run 2.vtc")
        listed = self.write_list(
            f"2\r\n{self.rel('prt', 'run1.prt')} {self.rel('vtc', 'run1.vtc')}\r\n"
            f"\"{self.rel('My Study', 'run 2.prt')}\" \"{self.rel('My Study', 'run 2.vtc')}\"\r\n")

        code, out, err = tool("check", "--verbose", listed)

        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out.splitlines(), [
            f"line 2, pair 1, {self.rel('vtc', 'run1.vtc')}: ready",
            f"line 3, pair 2, {self.rel('My Study', 'run 2.vtc')}: ready",
            "2 of 2 pairs ready, 0 with problems."])
        code, out, _ = tool("check", listed)
        self.assertEqual((code, out), (0, "2 of 2 pairs ready, 0 with problems.\n"))

    def test_every_reason_a_pair_is_not_ready(self):
        self.touch("a.prt")
        self.touch("a.vtc")
        for name in "bcdef":
            self.touch(f"{name}.vtc")
        (self.root / "folder.vtc").mkdir()
        self.touch("empty.vtc", b"")
        self.read_only(self.touch("locked.vtc"))
        long_vtc = "v" * 261
        long_name = "n" * 252 + ".prt"
        # PRT, VTC, the path each finding is about ("" for none), and its reason.
        pairs = [
            (b"a.prt", b"a.vtc", []),
            (b"a.prt", b"missing.vtc", [("missing.vtc", "the VTC file does not exist")]),
            (b"a.prt", b"folder.vtc", [("folder.vtc", "the VTC file cannot be read (")]),
            (b"missing.prt", b"b.vtc", [("missing.prt", "the PRT file does not exist")]),
            (b"a.prt", long_vtc.encode(), [("", "a path is longer than 260 characters")]),
            (b"a\x01.prt", b"c.vtc", [("c.vtc", "a path holds a control character")]),
            # Two problems in one pair: the first in the documented order.
            (b"p" * 300, b"g\x01.vtc", [("", "a path holds a control character")]),
            (b"a\x01.prt", b"w" * 2000, [("", "a path holds a control character")]),
            (self.rel("prt", "").encode(), b"d.vtc",
             [(self.rel("prt", ""), "the PRT path has no file name")]),
            (b"C:\\" + long_name.encode(), b"e.vtc",
             [("C:\\" + long_name, "the PRT file name is too long for the VTC header"),
              ("C:\\" + long_name, "the PRT file does not exist")]),
            (b"K\xf6ln.prt", b"f.vtc", [("f.vtc", "a path is not valid text in the list's encoding")]),
            (b"a.prt", b"empty.vtc", [("empty.vtc", "the VTC file is empty")]),
        ]
        # Root may write a file marked read-only, and the host run by root saves it;
        # Windows refuses it to everyone.
        root_may_write = not case.TARGET.windows and os.geteuid() == 0
        pairs.append((b"a.prt", b"locked.vtc",
                      [] if root_may_write else [("locked.vtc", "the VTC file is read-only")]))
        if case.TARGET.windows:  # code page 1252 has no Cyrillic
            pairs.append(("Москва.prt".encode(), b"a.vtc",
                          [("a.vtc", "a path has characters outside the system code page: rename "
                                      "its folder or file in characters the code page holds")]))
        elif not root_may_write:  # the permission bits of a folder; on Windows its access list
            self.touch("shut/g.vtc")
            os.chmod(self.root / "shut", 0o555)
            self.addCleanup(os.chmod, self.root / "shut", 0o755)
            pairs.append((b"a.prt", b"shut/g.vtc",
                          [("shut/g.vtc", "the VTC file's folder cannot be written")]))
        lines = [b"%s %s" % (prt, vtc) for prt, vtc, _ in pairs]
        count = len(pairs) + 2
        data = b"\xef\xbb\xbf%d\r\n" % count + b"\r\n".join(lines) + b"\r\n\"a.prt a.vtc\r\n"

        code, out, err = tool("check", self.write_list(data))

        self.assertEqual((code, err), (1, ""))
        expected = []
        for number, (_, _, findings) in enumerate(pairs, start=1):
            for path, why in findings:
                shown = f", {path}" if path else ""
                expected.append(f"line {number + 1}, pair {number}{shown}: {why}")
        unread = len(pairs) + 1
        expected.append(f"line {unread + 1}, pairs {unread} to {count}: "
                        "not read: a quoted path does not close on its line")
        ready = sum(1 for _, _, findings in pairs if not findings)
        expected.append(f"{ready} of {count} pairs ready, {count - ready} with problems.")
        got = out.splitlines()
        self.assertEqual(len(got), len(expected), out)
        for line, wanted in zip(got, expected):
            self.assertTrue(line.startswith(wanted), f"{line!r} is not {wanted!r}...")

    def test_a_prt_file_that_cannot_be_read_is_a_problem_of_its_pair(self):
        """The plugin links it all the same; the analysis that reads its protocol would
        fail. Each is named with the PRT reader's reason, once for each pair."""
        (self.root / "folder.prt").mkdir()
        # The PRT file, its bytes (None: a folder), and what check says of it.
        protocols = [
            ("good.prt", case.PRT, None),
            ("empty.prt", b"", "the PRT file cannot be read: the file is empty"),
            ("list.prt", b"1\r\na.prt a.vtc\r\n",
             "the PRT file cannot be read: line 1: not a PRT file: it does not start with "
             "FileVersion:"),
            ("cut.prt", b"FileVersion: 2\r\nNrOfConditions: 1\r\n\r\nfaces\r\n2\r\n10 20\r\n",
             "the PRT file cannot be read: line 6: the file ends before interval 2 of 2 of "
             "condition faces"),
            ("folder.prt", None, "the PRT file cannot be read ("),
        ]
        for name, data, _ in protocols:
            if data is not None:
                self.touch(name, data)
        pairs = [(name, f"run{number}.vtc", why)
                 for number, (name, _, why) in enumerate(protocols, start=1)]
        pairs.append(("empty.prt", "again.vtc", protocols[1][2]))  # each pair is told
        for _, vtc, _ in pairs:
            self.study.make_vtc(vtc, 500)
        listed = self.write_list(f"{len(pairs)}\r\n" +
                                 "".join(f"{prt} {vtc}\r\n" for prt, vtc, _ in pairs))

        code, out, err = tool("check", listed)

        self.assertEqual((code, err), (1, ""), out)
        lines = out.splitlines()
        expected = [f"line {number + 1}, pair {number}, {prt}: {why}"
                    for number, (prt, _, why) in enumerate(pairs, start=1) if why]
        self.assertEqual(len(lines), len(expected) + 1, out)
        for line, wanted in zip(lines, expected):
            self.assertTrue(line.startswith(wanted), f"{line!r} is not {wanted!r}...")
        self.assertEqual(lines[-1], "1 of 6 pairs ready, 5 with problems.")
        # It links all the same: a problem of those that link to no good end.
        code, out, err = case.TARGET.run_plugin(self.study, open_file=listed)
        self.assertEqual((code, err), (0, ""), out)
        self.assertIn("Linked 6 of 6 pairs.\n", out)

    def test_lists_broken_as_people_break_them(self):
        """Each list, and the lines check must say before its summary, each
        line by its start; the exit status is 1 for all."""
        for name in ["run1", "run2", "run3", "My Study/run 4"]:
            self.touch(f"{name}.prt")
            self.touch(f"{name}.vtc")
        my4 = self.rel("My Study", "run 4")
        cases = [
            ("a count too low",
             "2\r\nrun1.prt run1.vtc\r\nrun2.prt run2.vtc\r\nrun3.prt run3.vtc\r\n"
             "run1.prt run1.vtc\r\n",
             ["line 4: the list goes on after its last counted pair: 2 more pairs follow, "
              "which the plugin will not read; a count of 4 would take them in"]),
            ("a stray word after the pairs",
             "1\r\nrun1.prt run1.vtc\r\nrun2.prt\r\n",
             ["line 3: the list goes on after its last counted pair: one more path follows"]),
            ("a count of 0 over real pairs",
             "0\r\nrun1.prt run1.vtc\r\n",
             ["line 2: the list goes on after its last counted pair: 1 more pair follows, "
              "which the plugin will not read; a count of 1 would take it in"]),
            ("a list of no pairs", "0\r\n", ["line 1: the list holds no pairs"]),
            ("a list of just a 0", "0", ["line 1: the list holds no pairs"]),
            ("columns swapped",
             "2\r\nrun1.vtc run1.prt\r\nrun2.prt run2.vtc\r\n",
             ["line 2, pair 1, run1.vtc: columns swapped"]),
            ("a path missing that shifts every later pair",
             "3\r\nrun1.prt run1.vtc\r\nrun2.prt\r\nrun3.prt run3.vtc\r\n",
             ["line 3, pair 2, run3.prt: the VTC path names a .prt file: a path missing",
              "pair 3: missing: the list ends after 2 of 3 pairs"]),
            ("a stray token that shifts every later pair",
             "3\r\nrun1.prt run1.vtc\r\nrun0.prt\r\nrun2.prt run2.vtc\r\n"
             "run3.prt run3.vtc\r\n",
             ["line 3, pair 2, run2.prt: the VTC path names a .prt file: a path missing",
              "line 3, pair 2, run0.prt: the PRT file does not exist",
              "line 4, pair 3, run2.vtc: columns swapped",
              "line 5: the list goes on after its last counted pair: one more path follows"]),
            ("the same VTC file twice",
             "3\r\nrun1.prt run1.vtc\r\nrun2.prt run2.vtc\r\nrun3.prt .\\run1.vtc\r\n"
             if case.TARGET.windows else
             "3\r\nrun1.prt run1.vtc\r\nrun2.prt run2.vtc\r\nrun3.prt ./run1.vtc\r\n",
             ["line 2, pair 1, run1.vtc: the same VTC file is in pairs 1 and 3: the protocol of "
              "the last, pair 3, would win",
              "line 4, pair 3, run3.prt: the PRT file's name says run3, the VTC file's run1",
              f"line 4, pair 3, .{self.sep}run1.vtc: the same VTC file is in pairs 1 and 3"]),
            # A spreadsheet's column filled down: each line stays short.
            ("one VTC file in many pairs",
             "6\r\n" + "run1.prt run1.vtc\r\n" * 6,
             [f"line {n + 1}, pair {n}, run1.vtc: the same VTC file is in 6 pairs (1, 2, 3, "
              "... and 6): the protocol of the last, pair 6, would win" for n in range(1, 7)]),
            ("one VTC file in five pairs, each named",
             "5\r\n" + "run1.prt run1.vtc\r\n" * 5,
             [f"line {n + 1}, pair {n}, run1.vtc: the same VTC file is in pairs 1, 2, 3, 4 and "
              "5: the protocol of the last, pair 5, would win" for n in range(1, 6)]),
            ("a path with a space but no quotes",
             f"1\r\n{my4}.prt {my4}.vtc\r\n",
             [f"line 2, pair 1, {self.rel('Study', 'run')}: the VTC file does not exist; it "
              "names no .vtc file: a piece of a path with a space but no quotes?",
              "line 2, pair 1, My: the PRT file does not exist; it names no .prt file",
              "line 2: the list goes on after its last counted pair: 2 more pairs follow",
              "None of the VTC files of the list exists"]),
            # What another program did is the pair's one line: it explains the rest.
            ("paths joined as a spreadsheet joins them",
             "1\r\nrun1.prt;run1.vtc run2.prt;run2.vtc\r\n",
             ["line 2, pair 1, run1.prt;run1.vtc: paths joined by a comma or a semicolon"]),
            ("curly quotes from a word processor",
             f"1\r\n\u201c{my4}.prt\u201d \u201c{my4}.vtc\u201d\r\n",
             ["line 2, pair 1, \u201cMy: curly quotes, as a word processor or a mail program "
              "writes them: put straight double quotes",
              "line 2: the list goes on after its last counted pair: 2 more pairs follow, which "
              "the plugin will not read"]),
            # A list has no comments: each is named, and the pairs it touches each get a line.
            ("comments between the pairs",
             "2\r\n# subject 1\r\nrun1.prt run1.vtc\r\n# subject 2\r\nrun2.prt run2.vtc\r\n",
             ['line 2: "# subject 1" is a comment, but a list has none: the plugin reads its '
              "words as paths; delete the line",
              "line 2, pair 1: holds words of the comment on line 2, read as paths",
              "line 2, pair 2: holds words of the comment on line 2, read as paths",
              "line 3: the list goes on after its last counted pair: without the words of its "
              "comments, it holds 2 pairs, as its count says",
              'line 4: "# subject 2" is a comment']),
            ("a comment of one word, which shifts the pairs after it",
             "3\r\nrun1.prt run1.vtc\r\n#s2\r\nrun2.prt run2.vtc\r\nrun3.prt run3.vtc\r\n",
             ['line 3: "#s2" is a comment',
              "line 3, pair 2: holds words of the comment on line 3, read as paths",
              "line 4, pair 3: shifted by one path by the comment on line 3: its paths are not a "
              "PRT and a VTC path of one pair",
              "line 5: the list goes on after its last counted pair: without the words of its "
              "comments, it holds 3 pairs, as its count says"]),
            ("a comment after a pair on its line, and one on the count's",
             "2 # two runs\r\nrun1.prt run1.vtc # the first\r\nrun2.prt run2.vtc\r\n",
             ['line 1: "# two runs" is a comment',
              "line 1, pair 1: holds words of the comment on line 1, read as paths",
              "line 1, pair 2: holds words of the comment on line 1, read as paths",
              "line 2: the list goes on after its last counted pair: without the words of its "
              "comments, it holds 2 pairs, as its count says",
              'line 2: "# the first" is a comment']),
            ("comments that a count too low leaves out",
             "1\r\nrun1.prt run1.vtc\r\n# more\r\nrun2.prt run2.vtc\r\n",
             ["line 3: the list goes on after its last counted pair: without the words of its "
              "comments, it holds 2 pairs; then a count of 2 takes them all in",
              'line 3: "# more" is a comment']),
            ("a quote that does not close, with pairs after it",
             "2\r\nrun1.prt run1.vtc\r\n\"run2.prt run2.vtc\r\nrun3.prt run3.vtc\r\n"
             "run1.prt run1.vtc\r\n",
             ["line 3, pair 2: not read: a quoted path does not close on its line"]),
            # The unit after the surrogate, a space, still ends the path.
            ("UTF-16 with an unpaired high surrogate before a space",
             "\ufeff2\r\nrun1".encode("utf-16-le") + b"\x00\xd8" +
             " run1.vtc\r\nrun2.prt run2.vtc\r\n".encode("utf-16-le"),
             ["line 2, pair 1, run1.vtc: a path is not valid text in the list's encoding"]),
        ]
        if case.TARGET.windows:
            cases.append(("the same VTC file in another case",
                          "2\r\nrun1.prt run1.vtc\r\nrun2.prt RUN1.VTC\r\n",
                          ["line 2, pair 1, run1.vtc: the same VTC file is in pairs 1 and 2",
                           "line 3, pair 2, run2.prt: the PRT file's name says run2, the VTC "
                           "file's RUN1",
                           "line 3, pair 2, RUN1.VTC: the same VTC file is in pairs 1 and 2"]))
        for description, text, wanted in cases:
            with self.subTest(description):
                listed = self.write_list(text)
                code, out, err = tool("check", listed)
                self.assertEqual((code, err), (1, ""), out)
                lines = out.splitlines()[:-1]
                self.assertEqual(len(lines), len(wanted), out)
                for line, want in zip(lines, wanted):
                    self.assertTrue(line.startswith(want), f"{line!r} is not {want!r}...")
                # Listing the ready pairs too never calls one with a problem ready.
                code, verbose, _ = tool("check", "--verbose", listed)
                self.assertEqual(code, 1)
                troubled = {line.split(", ")[1] for line in lines if ", pair " in line}
                for line in verbose.splitlines():
                    if line.endswith(": ready"):
                        self.assertNotIn(line.split(", ")[1], troubled, verbose)


    def test_a_protocol_whose_names_or_folders_say_it_is_another_run_s(self):
        """A list edited by hand: the pairs still link, but to another run's protocol."""
        paths = []
        for sub in ("sub-01", "sub-02"):
            for run in (1, 2):
                stem = f"{sub}/func/{sub}_task-faces_run-{run}"
                paths += [self.touch(f"{stem}_events.prt"), self.touch(f"{stem}_bold.vtc")]
        for name in ("Müller", "Schmidt"):
            self.touch(f"PRT/{name}/run1.prt")
            self.touch(f"VTC/{name}/run1_SCCAI.vtc")
        n = self.native
        pairs = [
            ("sub-02/func/sub-02_task-faces_run-1_events.prt",
             "sub-02/func/sub-02_task-faces_run-1_bold.vtc", None),
            ("sub-01/func/sub-01_task-faces_run-1_events.prt",
             "sub-01/func/sub-01_task-faces_run-2_bold.vtc",
             "the PRT file's name says run-1, the VTC file's run-2"),
            ("sub-02/func/sub-02_task-faces_run-1_events.prt",
             "sub-01/func/sub-01_task-faces_run-1_bold.vtc",
             "the PRT file's name says sub-02, the VTC file's sub-01"),
            ("sub-02/func/sub-02_task-faces_run-2_events.prt",
             "sub-02/func/sub-02_task-faces_run-2_bold.vtc", None),
            ("PRT/Müller/run1.prt", "VTC/Müller/run1_SCCAI.vtc", None),
            ("PRT/Müller/run1.prt", "VTC/Schmidt/run1_SCCAI.vtc",
             "the PRT file's folder says Müller, which the VTC file's path does not hold"),
            # Another finding of the pair does not hide whose its PRT file is.
            ("PRT/Schmidt/run1.prt", "VTC/Müller/run1_SCCAI_old.vtc",
             "the PRT file's folder says Schmidt, which the VTC file's path does not hold"),
        ]
        text = f"{len(pairs)}\r\n" + "".join(f"{n(prt)} {n(vtc)}\r\n" for prt, vtc, _ in pairs)

        code, out, err = tool("check", self.write_list(text.encode("utf-8-sig")))

        self.assertEqual((code, err), (1, ""), out)
        expected = [f"line {number + 1}, pair {number}, {n(prt)}: {why}"
                    for number, (prt, _, why) in enumerate(pairs, start=1) if why]
        expected.insert(-1, f"line 8, pair 7, {n('VTC/Müller/run1_SCCAI_old.vtc')}: the VTC file "
                            "does not exist")
        self.assertEqual(out.splitlines(), expected + ["3 of 7 pairs ready, 4 with problems."])

    def test_a_subject_s_own_list_names_another_s_protocol(self):
        """A list in a subject's folder, as make --split-by writes it, names no subject in
        its relative paths: where the host finds the files says whose they are."""
        for sub in ("S01", "S02"):
            for task in ("faces", "motor"):
                self.touch(f"PRT/{sub}/{task}_run1.prt")
                self.touch(f"VTC/{sub}/{task}_run1_SCCAI.vtc")
        code, out, err = tool("make", case.TARGET.path(self.root), "--split-by", "subject")
        self.assertEqual((code, err), (0, ""), out)
        own = case.TARGET.path(self.root / "VTC" / "S01" / "prtvtcfilelist.txt")
        code, out, _ = tool("check", own)
        self.assertEqual((code, out), (0, "2 of 2 pairs ready, 0 with problems.\n"))
        n = self.native
        pairs = [
            ("../../PRT/S02/faces_run1.prt", "faces_run1_SCCAI.vtc",
             "the PRT file's folder says S02, the VTC file's S01"),
            ("../../PRT/S01/faces_run1.prt", "motor_run1_SCCAI.vtc",
             "the PRT file's name says faces, the VTC file's motor"),
            # The list's own folder, S01, is not where this VTC file is.
            ("../../PRT/S01/faces_run1.prt", "../S02/faces_run1_SCCAI.vtc",
             "the PRT file's folder says S01, the VTC file's S02"),
        ]
        edited = self.write_list(f"{len(pairs)}\r\n" + "".join(
            f"{n(prt)} {n(vtc)}\r\n" for prt, vtc, _ in pairs), name="VTC/S01/edited.txt")

        code, out, err = tool("check", edited)

        self.assertEqual((code, err), (1, ""), out)
        self.assertEqual(out.splitlines(), [
            f"line {number + 1}, pair {number}, {n(prt)}: {why}"
            for number, (prt, _, why) in enumerate(pairs, start=1)] +
            ["0 of 3 pairs ready, 3 with problems."])

    def test_lists_from_a_spreadsheet_are_told_to_be_csv(self):
        self.touch("run1.prt")
        self.touch("run1.vtc")
        joined = ("paths joined by a comma or a semicolon, as a spreadsheet saved as CSV "
                  "writes them: separate the paths with a space")
        # Every cell quoted: the count reads as a count, each row as one pair.
        code, out, _ = tool("check", self.write_list(
            '"2"\r\n"run1.prt","run1.vtc"\r\n"run1.prt";"run1.vtc"\r\n'))
        # One line a pair: no other diagnosis, such as another machine, is looked for.
        self.assertEqual((code, out.splitlines()), (1, [
            f'line 2, pair 1, ,"run1.vtc": {joined}',
            f'line 3, pair 2, ;"run1.vtc": {joined}',
            "0 of 2 pairs ready, 2 with problems."]))
        # The count in a cell of its own row, beside the first pair's cells.
        for first in ["11,run1.prt,run1.vtc", "2;;", "2,,"]:
            with self.subTest(first=first):
                code, out, err = tool("check", self.write_list(f"{first}\r\nrun1.prt run1.vtc\r\n"))
                self.assertEqual((code, out), (2, ""))
                self.assertIn(f"\nprtvtc-list: its first line ({first}) is a row of a spreadsheet "
                              "saved as CSV: a list holds the number of pairs alone on its first "
                              "line", err)
        # A folder named with a comma is no CSV.
        self.touch("Smith, John/run1.vtc")
        code, out, _ = tool("check", self.write_list(
            f'1\r\nrun1.prt "{self.rel("Smith, John", "run1.vtc")}"\r\n'))
        self.assertEqual((code, out), (0, "1 of 1 pair ready, 0 with problems.\n"))
        code, _, err = tool("check", self.write_list("two,run1.prt,run1.vtc\r\n"))
        self.assertNotIn("CSV", err)

    def test_a_study_s_other_file_given_as_its_list_is_named(self):
        """A PRT file, the page or a VTC file, by name or by what it starts with, and a
        spreadsheet's table with its header row."""
        prt = b"FileVersion: 2\r\n\r\nResolutionOfTime: msec\r\n"
        instead = ("give the list that names it (prtvtcfilelist.txt in the study's "
                   "folder), or make one with: prtvtc-list make FOLDER")
        rows = [
            ("faces_run1.prt", prt, "is a PRT file, not a PRT-VTC list: " + instead),
            ("faces_run1.prt.txt", prt, "is a PRT file, not a PRT-VTC list: " + instead),
            ("renamed.txt", prt, "is a PRT file, not a PRT-VTC list: " + instead),
            ("run1.vtc", b"\x03\x00\x01\x00faces", "is a VTC file, not a PRT-VTC list: " + instead),
            ("prtvtcfilelist.html", b"<!DOCTYPE html>\n<html lang=\"en\">",
             "is a list's report page, not a PRT-VTC list: give the list it was written "
             "of ({}, the page's name with .txt)"),
            ("saved.htm", b"<html>", "is a list's report page, not a PRT-VTC list: give "
             "the list it was written of ({}, the page's name with .txt)"),
        ]
        for name, data, message in rows:
            with self.subTest(name=name):
                given = case.TARGET.path(self.touch(name, data))
                list_of_page = given.rsplit(".", 1)[0] + ".txt"
                code, out, err = self.typed("check", given)
                self.assertEqual((code, out, err),
                                 (2, "", f"prtvtc-list: {given} {message.format(list_of_page)}\n"))
        # report reads the list as check does, and writes no page of a PRT file.
        given = case.TARGET.path(self.root / "faces_run1.prt")
        self.assertEqual(self.typed("report", given),
                         (2, "", f"prtvtc-list: {given} {rows[0][2]}\n"))
        self.assertFalse((self.root / "faces_run1.html").exists())
        header = ("prtvtc-list: its first line names columns, as the header row of a spreadsheet "
                  "saved as CSV does: a list has no header")
        for first in ["prt,vtc", "PRT;VTC", '"prt","vtc"', "PRT file,VTC file", "vtc_path\tprt"]:
            with self.subTest(first=first):
                code, out, err = self.typed("check", self.write_list(
                    f"{first}\r\nrun1.prt,run1.vtc\r\n", name="runs.csv"))
                self.assertEqual((code, out), (2, ""))
                self.assertIn("does not start with the number of pairs", err)
                self.assertIn(header, err)
        # A path where the count belongs is no header.
        for first in ["prt/run1.prt prt/run1.vtc", "vtc.d\\run1.vtc"]:
            with self.subTest(first=first):
                code, out, err = self.typed("check", self.write_list(f"{first}\r\n", name="runs.txt"))
                self.assertEqual((code, out), (2, ""))
                self.assertNotIn("header", err)

    def test_files_named_with_curly_quotes_or_commas_are_their_names(self):
        """A list make writes of folders so named is ready, as the plugin links it."""
        folders = ["\u201cPilot\u201d", "\u2018pre\u2019", "x.vtc,y", "a.prt;b"]
        for folder in folders:
            self.touch(f"{folder}/run1.prt")
            self.touch(f"{folder}/run1.vtc")
        listed = self.write_list(f"{len(folders)}\r\n" + "".join(
            f"{self.rel(folder, 'run1.prt')} {self.rel(folder, 'run1.vtc')}\r\n"
            for folder in folders))
        code, out, _ = tool("check", listed)
        self.assertEqual((code, out), (0, f"{len(folders)} of {len(folders)} pairs ready, 0 with "
                                          "problems.\n"))
        # Where they name no file, they are what another program made of the list: that
        # is the pair's one line.
        (self.root / folders[0] / "run1.vtc").unlink()
        (self.root / folders[2] / "run1.prt").unlink()
        code, out, _ = tool("check", listed)
        self.assertEqual(code, 1)
        self.assertEqual([line.split(": ")[1].split(",")[0] for line in out.splitlines()[:-1]],
                         ["curly quotes", "paths joined by a comma or a semicolon"], out)

    def test_a_list_in_a_windows_code_page_on_a_utf8_system(self):
        if case.TARGET.windows:
            self.skipTest("Windows reads a list in its own code page")
        self.touch("Müller/a.prt")
        self.touch("Müller/a.vtc")
        code, out, _ = tool("check", self.write_list(
            "2\r\nM\xfcller/a.prt M\xfcller/a.vtc\r\nM\xfcller/b.prt M\xfcller/b.vtc\r\n"
            .encode("cp1252")))
        self.assertEqual(code, 1)
        lines = out.splitlines()
        self.assertEqual(lines[0], "the list is not UTF-8: it may have been saved in a Windows "
                                   "code page (such as 1252); save it as UTF-8")
        self.assertEqual(sum("not UTF-8" in line for line in lines), 1, out)
        # That is why none of its files is found: no move is guessed after it.
        self.assertNotIn("None of the VTC files", out)
        # The same list in UTF-8 is ready, and says nothing of code pages.
        code, out, _ = tool("check", self.write_list("1\r\nMüller/a.prt Müller/a.vtc\r\n"))
        self.assertEqual((code, out), (0, "1 of 1 pair ready, 0 with problems.\n"))

    def test_the_last_line_tells_of_what_follows_the_count(self):
        for name in ["run1", "run2", "run3"]:
            self.touch(f"{name}.prt")
            self.touch(f"{name}.vtc")
        cases = [
            ("2\r\nrun1.prt run1.vtc\r\nrun2.prt run2.vtc\r\nrun3.prt run3.vtc\r\n"
             "run1.prt run1.vtc\r\n",
             "2 of 2 counted pairs ready, 0 with problems; 2 more pairs follow the count."),
            ("1\r\nrun1.prt run1.vtc\r\nrun2.prt\r\n",
             "1 of 1 counted pair ready, 0 with problems; one more path follows the count."),
            ("0\r\nrun1.prt run1.vtc\r\n",
             "0 of 0 counted pairs ready, 0 with problems; 1 more pair follows the count."),
            ("1\r\nrun1.prt run1.vtc\r\nrun2.prt run2.vtc run3.prt\r\n",
             "1 of 1 counted pair ready, 0 with problems; 1 more pair follows the count, "
             "and one more path."),
        ]
        for text, last in cases:
            with self.subTest(text=text):
                code, out, _ = tool("check", self.write_list(text))
                self.assertEqual((code, out.splitlines()[-1]), (1, last))

    def test_a_list_that_ends_early(self):
        self.touch("a.prt")
        self.touch("a.vtc")
        code, out, _ = tool("check", self.write_list("3\na.prt a.vtc\n"))
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            "pairs 2 to 3: missing: the list ends after 1 of 3 pairs",
            "1 of 3 pairs ready, 2 with problems."])
        # The pairs never read are counted, not kept one by one.
        code, out, _ = tool("check", self.write_list("2147483647\na.prt a.vtc\n"))
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            "pairs 2 to 2147483647: missing: the list ends after 1 of 2147483647 pairs",
            "1 of 2147483647 pairs ready, 2147483646 with problems."])

    def test_whether_the_host_may_write_is_asked_of_the_system(self):
        """As a user other than root: the class of the file's bits this user falls
        in, and an access list that grants more than the bits show."""
        if os.geteuid() != 0:
            self.skipTest("needs root, to give files to another owner and user")
        self.touch("a.prt")
        # Owner, group, mode, whether an access list lets the user write; whether
        # the host could save a VTC file so.
        files = [(NOBODY, NOBODY, 0o644, False, True),  # the owner, who may write
                 (0, NOBODY, 0o464, False, True),       # in the file's group, which may write
                 (0, 0, 0o646, False, True),            # among the others, who may write
                 (0, 0, 0o664, False, False),           # among the others, who may not
                 (NOBODY, NOBODY, 0o466, False, False),  # the owner, who may not
                 (0, 0, 0o644, True, True)]              # granted by the access list
        for number in range(1, len(files) + 1):
            self.touch(f"v{number}.vtc")
        if not case.TARGET.windows:  # Wine does not ask a folder's bits
            self.touch("shut/w.vtc")
            self.touch("shut/w2.vtc")  # a folder asked once says so of each
        preexec_fn, env = self.as_nobody()
        lines = []
        for number, (owner, group, mode, access_list, writable) in enumerate(files, start=1):
            path = self.root / f"v{number}.vtc"
            os.chown(path, owner, group)
            os.chmod(path, mode)
            if access_list:
                subprocess.run(["setfacl", "-m", f"u:{NOBODY}:rw", path], check=True)
            if not writable:
                lines.append(f"line {number + 1}, pair {number}, v{number}.vtc: the VTC file "
                             "is read-only: the host cannot save it")
        pairs = [f"a.prt v{number}.vtc" for number in range(1, len(files) + 1)]
        if not case.TARGET.windows:
            os.chmod(self.root / "shut", 0o575)  # the owner, root, may write; nobody may not
            self.addCleanup(os.chmod, self.root / "shut", 0o755)
            for name in ("w.vtc", "w2.vtc"):
                pairs.append(f"a.prt shut/{name}")
                lines.append(f"line {len(pairs) + 1}, pair {len(pairs)}, shut/{name}: the VTC "
                             "file's folder cannot be written: the host cannot save it")
        listed = self.write_list(f"{len(pairs)}\n" + "".join(f"{pair}\n" for pair in pairs))

        code, out, _ = tool("check", listed, preexec_fn=preexec_fn, env=env)

        self.assertEqual(code, 1, out)
        self.assertEqual(out.splitlines()[:-1], lines)
        if not case.TARGET.windows:
            # A VTC path without a folder, in a list named without one: the folder
            # the host saves into is the one check runs in.
            os.chmod(self.root / "shut", 0o755)
            (self.root / "shut" / "list.txt").write_text("1\na.prt w.vtc\n")
            (self.root / "shut" / "a.prt").write_bytes(case.PRT)
            os.chmod(self.root / "shut", 0o575)
            code, out, _ = tool("check", "list.txt", cwd=self.root / "shut",
                                preexec_fn=preexec_fn, env=env)
            self.assertEqual((code, out.splitlines()[:-1]), (1, [
                "line 2, pair 1, w.vtc: the VTC file's folder cannot be written: the host "
                "cannot save it"]))

    def test_a_list_made_on_windows_travels_with_its_study(self):
        """Relative paths with backslashes, from a list made on Windows: a folder
        separator on every system, in check and in the plugin alike."""
        from stand_in_study import protocol_of
        self.study.make_vtc("S01/vtc/run1.vtc", 500)
        self.study.make_vtc("S01/vtc/run2.vtc", 500)
        self.touch("S01/prt/run1.prt")
        listed = self.write_list("2\r\nS01\\prt\\run1.prt S01\\vtc\\run1.vtc\r\n"
                                 "..\\study\\S01\\prt\\run2.prt S01/vtc\\run2.vtc\r\n")
        (self.root.parent / "study").mkdir(exist_ok=True)  # only run1's PRT file is there

        code, out, _ = tool("check", listed)

        self.assertEqual(out.splitlines(), [
            "line 3, pair 2, ..\\study\\S01\\prt\\run2.prt: the PRT file does not exist",
            "1 of 2 pairs ready, 1 with problems."])
        code, out, err = case.TARGET.run_plugin(self.study, open_file=listed)
        self.assertEqual((code, err), (0, ""))
        self.assertIn("Linked 2 of 2 pairs.\n", out)
        self.assertEqual(protocol_of((self.root / "S01/vtc/run1.vtc").read_bytes(),
                                     case.TARGET.encoding), "run1.prt")
        self.assertEqual(protocol_of((self.root / "S01/vtc/run2.vtc").read_bytes(),
                                     case.TARGET.encoding), "run2.prt")

    def test_a_list_from_another_machine(self):
        listed = self.write_list("2\r\nD:\\lab\\faces\\s1\\run1.prt D:\\lab\\faces\\s1\\run1.vtc\r\n"
                                 "D:\\lab\\faces\\s2\\run1.prt D:\\lab\\faces\\s2\\run1.vtc\r\n"
                                 if case.TARGET.windows else
                                 "2\n/lab/faces/s1/run1.prt /lab/faces/s1/run1.vtc\n"
                                 "/lab/faces/s2/run1.prt /lab/faces/s2/run1.vtc\n")
        code, out, _ = tool("check", listed)
        self.assertEqual(code, 1)
        shared = "D:\\lab\\faces" if case.TARGET.windows else "/lab/faces"
        self.assertEqual(out.splitlines()[-2],
                         "None of the VTC files of the list exists: the list may come from "
                         f"another machine, where its VTC paths begin with {shared}.")
        if case.TARGET.windows:
            return
        # Windows paths, which Linux cannot open: each pair says so, once.
        for first, second, shared in [
                ("C:\\lab\\faces\\s1\\run1", "C:\\lab\\faces\\s2\\run1", "C:\\lab\\faces"),
                ("c:\\lab\\faces\\s1\\run1", "c:\\lab\\faces\\s2\\run1", "c:\\lab\\faces"),
                ("\\\\server\\lab\\s1\\run1", "\\\\server\\lab\\s2\\run1", "\\\\server\\lab")]:
            listed = self.write_list(f"2\r\n{first}.prt {first}.vtc\r\n"
                                     f"{second}.prt {second}.vtc\r\n")
            code, out, _ = tool("check", listed)
            self.assertEqual((code, out.splitlines()), (1, [
                f"line 2, pair 1, {first}.vtc: a Windows path, which cannot be opened on this "
                "system",
                f"line 3, pair 2, {second}.vtc: a Windows path, which cannot be opened on this "
                "system",
                "None of the VTC files of the list exists: the list may come from another "
                f"machine, where its VTC paths begin with {shared}.",
                "0 of 2 pairs ready, 2 with problems."]))
        # The last line says Windows paths only when all of them are.
        listed = self.write_list("2\r\nC:\\lab\\s1\\run1.prt C:\\lab\\s1\\run1.vtc\r\n"
                                 "/lab/s2/run1.prt /lab/s2/run1.vtc\r\n")
        code, out, _ = tool("check", listed)
        self.assertEqual(code, 1)
        self.assertTrue(out.splitlines()[-2].startswith("None of the VTC files of the list "
                                                        "exists"), out)
        self.assertNotIn("Windows paths", out)
        # One Windows path among pairs that are there: that pair is named as one.
        self.touch("run1.prt")
        self.touch("run1.vtc")
        code, out, _ = tool("check", self.write_list(
            "2\r\nrun1.prt run1.vtc\r\nC:\\lab\\run2.prt C:\\lab\\run2.vtc\r\n"))
        self.assertEqual((code, out.splitlines()), (1, [
            "line 3, pair 2, C:\\lab\\run2.vtc: a Windows path, which cannot be opened on this "
            "system",
            "1 of 2 pairs ready, 1 with problems."]))

    def test_a_list_moved_from_the_folder_its_paths_start_in(self):
        """Relative paths are read from the list's own folder: a list moved into lists/
        names no VTC file, and the folder they start in is found."""
        self.touch("S01/run1.prt")
        self.touch("S01/run1.vtc")
        text = f"1\r\n{self.rel('S01', 'run1.prt')} {self.rel('S01', 'run1.vtc')}\r\n"
        code, out, _ = tool("check", self.write_list(text))
        self.assertEqual((code, out), (0, "1 of 1 pair ready, 0 with problems.\n"))
        for moved in ("lists/prtvtcfilelist.txt", "lists/old/prtvtcfilelist.txt"):
            with self.subTest(moved=moved):
                code, out, _ = tool("check", self.write_list(text, name=moved))
                self.assertEqual((code, out.splitlines()[-2:]), (1, [
                    "None of the VTC files of the list exists. Its relative paths are read from "
                    f"the list's own folder, but they start in {case.TARGET.path(self.root)}: the "
                    "list has probably been moved from there; move it back, or make it again "
                    "where it is.",
                    "0 of 1 pair ready, 1 with problems."]))
        # Found from no folder above it: what may have happened, and what to do.
        code, out, _ = tool("check", self.write_list("1\r\nS09/run1.prt S09/run1.vtc\r\n",
                                                     name="lists/nine.txt"))
        self.assertEqual(out.splitlines()[-2],
                         "None of the VTC files of the list exists. Its relative paths are read "
                         f"from the list's own folder ({case.TARGET.path(self.root / 'lists')}): if "
                         "the list has been moved, move it back to the folder they start in; if a "
                         "folder of the runs was renamed, give it back its name.")

    def test_a_list_whose_runs_were_renamed_has_not_been_moved(self):
        """Where the list's folder holds its PRT files or the first folder of its paths,
        the folder that is not there is named, and no move is guessed."""
        own = case.TARGET.path(self.root)
        said = ("None of the VTC files of the list exists. Its relative paths are read from the "
                f"list's own folder ({own}), ")
        rows = [
            # S01/runs/ renamed S01/vtc/: S01 is still there.
            ({"S01/vtc/run1.vtc", "S01/vtc/run1.prt"}, "S01/runs/run1",
             f"and the folder {self.rel('S01', 'runs')} is not there: if it was renamed or "
             "moved, give it back its name, or make the list again."),
            # runs/ renamed, its PRT files elsewhere still found.
            ({"vtc/run1.vtc", "prt/run1.prt"}, "runs/run1",
             "and the folder runs is not there: if it was renamed or moved, give it back its "
             "name, or make the list again."),
            ({"S01/run1.prt"}, "S01/run1",
             "but the VTC files are not where they lead: if they were renamed, moved or "
             "deleted, make the list again where they are."),
        ]
        for files, vtc, why in rows:
            with self.subTest(vtc=vtc):
                for name in files:
                    self.touch(name)
                prt = vtc.replace("runs/", "prt/") if "prt/run1.prt" in files else vtc
                code, out, _ = self.typed("check", self.write_list(
                    f"1\r\n{self.native(prt)}.prt {self.native(vtc)}.vtc\r\n"))
                self.assertEqual((code, out.splitlines()[-2]), (1, said + why), out)
                self.assertNotIn("moved, move it back", out)
                for name in files:
                    (self.root / name).unlink()

    def test_a_name_with_txt_after_its_extension_is_told_as_such(self):
        """A text editor saves run2.prt as run2.prt.txt: the one beside the listed one
        is named, and no path split at a space is guessed (it has no space)."""
        for name in ["faces_run2.prt", "faces_run2.vtc", "run3.prt.txt", "run3.vtc",
                     "run4.vtc", "sub/run5.vtc.txt", "sub/run5.prt"]:
            self.touch(name)
        code, out, _ = self.typed("check", self.write_list(
            "4\r\nfaces_run2.prt.txt faces_run2.vtc\r\nrun3.prt run3.vtc\r\n"
            f"run4.prt.txt run4.vtc\r\n{self.rel('sub', 'run5.prt')} "
            f"{self.rel('sub', 'run5.vtc')}\r\n"))
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            "line 2, pair 1, faces_run2.prt.txt: the PRT file does not exist; the list names "
            "faces_run2.prt.txt, and faces_run2.prt is in that folder: list it without .txt",
            "line 3, pair 2, run3.prt: the PRT file does not exist; run3.prt.txt is in that "
            "folder, saved with .txt after .prt: rename it run3.prt",
            "line 4, pair 3, run4.prt.txt: the PRT file does not exist",
            f"line 5, pair 4, {self.rel('sub', 'run5.vtc')}: the VTC file does not exist; "
            "run5.vtc.txt is in that folder, saved with .txt after .vtc: rename it run5.vtc",
            "0 of 4 pairs ready, 4 with problems."])

    def test_no_move_is_guessed_after_another_cause(self):
        self.touch("My Study/a.prt")
        self.touch("My Study/a.vtc")
        # A path with a space not quoted: no count would take in its pieces.
        code, out, _ = self.typed("check", self.write_list(
            f"1\r\n{self.rel('My Study', 'a.prt')} {self.rel('My Study', 'a.vtc')}\r\n"))
        self.assertEqual(code, 1)
        self.assertIn("a path with a space but no quotes, split in two?", out)
        self.assertIn("1 more pair follows, which the plugin will not read\n", out)
        self.assertNotIn("count of", out)
        self.assertNotIn("moved", out)
        # A pair shifted by a path missing, in a list whose other pairs follow the count.
        self.touch("b.prt")
        self.touch("b.vtc")
        code, out, _ = self.typed("check", self.write_list(
            "1\r\nb.vtc b.prt b.vtc\r\nb.prt b.vtc\r\n"))
        self.assertEqual(code, 1)
        self.assertIn("which the plugin will not read\n", out)
        self.assertNotIn("count of", out)

    def test_a_long_list_is_told_pair_by_pair_in_its_order(self):
        """Pairs are read a thousand at a time and their files looked at on
        threads: each finding still stands at its own pair, in the list's
        order, at the edges of those thousands too, and up to a list's end."""
        self.touch("a.prt")
        for n in range(1, 2601):
            self.touch(f"r{n}.vtc")
        self.touch("empty.vtc", b"")
        special = {1: ("a.prt", "gone1.vtc"), 1024: ("a.prt", "gone1024.vtc"),
                   1025: ("gone.prt", "r1025.vtc"), 1500: ("a.prt", "empty.vtc"),
                   2048: ("a.prt", "gone2048.vtc"), 2049: ("a.prt", "gone2049.vtc"),
                   2600: ("a.prt", "gone2600.vtc")}
        pairs = "".join(" ".join(special.get(n, ("a.prt", f"r{n}.vtc"))) + "\n"
                        for n in range(1, 2601))
        told = {1: "gone1.vtc: the VTC file does not exist",
                1024: "gone1024.vtc: the VTC file does not exist",
                1025: "gone.prt: the PRT file does not exist",
                1500: "empty.vtc: the VTC file is empty",
                2048: "gone2048.vtc: the VTC file does not exist",
                2049: "gone2049.vtc: the VTC file does not exist",
                2600: "gone2600.vtc: the VTC file does not exist"}
        code, out, _ = tool("check", self.write_list("2700\n" + pairs))
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            f"line {n + 1}, pair {n}, {what}" for n, what in told.items()] + [
            "pairs 2601 to 2700: missing: the list ends after 2600 of 2700 pairs",
            "2593 of 2700 pairs ready, 107 with problems."])
        # A quote that does not close stops the reading at its pair.
        special[1031] = ("a.prt", '"r1031.vtc')
        unclosed = "".join(" ".join(special.get(n, ("a.prt", f"r{n}.vtc"))) + "\n"
                           for n in range(1, 2601))
        code, out, _ = tool("check", self.write_list("2600\n" + unclosed))
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            f"line {n + 1}, pair {n}, {told[n]}" for n in (1, 1024, 1025)] + [
            "line 1032, pairs 1031 to 2600: not read: a quoted path does not close on its line",
            "1027 of 2600 pairs ready, 1573 with problems."])

    def test_an_empty_vtc_file_is_there(self):
        """So a list of empty files comes from this machine."""
        self.touch("empty.vtc", b"")
        self.touch("a.prt")
        code, out, _ = tool("check", self.write_list("1\r\na.prt empty.vtc\r\n"))
        self.assertEqual((code, out.splitlines()), (1, [
            "line 2, pair 1, empty.vtc: the VTC file is empty",
            "0 of 1 pair ready, 1 with problems."]))

    def test_what_cannot_be_read_as_a_list(self):
        cases = [
            ("two a.prt a.vtc", "The PRT-VTC file list does not start with the number of pairs."),
            ("-1", "The PRT-VTC file list does not start with the number of pairs."),
            ("+-2", "The PRT-VTC file list does not start with the number of pairs."),
            ("+-0\r\na.prt a.vtc\r\n",
             "The PRT-VTC file list does not start with the number of pairs."),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                code, out, err = tool("check", self.write_list(text))
                self.assertEqual((code, out), (2, ""))
                self.assertIn(message, err)
        # A first line that is a comment: a list has none.
        for first in ("#", "# subject 1"):
            code, out, err = tool("check", self.write_list(f"{first}\r\n1\r\na.prt a.vtc\r\n"))
            self.assertEqual((code, out), (2, ""))
            self.assertIn("\nprtvtc-list: its first line begins with #, as a comment does, but a "
                          "list has no comments: the number of pairs comes first, alone on its "
                          "line\n", err)
        # A path that begins with # is a path, quoted or naming a PRT or VTC file.
        self.touch("#1 run.prt")
        self.touch("#1 run.vtc")
        self.touch("#2.prt")
        self.touch("#2.vtc")
        code, out, _ = tool("check", self.write_list('2\r\n"#1 run.prt" "#1 run.vtc"\r\n'
                                                     "#2.prt #2.vtc\r\n"))
        self.assertEqual((code, out), (0, "2 of 2 pairs ready, 0 with problems.\n"))
        too_long = case.TARGET.path(self.root / ("l" * 1100 + ".txt"))
        code, out, err = tool("check", too_long)
        self.assertEqual((code, out, err), (2, "", f"prtvtc-list: {too_long}: the host cannot "
                                                   "open a list there: its path is too long\n"))
        if case.TARGET.windows:  # code page 1252 has no Japanese
            foreign = self.write_list("1\r\na.prt a.vtc\r\n", name="研究/list.txt")
            code, out, err = tool("check", foreign)
            self.assertEqual((code, out), (2, ""))
            self.assertEqual(err, f"prtvtc-list: {foreign}: the host cannot open a list there: "
                                  "its path has characters outside the system code page\n")
        code, _, err = tool("check", case.TARGET.path(self.root / "no such list.txt"))
        self.assertEqual(code, 2)
        self.assertIn("Not able to open the PRT-VTC file list.", err)
        self.assertIn(": No such file or directory", err)


if __name__ == "__main__":
    unittest.main(argv=[__file__] + case.setup_from_arguments(), verbosity=2)
