#!/usr/bin/env python3
"""scripts/test's closing line: how the tests of its steps are counted from
ctest's JUnit file and scripts/fuzz's output, and that the line comes last,
in the form a CI reads, with the command's exit status."""
import contextlib
import io
import re
import sys
import tempfile
import unittest
from pathlib import Path
from xml.sax.saxutils import escape

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from step_runner import Step, StepRunner  # noqa: E402
from test_counts import Counts, cases_in, ctest_counts, entry_counts, fuzz_counts  # noqa: E402

UNITTEST_OK = """test_a (__main__.A.test_a) ... ok
test_b (__main__.A.test_b) ... ok

----------------------------------------------------------------------
Ran 8 tests in 0.048s

OK
"""
UNITTEST_SKIPS = "Ran 5 tests in 0.1s\n\nOK (skipped=2)\n"
UNITTEST_FAILS = """======================================================================
FAIL: test_b (__main__.T.test_b)
----------------------------------------------------------------------
AssertionError: what the test printed:
Ran 99 tests in 1s
OK

----------------------------------------------------------------------
Ran 10 tests in 0.000s

FAILED (failures=1, errors=2, skipped=1)
"""
GTEST = """[==========] Running 15 tests from 3 test suites.
[ RUN      ] Lists.Read
[  FAILED  ] Lists.Read (0 ms)
[  SKIPPED ] Lists.CodePage (0 ms)
[==========] 15 tests from 3 test suites ran. (12 ms total)
[  PASSED  ] 12 tests.
[  SKIPPED ] 2 tests, listed below:
[  SKIPPED ] Lists.CodePage
[  SKIPPED ] Lists.Other
[  FAILED  ] 1 test, listed below:
[  FAILED  ] Lists.Read

 1 FAILED TEST
"""
GTEST_UNDER_WINE = ("[==========] 3 tests from 1 test suite ran. (5 ms total)\r\n"
                    "[  PASSED  ] 3 tests.\r\n")


class EntryCounts(unittest.TestCase):
    def test_each_kind_of_entry(self):
        rows = [
            # status, skipped message, output, counts
            ("run", "", "fine\n", Counts(passed=1)),
            ("fail", "", "broken\n", Counts(failed=1)),
            ("notrun", "SKIP_RETURN_CODE=77", "", Counts(skipped=1)),
            ("disabled", "", "Disabled", Counts(skipped=1)),
            # ctest counts an entry it could not start as failed.
            ("notrun", "Unable to find executable", "", Counts(failed=1)),
            ("run", "", UNITTEST_OK, Counts(passed=8)),
            ("run", "", UNITTEST_SKIPS, Counts(passed=3, skipped=2)),
            ("fail", "", UNITTEST_FAILS, Counts(passed=6, failed=3, skipped=1)),
            ("fail", "", "Ran 3 tests in 0.1s\n\nFAILED (unexpected successes=1)\n",
             Counts(passed=2, failed=1)),
            # Every case passed, and then the entry failed: a sanitizer's
            # report at exit, a time-out.
            ("fail", "", UNITTEST_OK + "==1==ERROR: LeakSanitizer: detected memory leaks\n",
             Counts(passed=8, failed=1)),
            # Cut off before its summary: the entry alone.
            ("fail", "", "Ran 4 tests in 1s\n", Counts(failed=1)),
            ("fail", "", GTEST, Counts(passed=12, failed=1, skipped=2)),
            # Under Wine its lines end in CR LF.
            ("run", "", GTEST_UNDER_WINE, Counts(passed=3)),
            # Two suites in one entry.
            ("run", "", UNITTEST_OK + GTEST_UNDER_WINE, Counts(passed=11)),
        ]
        for status, message, output, counts in rows:
            with self.subTest(status=status, output=output[-60:]):
                self.assertEqual(entry_counts(status, message, output), counts)

    def test_output_without_a_summary_has_no_cases(self):
        for output in ["", "Ran the walk in 3 s\nOK\n", "[  PASSED  ] 3 tests.\n"]:
            with self.subTest(output=output):
                self.assertIsNone(cases_in(output))


def junit(cases):
    """A JUnit file as ctest writes it: (name, status, skipped message, output)."""
    rows = []
    for name, status, message, output in cases:
        rows.append(f'\t<testcase name="{name}" classname="{name}" time="0.1" status="{status}">')
        if status == "fail":
            rows.append('\t\t<failure message=""/>')
        if message:
            rows.append(f'\t\t<skipped message="{escape(message)}"/>')
        rows.append(f"\t\t<system-out>{escape(output)}</system-out>\n\t</testcase>")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="(empty)" tests="0">\n'
            + "\n".join(rows) + "\n</testsuite>\n")


class FileCounts(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)

    def test_a_junit_file_adds_its_entries(self):
        path = self.folder / "tests.xml"
        path.write_text(junit([
            ("wine_prefix_create", "run", "", "booted\n"),
            ("unit_tests", "fail", "", GTEST),
            ("list_check", "run", "", "<&>\n" + UNITTEST_SKIPS),
            ("off", "disabled", "", "Disabled"),
        ]), encoding="utf-8")
        self.assertEqual(ctest_counts(path), Counts(passed=16, failed=1, skipped=5))

    def test_no_junit_file_or_a_broken_one_counts_nothing(self):
        broken = self.folder / "broken.xml"
        broken.write_text('<testsuite><testcase name="a" status="run">', encoding="utf-8")
        self.assertIsNone(ctest_counts(self.folder / "none.xml"))
        self.assertIsNone(ctest_counts(broken))

    def test_fuzzers_runs(self):
        rows = [
            ("=== fuzz_a for 25s\nfuzz_a: 2033 runs, 78 runs per second\n", Counts(passed=2033)),
            # A finding ends the fuzzer: the run that found it failed.
            ("fuzz_a: 40 runs, 20 runs per second\n"
             "fuzz_a found a failing input: build/fuzz/fuzz-findings/fuzz_a-crash-1\n",
             Counts(passed=39, failed=1)),
            ("fuzz_a: 0 runs, 0 runs per second\nfuzz_a ran no input: INFO: ...\n",
             Counts(failed=1)),
            ("fuzz_a: 5 runs, 5 runs per second\nfuzz_b: 7 runs, 7 runs per second\n",
             Counts(passed=12)),
        ]
        for text, counts in rows:
            with self.subTest(text=text):
                log = self.folder / "fuzz.log"
                log.write_text("$ scripts/fuzz 25 fuzz_a\n" + text, encoding="utf-8")
                self.assertEqual(fuzz_counts(log), counts)
        log = self.folder / "other.log"
        log.write_text("$ scripts/fuzz 25 fuzz_a\nfuzz_a is not built\n", encoding="utf-8")
        self.assertIsNone(fuzz_counts(log))
        self.assertIsNone(fuzz_counts(self.folder / "none.log"))


CLOSING_LINE = re.compile(r"^(\d+) passed, (\d+) failed(?:, (\d+) skipped)?$")


class ClosingLine(unittest.TestCase):
    """The runner's whole output, of small steps."""

    def run_steps(self, steps):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            status = StepRunner(steps(self.folder), 2, self.folder / "logs").run()
        return status, output.getvalue().splitlines()

    @staticmethod
    def writes_junit(path, cases):
        return [sys.executable, "-c",
                f"import pathlib; pathlib.Path({str(path)!r}).write_text({junit(cases)!r})"]

    def test_passing_steps_end_with_their_counts(self):
        def steps(folder):
            xml = folder / "tests.xml"
            return [
                Step("build", [["true"]]),
                Step("tests", [self.writes_junit(xml, [("a", "run", "", UNITTEST_SKIPS),
                                                       ("b", "run", "", "")])],
                     needs=["build"], counted=lambda _log: ctest_counts(xml)),
                Step("fuzz", [["echo", "fuzz_a: 10 runs, 5 runs per second"]],
                     counted=fuzz_counts),
            ]
        status, lines = self.run_steps(steps)
        self.assertEqual(status, 0)
        self.assertEqual(lines[-1], "14 passed, 0 failed, 2 skipped")
        self.assertTrue(lines[-2].startswith("Every step passed"), lines)
        self.assertEqual(sum(1 for line in lines if CLOSING_LINE.match(line)), 1, lines)

    def test_a_failed_step_fails_the_command_and_counts_a_failure(self):
        def steps(folder):
            xml = folder / "tests.xml"
            return [
                # No test of its own: it counts as one failure.
                Step("lint", [["false"]]),
                Step("build", [["true"]]),
                Step("tests", [self.writes_junit(xml, [("a", "run", "", UNITTEST_OK)])],
                     needs=["build"], counted=lambda _log: ctest_counts(xml)),
                # Its tests, one failed, and no more.
                Step("other tests", [self.writes_junit(folder / "other.xml",
                                                        [("u", "fail", "", GTEST)]), ["false"]],
                     counted=lambda _log: ctest_counts(folder / "other.xml")),
                # Not run: nothing to count.
                Step("after lint", [["true"]], needs=["lint"], counted=fuzz_counts),
            ]
        status, lines = self.run_steps(steps)
        self.assertEqual(status, 1)
        self.assertEqual(lines[-1], "20 passed, 2 failed, 2 skipped")
        self.assertTrue(lines[-2].startswith("Failed after"), lines)

    def test_counts_of_a_failed_run_say_nothing_passed(self):
        status, lines = self.run_steps(lambda folder: [Step("build", [["false"]])])
        self.assertEqual(status, 1)
        self.assertEqual(lines[-1], "0 passed, 1 failed")


if __name__ == "__main__":
    unittest.main(verbosity=2)
