#!/usr/bin/env python3
"""prtvtc-list report over a generated BIDS study of up to 20,000 runs (500
subjects x 2 sessions x 4 tasks x 5 runs, empty VTC files and a PRT file beside
each), side by side with its floor and with check on the same list, in two
shapes: own timings (every PRT file's content its own) and one design (each
task's run has the same content for every subject). The floor is the least the
report must ask of the file system, on the tool's threads: check's questions
of each pair, every PRT file read whole, and a page of the report's size
written (bench_floor_report, built beside the tool). Each is run as a program
of its own, as a user runs it, the three taking turns for five rounds and the
best of each kept. For each: the floor's, check's and report's time, report
against its floor and against check, the page's size and bytes per run, and
the time headless Chromium takes from the start of navigation until the page
is laid out (best of three); at 20,000 runs, whether the goals are met.

usage: bench_report.py [TOOL [FLOOR]] (default: build/bench/prtvtc_list/prtvtc-list,
       and bench/bench_floor_report in the same build)
       bench_report.py --study FOLDER [--one-design] (the larger study of own
       timings, or of one design, left in FOLDER, to profile the report over;
       make it a list there with prtvtc-list make FOLDER)"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "list_tool"))
from page_in_browser import chromium_command  # noqa: E402

TASKS = ("faces", "motor", "reading", "rest")


def prt(seed):
    text = ("FileVersion:        2\r\n\r\nResolutionOfTime:   msec\r\n\r\nExperiment:         x\r\n"
            "\r\nNrOfConditions:     3\r\n")
    for place, (name, colour) in enumerate((("famous", "230 159 0"), ("scrambled", "86 180 233"),
                                             ("fixation", "0 158 115"))):
        # 20011 is a prime above the number of runs: no two seeds give the same times.
        starts = [10000 + 30000 * block + (seed * 7919 + block * 104729 + place * 13) % 20011
                  for block in range(place, 12, 3)]
        text += f"\r\n{name}\r\n{len(starts)}\r\n"
        text += "".join(f"{s:8d} {s + 12000:8d}\r\n" for s in starts)
        text += f"Color: {colour}\r\n"
    return text


def make_study(folder, subjects, own):
    seed = 0
    for subject in range(1, subjects + 1):
        for session in (1, 2):
            func = folder / f"sub-{subject:03d}" / f"ses-{session}" / "func"
            func.mkdir(parents=True)
            for task_place, task in enumerate(TASKS):
                for run in range(1, 6):
                    seed += 1
                    name = f"sub-{subject:03d}_ses-{session}_task-{task}_run-{run}"
                    (func / f"{name}_bold.vtc").write_bytes(b"\0")
                    content = prt(seed if own else task_place * 10 + run)
                    (func / f"{name}_events.prt").write_text(content, newline="")


ROUNDS = 5
# The tool's own number of threads for a study's files: as many as there are
# processors, at most eight.
THREADS = min(os.cpu_count() or 1, 8)


def seconds(command, cwd):
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def best_interleaved(commands, cwd):
    """Each command's best time, the commands taking turns round after round,
    so that a change in the machine's load falls on all of them alike."""
    best = [float("inf")] * len(commands)
    for _ in range(ROUNDS):
        for place, command in enumerate(commands):
            best[place] = min(best[place], seconds(command, cwd))
    return best


LAYOUT = ("<script>document.body.offsetHeight;"
          "document.body.setAttribute('data-laid-out', String(performance.now()));</script>")


def chromium_seconds(page, scratch):
    """From navigation until the whole page, every row, is laid out."""
    copy = scratch / "timed.html"
    copy.write_text(page.read_text(encoding="utf-8").replace("</body>", LAYOUT + "</body>"),
                    encoding="utf-8")
    result = subprocess.run(chromium_command(1280, 900, scratch / "profile")
                            + ["--dump-dom", copy.as_uri()], capture_output=True, text=True,
                            timeout=300)
    marker = 'data-laid-out="'
    at = result.stdout.find(marker)
    return float(result.stdout[at + len(marker):result.stdout.index('"', at + len(marker))]) / 1000


# The goals at the larger size: report at most this many times its floor, the
# page laid out within this many seconds, and its size growing linearly: its
# bytes a run at most this many times those at the smaller size.
MOST_RATIO = 1.5
MOST_CHROMIUM = 5.0
MOST_GROWTH = 1.05


def goals(ratio, laid_out, bytes_per_run, smaller_bytes_per_run):
    missed = [name for name, met in (("floor", ratio <= MOST_RATIO),
                                     ("chromium", laid_out <= MOST_CHROMIUM),
                                     ("size", bytes_per_run <= MOST_GROWTH * smaller_bytes_per_run))
                                    if not met]
    return "met" if not missed else "missed: " + ", ".join(missed)


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--study":
        make_study(Path(sys.argv[2]), 500, "--one-design" not in sys.argv[3:])
        return
    # Both are run from the study's folder.
    tool = Path(sys.argv[1] if len(sys.argv) > 1
                else ROOT / "build/bench/prtvtc_list/prtvtc-list").resolve()
    floor = Path(sys.argv[2] if len(sys.argv) > 2
                 else tool.parents[1] / "bench" / "bench_floor_report").resolve()
    print(f"{'shape':>12} {'runs':>7} {'floor s':>8} {'check s':>8} {'report s':>9} "
          f"{'/floor':>7} {'/check':>7} {'page MB':>8} {'bytes/run':>10} {'chromium s':>11}  goals")
    for own in (True, False):
        smaller = None
        for subjects in (50, 500):
            scratch = Path(tempfile.mkdtemp(prefix="ptvl-report-bench-"))
            try:
                study = scratch / "study"
                make_study(study, subjects, own)
                subprocess.run([str(tool), "make", str(study)], check=True,
                               stdout=subprocess.DEVNULL)
                listed = str(study / "prtvtcfilelist.txt")
                page = study / "prtvtcfilelist.html"
                # The first page tells the floor its size; each report after it
                # finds that page there, as a user's second run does.
                subprocess.run([str(tool), "report", listed], cwd=study,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                size = page.stat().st_size
                floor_command = [str(floor), listed, str(size), str(THREADS)]
                subprocess.run(floor_command, check=True)  # stops the bench where it fails
                low, check, report = best_interleaved(
                    [floor_command,
                     [str(tool), "check", listed], [str(tool), "report", listed]], study)
                runs = subjects * 2 * len(TASKS) * 5
                laid_out = min(chromium_seconds(page, scratch) for _ in range(3))
                said = goals(report / low, laid_out, size / runs, smaller) if smaller else ""
                smaller = size / runs
                print(f"{'own timings' if own else 'one design':>12} {runs:>7} {low:>8.3f} "
                      f"{check:>8.3f} {report:>9.3f} {report / low:>7.2f} {report / check:>7.2f} "
                      f"{size / 1e6:>8.1f} {size / runs:>10.0f} {laid_out:>11.2f}  {said}",
                      flush=True)
            finally:
                shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
