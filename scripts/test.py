"""The steps of scripts/test, run side by side (step_runner.py): configure,
build and test each preset, with the release package checks among the tests
of the three builds handed out; boot the Wine prefixes of the two Windows
builds while they build; fuzz each fuzzer briefly; lint. The tests of each
build and the fuzzers' runs are counted (scripts/test_counts.py), for the
command's last line.

usage: python3 scripts/test.py (scripts/test runs it, once the packages are in)"""
import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from step_runner import Step, StepRunner  # noqa: E402
from test_counts import ctest_counts, fuzz_counts  # noqa: E402

PRESETS = ("mingw", "mingw64", "sanitize", "threads", "fuzz", "linux", "native")
FUZZ_SECONDS = 25
LOGS = Path("build/test-logs")
# ctest keeps no more of a test's output than this in its JUnit file, where
# the counts of its cases stand at the end.
KEPT_OUTPUT = str(64 * 1024 * 1024)


def steps(cores, fuzzers):
    # A build alone keeps only some of a large machine's cores busy (a few
    # long files, then the links): two side by side, each with half.
    jobs = max(2, cores // 2)
    # The builds and lint wait for every preset to be configured (a few
    # seconds), so that they start in the order listed below.
    configured = [f"{preset}: configure" for preset in PRESETS]

    def configure(preset):
        return Step(f"{preset}: configure", [["cmake", "--preset", preset]])

    def build(preset):
        return Step(f"{preset}: build", [["cmake", "--build", "--preset", preset, "-j", str(jobs)]],
                    needs=configured, cores=jobs)

    def tests(preset, needs=()):
        # Every test of the build, the package check of a build that is handed out among them.
        # They wait on Wine, on files and on each other much of the time: a core.
        # ctest's JUnit file says how each entry ended, with its output: the
        # count of its cases where it runs a suite of them.
        junit = (LOGS / f"{preset}-tests.xml").resolve()
        return Step(f"{preset}: tests",
                    [["ctest", "--preset", preset, "--output-junit", str(junit),
                      "--test-output-size-passed", KEPT_OUTPUT,
                      "--test-output-size-failed", KEPT_OUTPUT]],
                    needs=[f"{preset}: build", *needs], counted=lambda _log: ctest_counts(junit))

    def prefix(preset, whose):
        # The tests' own fixture, run while the build goes on: the tests then
        # find the prefix booted, and only start its server.
        create, stop = {"own": ("wine_prefix_create", "wine_prefix_stop"),
                        "other user's": ("wine_prefix_other_user_create",
                                         "wine_prefix_other_user_stop")}[whose]
        # Booting mostly waits on Wine's server: it keeps a quarter of a core busy.
        return Step(f"{preset}: boot the {whose} Wine prefix",
                    [["ctest", "--preset", preset, "-R", f"^{create}$"],
                     ["ctest", "--preset", preset, "-R", f"^{stop}$"]],
                    needs=[f"{preset}: configure"], cores=0.25)

    def wine_tests(preset):
        return tests(preset, needs=[f"{preset}: boot the own Wine prefix",
                                    f"{preset}: boot the other user's Wine prefix"])

    def fuzz(fuzzer):
        return Step(f"fuzz: {fuzzer} for {FUZZ_SECONDS} s",
                    [["scripts/fuzz", str(FUZZ_SECONDS), fuzzer]], needs=["fuzz: build"],
                    shown="runs per second|ERROR|property", counted=fuzz_counts)

    # Listed first, started first: the Windows builds lead to the longest
    # chain (their tests under Wine); then the longest steps, so that none
    # starts late and runs on alone.
    return [
        *[configure(preset) for preset in PRESETS],
        *[prefix(preset, whose) for preset in ("mingw", "mingw64")
          for whose in ("own", "other user's")],
        build("mingw"), build("mingw64"),
        wine_tests("mingw"), wine_tests("mingw64"),
        # Lint reads what configuring the native and the linux build wrote.
        Step("lint", [["scripts/lint", "-j", str(jobs)]], needs=configured, cores=jobs),
        # The fuzzers take 25 seconds however busy the machine is: not last,
        # where two builds fill the machine better.
        build("fuzz"), tests("fuzz"),
        *[fuzz(fuzzer) for fuzzer in fuzzers],
        build("sanitize"), tests("sanitize"),
        build("threads"), tests("threads"),
        build("linux"), tests("linux"),
        build("native"), tests("native"),
        # The guide's BIDS flow leaves a dataset valid, as bids-validator judges
        # it (scripts/install-deps puts it in build/tools): the native program's.
        Step("bids-validator: the guide's BIDS flow",
             [[sys.executable, "tests/bids_validation/guide_flow_stays_valid.py",
               "build/native/prtvtc_list/prtvtc-list",
               "build/tools/bids-validator/node_modules/.bin/bids-validator"]],
             needs=["native: build"]),
    ]


def main():
    os.chdir(Path(__file__).resolve().parent.parent)
    cores = len(os.sched_getaffinity(0))
    fuzzers = subprocess.run(["scripts/fuzz", "--list"], check=True, capture_output=True,
                             text=True).stdout.split()
    return StepRunner(steps(cores, fuzzers), cores, LOGS).run()


if __name__ == "__main__":
    sys.exit(main())
