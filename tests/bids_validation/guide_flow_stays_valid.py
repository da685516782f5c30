#!/usr/bin/env python3
"""The user guide's BIDS flow leaves a BIDS dataset valid: the BIDS validator
(the npm package bids-validator, which scripts/install-deps installs into
build/tools) is run on a small dataset before and after prtvtc-list's
commands with their defaults, as the guide gives them (protocols, then make,
then the page, and the other ways the guide writes a list: the folder alone,
-o with a name alone, --split-by), and every error it did not report before
fails the check. First the validator is shown to reject what it must: a PRT
file beside an events file and a list at the dataset's top, as earlier
versions wrote them.

usage: guide_flow_stays_valid.py PRTVTC_LIST BIDS_VALIDATOR"""
import gzip
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

SUBJECTS = ("01", "02")
RUNS = ("1", "2")
# The voxels of each run's image: enough for the validator to read it as one.
SHAPE = (4, 4, 4, 10)


def nifti(shape, repetition_time):
    """A gzipped NIfTI-1 image of bytes, with the header fields the validator reads."""
    header = bytearray(348)
    struct.pack_into("<i", header, 0, 348)
    struct.pack_into("<8h", header, 40, len(shape), *shape, *([1] * (7 - len(shape))))
    struct.pack_into("<hh", header, 70, 2, 8)  # unsigned bytes, 8 bits each
    struct.pack_into("<8f", header, 76, 1.0, 2.0, 2.0, 2.0, repetition_time, 1.0, 1.0, 1.0)
    struct.pack_into("<ff", header, 108, 352.0, 1.0)  # the voxels' offset, the scaling's slope
    header[123] = 2 | 8  # millimetres and seconds
    struct.pack_into("<hh", header, 252, 1, 1)  # a scanner's qform and sform
    for row, values in enumerate(((2, 0, 0, 0), (0, 2, 0, 0), (0, 0, 2, 0))):
        struct.pack_into("<4f", header, 280 + 16 * row, *values)
    header[344:348] = b"n+1\0"
    voxels = 1
    for size in shape:
        voxels *= size
    # Bytes that do not compress: a gzipped image smaller than its header is rejected.
    return gzip.compress(bytes(header) + bytes(4) + os.urandom(voxels), mtime=0)


def make_dataset(root, vtc_bytes):
    """Two subjects of two runs of task faces, each run's image, events and VTC file."""
    def write(relative, data):
        path = root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data if isinstance(data, bytes) else data.encode())

    write("dataset_description.json", json.dumps(
        {"Name": "Faces", "BIDSVersion": "1.9.0", "Authors": ["A. Author", "B. Author"]}))
    write("README", "Two subjects who saw famous and scrambled faces, two runs each.\n" * 4)
    write("participants.tsv", "participant_id\n" + "".join(f"sub-{s}\n" for s in SUBJECTS))
    write("task-faces_bold.json", json.dumps(
        {"TaskName": "faces", "RepetitionTime": 2.0, "SliceTiming": [0.0, 0.5, 1.0, 1.5]}))
    # The VTC files are no BIDS files: a lab that keeps them in the dataset says so.
    write(".bidsignore", "*.vtc\n")
    for sub in SUBJECTS:
        for run in RUNS:
            name = f"sub-{sub}/func/sub-{sub}_task-faces_run-{run}"
            write(f"{name}_bold.nii.gz", nifti(SHAPE, 2.0))
            # Each run's own timings, as a randomised design gives them.
            onsets = (4 + int(sub), 10 + int(run))
            write(f"{name}_events.tsv", "onset\tduration\ttrial_type\n"
                  f"{onsets[0]}\t2\tfamous\n{onsets[1]}\t2\tscrambled\n")
            write(f"{name}_bold.vtc", vtc_bytes)


def vtc_file():
    """A VTC file's bytes as check reads one: a header and some voxels."""
    # Version 3, no protocol name, one 1x1x1 box of 2 volumes: what check asks
    # is only that the file is there, readable, not empty and writable.
    return b"\x03\x00" + b"\x00" * 64


def errors_of(validator, dataset):
    """The validator's errors, each (its key, the file it names or '')."""
    result = subprocess.run([validator, str(dataset), "--json", "--ignoreWarnings"],
                            capture_output=True, text=True, timeout=300)
    try:
        issues = json.loads(result.stdout)["issues"]
    except (ValueError, KeyError) as error:
        raise SystemExit(f"bids-validator said nothing to read ({error}); status "
                         f"{result.returncode}, stderr:\n{result.stderr}")
    found = set()
    for issue in issues["errors"]:
        files = [entry["file"]["relativePath"] for entry in issue.get("files", [])
                 if entry.get("file")]
        found.update((issue["key"], path) for path in files or [""])
    return found


def run(tool, *arguments):
    result = subprocess.run([tool, *arguments], capture_output=True, text=True,
                            stdin=subprocess.DEVNULL, timeout=300)
    print(f"$ prtvtc-list {' '.join(arguments)}  (exit status {result.returncode})")
    print(result.stdout + result.stderr, end="")
    if result.returncode != 0:
        raise SystemExit(f"prtvtc-list {arguments[0]} failed with status {result.returncode}")


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    tool, validator = (str(Path(argument).resolve()) for argument in sys.argv[1:])
    if not Path(validator).is_file():
        raise SystemExit(f"{validator} is not there: scripts/install-deps installs bids-validator")
    work = Path(tempfile.mkdtemp(prefix="ptvl-bids-"))
    try:
        dataset = work / "faces"
        make_dataset(dataset, vtc_file())
        before = errors_of(validator, dataset)
        print(f"before: {len(before)} errors {sorted(before)}")

        # What the validator must reject, or its silence proves nothing.
        earlier = work / "earlier"
        shutil.copytree(dataset, earlier)
        (earlier / "sub-01/func/sub-01_task-faces_run-1_events.prt").write_text("FileVersion: 2\n")
        (earlier / "prtvtcfilelist.txt").write_text("0\n")
        rejected = errors_of(validator, earlier) - before
        wanted = {("NOT_INCLUDED", "/sub-01/func/sub-01_task-faces_run-1_events.prt"),
                  ("NOT_INCLUDED", "/prtvtcfilelist.txt")}
        if rejected != wanted:
            raise SystemExit(f"bids-validator does not reject what it must: {sorted(rejected)}, "
                             f"where {sorted(wanted)} were wanted")

        # The guide's flow, each command with its defaults; a list and a page
        # of some runs first, so that those the flow writes replace them and
        # leave their .bak.
        list_file = dataset / "derivatives" / "prtvtc-list" / "prtvtcfilelist.txt"
        run(tool, "protocols", str(dataset))
        run(tool, "make", str(dataset), "--include", "sub-01_*", "--report")
        run(tool, "make", str(dataset))
        run(tool, "check", str(list_file))
        run(tool, "report", str(list_file))
        run(tool, str(dataset))
        run(tool, "make", str(dataset), "-o", "rerun.txt", "--include", "sub-02_*")
        run(tool, "make", str(dataset), "--split-by", "subject")
        written = sorted(path.relative_to(dataset).as_posix()
                         for path in (dataset / "derivatives").rglob("*") if path.is_file())
        print("written:", *written, sep="\n  ")
        after = errors_of(validator, dataset)
        new = sorted(after - before)
        if new:
            print("bids-validator's new errors after the guide's flow:", *new, sep="\n  ")
            return 1
        own = "derivatives/prtvtc-list/"
        wanted = {own + name for name in (
            "dataset_description.json", "prtvtcfilelist.txt", "prtvtcfilelist.txt.bak",
            "prtvtcfilelist.html", "prtvtcfilelist.html.bak", "rerun.txt",
            "sub-01/prtvtcfilelist.txt", "sub-01/func/sub-01_task-faces_run-1_events.prt")}
        if not wanted <= set(written):
            raise SystemExit(f"the flow did not write {sorted(wanted - set(written))}")

        print(f"after: no new error ({len(after)} errors, as before)")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
