#!/usr/bin/env python3
"""prtvtc-list's command line, on one target (natively, or the Windows program
under Wine): its version and help, slips of the options, a folder or a list
dropped on it or double-clicked, and paths as a console hands them over.

usage: test_list_command_line.py HOST_BUILD_DIR PLUGIN TOOL CODE_PAGE [WINE_RUN]"""
import os
import re
import subprocess
import unittest
from pathlib import Path

import list_tool_case as case
from list_tool_case import ListToolCase, tool


# The project's one version, from the top CMakeLists.txt.
PROJECT_VERSION = re.search(
    r"project\(\S+ VERSION (\S+)",
    (Path(__file__).resolve().parents[2] / "CMakeLists.txt").read_text()).group(1)


class CommandLine(ListToolCase):
    def test_version_help_and_slips(self):
        for flag in ("--version", "-V"):
            code, out, _ = tool(flag)
            self.assertEqual((code, out.strip()), (0, f"prtvtc-list {PROJECT_VERSION}"))
        code, out, _ = tool("--help")
        self.assertEqual(code, 0)
        self.assertIn("check", out)
        self.assertIn("make", out)
        code, out, _ = tool("help", "make")
        self.assertEqual(code, 0)
        self.assertIn("--include", out)
        self.assertEqual(tool("help", "make"), tool("make", "--help"))
        code, out, err = tool("mkae", ".")
        self.assertEqual((code, out), (2, ""))
        self.assertEqual(err, "prtvtc-list: 'mkae' is not a prtvtc-list command; "
                              "did you mean 'make'?\n")
        for arguments in [(), ("check",), ("frobnicate",), ("check", "a", "b"),
                          ("make", "--no-such-option", "."), ("help", "frobnicate")]:
            with self.subTest(arguments=arguments):
                code, out, err = tool(*arguments)
                self.assertEqual((code, out), (2, ""))
                self.assertNotEqual(err, "")
                self.assertNotIn("Press Enter", out + err)  # no console of its own here

    def in_a_window_of_its_own(self, *arguments):
        """Runs prtvtc-list.exe as a double-click or a drop does: Wine gives a
        program on a terminal a console of its own. What it shows up to
        "Press Enter", which is then pressed; and its exit status."""
        import pty
        import select
        import time
        pid, terminal = pty.fork()
        if pid == 0:
            command = case.TARGET.program_command(case.TOOL, *arguments)
            os.execvp(command[0], command)
        shown, pressed, deadline = b"", 0.0, time.monotonic() + 120
        status = None
        while time.monotonic() < deadline and status is None:
            if select.select([terminal], [], [], 0.5)[0]:
                try:
                    shown += os.read(terminal, 4096)
                except OSError:
                    pass
            # Pressed again until it ends: a key pressed before the console
            # waits for it may be lost.
            if b"Press Enter" in shown and time.monotonic() - pressed > 2:
                time.sleep(0.5)
                os.write(terminal, b"\r")
                pressed = time.monotonic()
            finished, code = os.waitpid(pid, os.WNOHANG)
            if finished:
                status = os.waitstatus_to_exitcode(code)
        os.close(terminal)
        if status is None:
            os.kill(pid, 9)
            os.waitpid(pid, 0)
        # Without the terminal's escapes, line by line.
        text = re.sub(r"\x1b(\[[0-9;?]*[A-Za-z]|[()][0-9A-B]|[=>])", "",
                      shown.decode("utf-8", "replace")).replace("\r", "")
        return status, [line.rstrip() for line in text.split("\n")]

    def test_double_clicked_it_says_how_to_use_it(self):
        if not case.TARGET.windows:
            self.skipTest("a window of its own is a Windows console")
        status, lines = self.in_a_window_of_its_own()
        self.assertEqual(status, 0, lines)
        for wanted in ["Drop a study folder onto this program: it makes the folder's list",
                       "  prtvtc-list make FOLDER       pairs each VTC file with its PRT file: "
                       "the list",
                       "  prtvtc-list check LIST        says which pairs the plugin would not link",
                       "Press Enter to close this window."]:
            self.assertIn(wanted, lines)
        self.assertFalse(any("subcommand" in line for line in lines), lines)
        # A drop gets its work done, then the same last line.
        self.touch("a.prt")
        status, lines = self.in_a_window_of_its_own(self.write_list("1\r\na.prt a.vtc\r\n"))
        self.assertEqual(status, 1, lines)
        self.assertIn("0 of 1 pair ready, 1 with problems.", lines)
        self.assertIn("Press Enter to close this window.", lines)
        # Dropped, it is to be dropped again (typed, typed again).
        self.assertTrue(any(line.startswith("Mend what is named above, then drop it onto "
                                            "prtvtc-list again.") for line in lines), lines)

    def step_after_drop(self, lines):
        """The lines after the check's, joined as one: a console shows them wrapped."""
        return " ".join(lines[len(lines) - lines[::-1].index(""):]) if "" in lines else ""

    def mend_and_again(self, given, listed):
        """What a folder or list with problems ends with, typed at a prompt (as these
        tests run it): the command to type again, with the path as given."""
        return (f"Mend what is named above, then run it again:   prtvtc-list {given} "
                f"The list: {listed}")

    def test_a_folder_whose_runs_differ_names_them_and_what_to_do(self):
        """Named in the terminal, not only on a page that may never open; then what to
        do, fit to how the command was started."""
        prt = b"FileVersion: 2\r\n\r\nResolutionOfTime: msec\r\n\r\nNrOfConditions: %d\r\n"
        faces = b"\r\nfaces\r\n1\r\n%d 2000\r\n"
        for subject in range(1, 4):
            self.touch(f"lab/S0{subject}/run1.prt", prt % 2 + faces % (1000 + subject) +
                       b"\r\nhouses\r\n1\r\n3000 4000\r\n")
            self.touch(f"lab/S0{subject}/run1.vtc")
        self.touch("lab/S04/run1.prt", prt % 1 + faces % 1000)  # it lacks houses
        self.touch("lab/S04/run1.vtc")
        folder = case.TARGET.path(self.root / "lab")
        listed = case.TARGET.path(self.root / "lab" / "prtvtcfilelist.txt")
        code, out, err = case.typed(folder)
        self.assertEqual((code, err), (1, ""), out)
        lines = out.splitlines()
        self.assertIn("4 of 4 pairs ready, 0 with problems.", lines)
        header = lines.index("Runs that differ from their task's other runs:")
        self.assertEqual(lines[header + 1], f"  pair 4, {self.native('S04/run1.vtc')}: lacks "
                                            "condition houses, which most of the task's runs have")
        self.assertEqual(self.step_after_drop(lines), self.mend_and_again(folder, listed))

    def test_a_dropped_folder_is_made_and_checked(self):
        self.touch("My Study/S01/run1.prt", b"FileVersion: 2\r\nNrOfConditions: 0\r\n")
        self.study.make_vtc("My Study/S01/run1.vtc", 500)
        folder = case.TARGET.path(self.root / "My Study")
        code, out, err = tool(folder)
        self.assertEqual((code, err), (0, ""))
        listed = case.TARGET.path(self.root / "My Study" / "prtvtcfilelist.txt")
        page = case.TARGET.path(self.root / "My Study" / "prtvtcfilelist.html")
        lines = out.splitlines()
        self.assertEqual(lines[:5], [f"Wrote {listed} with 1 pair; 0 VTC files left out.",
                                     "", "1 of 1 pair ready, 0 with problems.",
                                     f"Wrote {page}: 1 pair, 1 ready, 0 with problems; "
                                     "0 runs differ from their task's other runs.", ""])
        self.assertIn("<div class='pair' id='pair-1'>",
                      (self.root / "My Study" / "prtvtcfilelist.html").read_text(encoding="utf-8"))
        # Then the next step, in the host.
        self.assertEqual(self.step_after_drop(lines),
                         "Next: in the host, open the VMR document that these runs belong to, "
                         f"run the plugin \"Protocol to VTC linker\" and pick this list: {listed}")
        self.assertTrue(all(len(line) <= 79 for line in lines[5:]), lines)
        # The worst of the statuses: make left one out, check found the rest ready; the
        # folder to give again as it was given, from here or in quotes.
        self.touch("My Study/S02/orphan.vtc")
        for given in [folder, "My Study", os.path.join(".", "My Study")]:
            with self.subTest(given=given):
                code, out, _ = tool(given, cwd=self.root)
                lines = out.splitlines()
                self.assertIn("1 of 1 pair ready, 0 with problems.", lines)
                self.assertEqual(code, 1, out)
                self.assertEqual(self.step_after_drop(lines),
                                 self.mend_and_again(f'"{given}"', listed))
        (self.root / "Faces").mkdir()
        self.touch("Faces/S01/run1.vtc")
        code, out, _ = tool("Faces", cwd=self.root)
        self.assertEqual(code, 2, out)  # no list: nothing to mend and give again
        self.assertNotIn("Mend", out)
        # A folder with more words after it is no drop.
        code, out, err = tool(folder, "extra")
        self.assertEqual((code, out), (2, ""))
        self.assertIn("is not a prtvtc-list command", err)

    def test_a_dropped_list_is_checked(self):
        self.touch("a.prt")
        code, out, _ = tool(self.write_list("1\r\na.prt a.vtc\r\n"))
        self.assertEqual(code, 1)
        lines = out.splitlines()
        self.assertEqual(lines[:3], ["line 2, pair 1, a.vtc: the VTC file does not exist",
                                     "None of the VTC files of the list exists. Its relative "
                                     "paths are read from the list's own folder "
                                     f"({case.TARGET.path(self.root)}), but the VTC files are "
                                     "not where they lead: if they were renamed, moved or "
                                     "deleted, make the list again where they are.",
                                     "0 of 1 pair ready, 1 with problems."])
        self.assertTrue(self.step_after_drop(lines).startswith("Mend what is named above"))
        self.touch("a.vtc")
        listed = self.write_list("1\r\na.prt a.vtc\r\n")
        code, out, _ = tool(listed)
        self.assertEqual(code, 0)
        self.assertTrue(self.step_after_drop(out.splitlines()).endswith(
            f"and pick this list: {listed}"), out)

    def test_a_dropped_file_that_is_no_list_says_what_to_drop(self):
        # Explorer drops a folder onto the program; elsewhere it is typed after its name.
        instead = ("drop the study's folder onto prtvtc-list to make its list of PRT-VTC pairs, "
                   "or a list (a .txt file) to check it" if case.TARGET.windows else
                   "prtvtc-list FOLDER, with the study's folder, makes its list of PRT-VTC "
                   "pairs; prtvtc-list LIST, with a list (a .txt file), checks it")
        for name, kind in [("sub-01/run1.prt", "a PRT file"), ("sub-01/run1.vtc", "a VTC file"),
                           ("run5.prt.txt", "a PRT file")]:
            with self.subTest(name=name):
                dropped = case.TARGET.path(self.touch(name))
                code, out, err = tool(dropped)
                self.assertEqual((code, out), (2, ""))
                self.assertEqual(" ".join(err.split("\n")).strip(),
                                 f"prtvtc-list: {name.split('/')[-1]} is {kind}: {instead}")

    def test_help_fits_a_console_and_shows_this_systems_paths(self):
        # The user guide's own example study.
        own, other = (("D:\\Faces", "/data/") if case.TARGET.windows else ("/data/faces", ":\\"))
        for command in ([], ["check"], ["make"], ["protocols"], ["report"]):
            with self.subTest(command=command):
                code, out, _ = tool(*command, "--help")
                self.assertEqual(code, 0)
                for line in out.splitlines():
                    self.assertLessEqual(len(line), 80, line)
                    # An example stands whole on a line of its own.
                    if "prtvtc-list " in line and line.startswith("  prtvtc-list"):
                        self.assertFalse(line.rstrip().endswith(("--output", "--include")), line)
                if command:
                    self.assertIn(f"  prtvtc-list {command[0]} {own}", out)
                self.assertNotIn(other, out)
        # Options broken at no hyphen: each option's name stands whole at the line's start.
        _, out, _ = tool("make", "--help")
        for option in ("--prt FILE", "-o,--output LIST", "--include GLOB ...",
                       "--exclude GLOB ...", "--absolute", "-v,--verbose"):
            self.assertIn("\n  " + option + " ", out)
        self.assertIn('section "Which PRT file a VTC file gets"', " ".join(out.split()))

    def test_a_path_with_a_space_not_quoted_is_named(self):
        (self.root / "Mein K\u00f6ln").mkdir()
        folder = case.TARGET.path(self.root / "Mein K\u00f6ln")
        first, rest = folder.rsplit(" ", 1)
        code, out, err = tool("make", first, rest)
        self.assertEqual((code, out), (2, ""))
        self.assertEqual(err, f"prtvtc-list: '{rest}' was not expected: a path with a space goes "
                              f'in double quotes: "{folder}"\n')
        # Not after a path: CLI11's words, which name it.
        code, _, err = tool("make", folder, "--absolute", "extra")
        self.assertEqual(code, 2)
        self.assertIn("extra", err)
        self.assertNotIn("double quotes", err)

    def test_a_path_with_a_space_given_alone_not_quoted_is_named(self):
        """The folder-alone form tells what make tells: the words are a path's."""
        self.touch("My Study/S01/run1.prt")
        self.touch("My Study/S01/run1.vtc")
        hint = ("prtvtc-list: 'Study' was not expected: a path with a space goes in double "
                'quotes: "My Study"\n')
        for arguments in [("My", "Study"), ("make", "My", "Study")]:
            with self.subTest(arguments=arguments):
                self.assertEqual(self.typed(*arguments), (2, "", hint))
        self.assertFalse((self.root / "My Study" / "prtvtcfilelist.txt").exists())
        # Words that name nothing together are an unknown command, as before.
        code, out, err = self.typed("My", "Stud")
        self.assertEqual((code, out), (2, ""))
        self.assertIn("'My' is not a prtvtc-list command, nor a file or folder", err)

    def test_a_misspelt_option_gets_the_one_meant(self):
        rows = [
            (("make", ".", "--splitby", "subject"),
             "'--splitby' is not an option of make; did you mean '--split-by'?"),
            (("make", "--ouptut=x.txt", "."),
             "'--ouptut' is not an option of make; did you mean '--output'?"),
            (("check", "--verbos", "x.txt"),
             "'--verbos' is not an option of check; did you mean '--verbose'?"),
            (("report", "x.txt", "--outptu", "x.html"),
             "'--outptu' is not an option of report; did you mean '--output'?"),
            (("protocols", ".", "--condtion", "kind"),
             "'--condtion' is not an option of protocols; did you mean '--condition'?"),
            (("check", "x.txt", "--frobnicate"),
             "'--frobnicate' is not an option of check; its options are --help, --verbose and "
             "--report (prtvtc-list help check tells what each does)"),
        ]
        for arguments, message in rows:
            with self.subTest(arguments=arguments):
                self.assertEqual(self.typed(*arguments), (2, "", f"prtvtc-list: {message}\n"))

    def test_alone_on_a_terminal_it_says_how_to_use_it(self):
        """Typed at a prompt with nothing after it; to a pipe, the error it was."""
        status, lines = self.in_a_window_of_its_own() if case.TARGET.windows else \
            self.on_a_terminal()
        self.assertEqual(status, 0, lines)
        for wanted in ["  prtvtc-list make FOLDER       pairs each VTC file with its PRT file: "
                       "the list",
                       "  prtvtc-list FOLDER            makes FOLDER's list, checks it, writes "
                       "its page"]:
            self.assertIn(wanted, lines)
        self.assertFalse(any("subcommand" in line for line in lines), lines)
        code, out, err = tool()
        self.assertEqual((code, out), (2, ""))
        self.assertIn("A subcommand is required", err)

    def test_windows_paths_as_a_console_hands_them_over(self):
        """A rooted path is a path, not an option; cmd hands "C:\\My Study\\" over with its
        closing quote escaped by the final backslash, and the folder is still found."""
        if not case.TARGET.windows:
            self.skipTest("paths as a Windows console hands them over")
        self.touch("My Study/S01/run1.prt")
        self.study.make_vtc("My Study/S01/run1.vtc", 500)
        folder = case.TARGET.path(self.root / "My Study")
        listed = folder + "\\prtvtcfilelist.txt"
        rooted = str(self.root / "My Study")  # /tmp/...: under Wine, the root of drive Z:
        code, out, err = tool("make", rooted, cwd=self.root)
        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(out, f"Wrote {listed} with 1 pair; 0 VTC files left out.\n")
        batch = self.root / "make.bat"
        for line in (f'"{case.TARGET.path(case.TOOL)}" make "{folder}\\" --absolute',
                     f'"{case.TARGET.path(case.TOOL)}" make "{folder}\\"'):
            with self.subTest(line=line):
                batch.write_bytes(("@" + line + "\r\n").encode("utf-8"))
                result = subprocess.run(case.TARGET.program_command("cmd", "/c", case.TARGET.path(
                    batch)), capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
                out = result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
                self.assertEqual(result.returncode, 0, out + result.stderr.decode())
                self.assertIn(f"Wrote {listed} with 1 pair", out)
                self.assertNotIn('"', out)

    def on_a_terminal(self, *arguments):
        """Runs prtvtc-list with a terminal for its input and output: what it shows, and
        its exit status."""
        import pty
        pid, terminal = pty.fork()
        if pid == 0:
            command = case.TARGET.program_command(case.TOOL, *arguments)
            os.execvp(command[0], command)
        shown = b""
        while True:
            try:
                chunk = os.read(terminal, 4096)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        _, code = os.waitpid(pid, 0)
        os.close(terminal)
        text = shown.decode("utf-8", "replace").replace("\r", "")
        return os.waitstatus_to_exitcode(code), [line.rstrip() for line in text.split("\n")]


if __name__ == "__main__":
    unittest.main(argv=[__file__] + case.setup_from_arguments(), verbosity=2)
