"""How many tests a step of scripts/test ran, passed and failed, read from
what the step leaves behind:
- ctest's report of a build's tests (its JUnit file): an entry that runs a
  GoogleTest program or a Python unittest suite counts as the cases that its
  own summary says ran, passed, failed and were skipped; any other entry
  counts as one test. An entry that failed counts one failure at least,
  whatever its cases say (it ended badly after them: a sanitizer's report at
  exit, a time-out). Disabled entries and those that skipped themselves are
  skipped; an entry ctest could not run failed.
- scripts/fuzz's output: each input a fuzzer ran is a test, the one that
  failed (a finding ends the fuzzer) or a fuzzer that ran none a failure."""
import re
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass
from pathlib import Path


@dataclass
class Counts:
    passed: int = 0
    failed: int = 0
    skipped: int = 0

    def __add__(self, other):
        return Counts(self.passed + other.passed, self.failed + other.failed,
                      self.skipped + other.skipped)

    def total(self):
        return self.passed + self.failed + self.skipped

    def line(self):
        """The form a reader of the closing line (a CI) looks for."""
        return f"{self.passed} passed, {self.failed} failed" + (
            f", {self.skipped} skipped" if self.skipped else "")


# As unittest ends its output: "Ran 8 tests in 0.048s", a blank line, "OK"
# or "FAILED", with what was not ok: "(failures=1, errors=2, skipped=1)".
_UNITTEST_SUMMARY = re.compile(
    r"^Ran (\d+) tests? in [0-9.]+s\n\n(?:OK|FAILED|NO TESTS RAN)(?: \((.*)\))?$", re.M)
_GTEST_RAN = re.compile(r"^\[==========\] (\d+) tests? from \d+ test (?:suites?|cases?) ran\.",
                        re.M)
_GTEST_LINE = re.compile(r"^\[  (PASSED|FAILED|SKIPPED) *\] (\d+) tests?[.,]", re.M)


def _unittest_cases(output):
    counts = None
    for ran in _UNITTEST_SUMMARY.finditer(output):
        outcome = dict(part.split("=", 1)
                       for part in (ran.group(2) or "").split(", ") if "=" in part)
        failed = sum(int(outcome.get(key, 0))
                     for key in ("failures", "errors", "unexpected successes"))
        skipped = int(outcome.get("skipped", 0))
        # A test's failing subtests count each: no fewer than none passed.
        passed = max(0, int(ran.group(1)) - failed - skipped)
        counts = (counts or Counts()) + Counts(passed, failed, skipped)
    return counts


def _gtest_cases(output):
    counts = None
    for ran in _GTEST_RAN.finditer(output):
        found = {"PASSED": 0, "FAILED": 0, "SKIPPED": 0}
        # Its summary's lines follow it, up to the next program's output.
        following = _GTEST_RAN.search(output, ran.end())
        # ("[  FAILED  ] Suite.Name" lines below the counts name the failures.)
        for line in _GTEST_LINE.finditer(output, ran.end(),
                                         following.start() if following else len(output)):
            found[line.group(1)] = int(line.group(2))
        counts = (counts or Counts()) + Counts(found["PASSED"], found["FAILED"], found["SKIPPED"])
    return counts


def cases_in(output):
    """The cases that a GoogleTest program's or a unittest suite's summary in
    output says ran; None where output holds no such summary."""
    found = [counts for counts in (_gtest_cases(output), _unittest_cases(output)) if counts]
    return sum(found, Counts()) if found else None


def entry_counts(status, skipped_message, output):
    """What one ctest entry counts: status as ctest's JUnit file has it (run,
    fail, notrun, disabled)."""
    if status == "disabled" or (status == "notrun" and skipped_message.startswith("SKIP_")):
        return Counts(skipped=1)
    failed = status != "run"
    cases = cases_in(output)
    if cases is None:
        return Counts(failed=1) if failed else Counts(passed=1)
    if failed and cases.failed == 0:
        cases.failed = 1
    return cases


def ctest_counts(junit_path):
    """What the entries of ctest's JUnit file count; None where there is no
    such file (ctest ended before writing it)."""
    try:
        suite = ElementTree.parse(junit_path).getroot()
    except (OSError, ElementTree.ParseError):
        return None
    counts = Counts()
    for case in suite.iter("testcase"):
        skipped = case.find("skipped")
        counts += entry_counts(case.get("status", ""),
                               skipped.get("message", "") if skipped is not None else "",
                               case.findtext("system-out") or "")
    return counts


_FUZZ_RUNS = re.compile(r"^(\S+): (\d+) runs, \d+ runs per second$", re.M)
_FUZZ_FAILED = re.compile(r"^(\S+) (?:found a failing input|ran no input)", re.M)


def fuzz_counts(log_path):
    """What the fuzzers that scripts/fuzz ran count, from its output."""
    try:
        output = Path(log_path).read_text(errors="replace")
    except OSError:
        return None
    runs = {match.group(1): int(match.group(2)) for match in _FUZZ_RUNS.finditer(output)}
    failed = {match.group(1) for match in _FUZZ_FAILED.finditer(output)}
    if not runs and not failed:
        return None
    counts = Counts()
    for fuzzer in runs.keys() | failed:
        fails = 1 if fuzzer in failed else 0
        counts += Counts(passed=max(0, runs.get(fuzzer, 0) - fails), failed=fails)
    return counts
