#!/usr/bin/env python3
"""Builds the release package and checks it: exactly the DLL, prtvtc-list.exe
and the user guide, and both binaries carrying the project's version in the
version resource that Windows shows under Properties > Details.

usage: check_package.py BUILD_DIR VERSION"""
import re
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

CONTENTS = {"ProtocolToVTCLinker.dll", "prtvtc-list.exe", "USER-GUIDE.txt"}
README = Path(__file__).resolve().parents[2] / "README.md"


def expected_guide(version):
    """The README's user sections as the guide must hold them, with CR LF."""
    readme = README.read_text(encoding="utf-8")
    sections = re.findall(r"<!-- user guide -->(.*?)<!-- end of user guide -->", readme, re.S)
    text = f"Protocol to VTC linker {version}\n\n" + "".join(s.strip() + "\n" for s in sections)
    return text.replace("\n", "\r\n").encode("utf-8")


def version_resource(binary):
    """The binary's resources as windres writes them back as .rc text."""
    return subprocess.run(["i686-w64-mingw32-windres", "-i", str(binary), "-O", "rc"],
                          check=True, capture_output=True, text=True).stdout


def value(resource, key):
    match = re.search(rf'VALUE "{key}", "([^"]*)"', resource)
    return match.group(1) if match else None


def check_binary(path, version, problems):
    resource = version_resource(path)
    numbers = ", ".join(version.split(".") + ["0"])
    for fixed in ("FILEVERSION", "PRODUCTVERSION"):
        if f"{fixed} {numbers}" not in resource:
            problems.append(f"{path.name}: {fixed} is not {numbers}")
    expected = {"FileVersion": version, "ProductVersion": version,
                "ProductName": "Protocol to VTC linker", "OriginalFilename": path.name}
    for key, wanted in expected.items():
        if value(resource, key) != wanted:
            problems.append(f"{path.name}: {key} is {value(resource, key)!r}, not {wanted!r}")
    if not value(resource, "FileDescription"):
        problems.append(f"{path.name}: no FileDescription")


def main():
    build, version = Path(sys.argv[1]), sys.argv[2]
    subprocess.run(["cmake", "--build", str(build), "--target", "package"], check=True,
                   capture_output=True)
    package = build / f"ProtocolToVTCLinker-{version}-win32.zip"
    problems = []
    with zipfile.ZipFile(package) as archive, tempfile.TemporaryDirectory() as scratch:
        names = set(archive.namelist())
        if names != CONTENTS:
            problems.append(f"the package holds {sorted(names)}, not {sorted(CONTENTS)}")
        archive.extractall(scratch)
        for binary in ("ProtocolToVTCLinker.dll", "prtvtc-list.exe"):
            if binary in names:
                check_binary(Path(scratch) / binary, version, problems)
        guide = (Path(scratch) / "USER-GUIDE.txt").read_bytes() if "USER-GUIDE.txt" in names else b""
        if guide != expected_guide(version):
            problems.append("the user guide is not the README's user sections")
        for section in (b"## Using it", b"prtvtc-list check", b"Protocol files linked to VTCs."):
            if section not in guide:
                problems.append(f"the user guide lacks {section.decode()!r}")
        if b"## Building and testing" in guide:
            problems.append("the user guide holds the developers' sections")
    for problem in problems:
        print(problem)
    print(f"{package.name}: {len(names)} files, {'problems' if problems else 'as it should be'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
