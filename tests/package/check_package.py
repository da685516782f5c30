#!/usr/bin/env python3
"""Builds this build's release package and checks it: one top-level folder of
the package's name holding exactly the plugin, prtvtc-list, the user guide as
plain text and HTML, and the changes by version; the binaries' tables; on
Windows their version resource, which Windows shows under Properties >
Details; on Linux the packaged plugin loaded into the stand-in host for a run.

usage: check_package.py BUILD_DIR VERSION BUILD [--objdump OBJDUMP --windres WINDRES]
                        [--host-dir STAND_IN_HOST_BUILD_DIR]
BUILD: win32, win64 or linux-x86_64"""
import argparse
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile
from pathlib import Path

TESTS = Path(__file__).resolve().parents[1]
sys.path[:0] = [str(TESTS / "library_tables"), str(TESTS / "end_to_end")]
from library_tables import plugin_problems, program_problems  # noqa: E402
from stand_in_study import SUCCESS, Study, Target, linked, log, protocol_of  # noqa: E402

README = TESTS.parent / "README.md"
GUIDES = ("USER-GUIDE.txt", "USER-GUIDE.html")
CHANGES = "CHANGELOG.txt"


def binaries(build):
    if build.startswith("win"):
        return "ProtocolToVTCLinker.dll", "prtvtc-list.exe"
    return "ProtocolToVTCLinker.so", "prtvtc-list"


def expected_guide(version, build):
    """The README's user sections as the guide must hold them."""
    readme = README.read_text(encoding="utf-8")
    sections = re.findall(r"<!-- user guide -->(.*?)<!-- end of user guide -->", readme, re.S)
    text = f"Protocol to VTC linker {version}\n\n" + "".join(s.strip() + "\n" for s in sections)
    if build.startswith("win"):
        text = text.replace("\n", "\r\n")  # for Notepad
    return text.encode("utf-8")


def guide_problems(folder, version, build):
    problems = []
    text = (folder / "USER-GUIDE.txt").read_bytes()
    if text != expected_guide(version, build):
        problems.append("the plain-text guide is not the README's user sections")
    if b"## Building and testing" in text:
        problems.append("the user guide holds the developers' sections")
    html = (folder / "USER-GUIDE.html").read_text(encoding="utf-8")
    wanted = ['<meta charset="utf-8">', f"<h1>Protocol to VTC linker {version}</h1>",
              "<h2>Using it</h2>", "<th>Line</th>", "<th>Package</th>",
              "<td><code>Protocol linker&gt; Started...</code></td>",
              "<code>prtvtc-list check LIST [--verbose]</code>", "Protocol files linked to VTCs."]
    problems += [f"the HTML guide lacks {w!r}" for w in wanted if w not in html]
    if "|---|" in html or "<!--" in html:
        problems.append("the HTML guide holds Markdown that was not rendered")
    for name in ("win32.zip", "win64.zip", "linux-x86_64.tar.gz"):
        if f"ProtocolToVTCLinker-&lt;version&gt;-{name}" not in html:
            problems.append(f"the HTML guide does not name the {name} package")
    return problems


def version_problems(windres, path, version):
    """The version resource, as windres writes it back as .rc text."""
    resource = subprocess.run([windres, "-i", str(path), "-O", "rc"], check=True,
                              capture_output=True, text=True).stdout

    def value(key):
        match = re.search(rf'VALUE "{key}", "([^"]*)"', resource)
        return match.group(1) if match else None

    problems = []
    numbers = ", ".join(version.split(".") + ["0"])
    for fixed in ("FILEVERSION", "PRODUCTVERSION"):
        if f"{fixed} {numbers}" not in resource:
            problems.append(f"{path.name}: {fixed} is not {numbers}")
    expected = {"FileVersion": version, "ProductVersion": version,
                "ProductName": "Protocol to VTC linker", "OriginalFilename": path.name}
    for key, wanted in expected.items():
        if value(key) != wanted:
            problems.append(f"{path.name}: {key} is {value(key)!r}, not {wanted!r}")
    if not value("FileDescription"):
        problems.append(f"{path.name}: no FileDescription")
    return problems


def run_problems(host_dir, plugin, tool, version):
    """The packaged plugin in the stand-in host, and the packaged tool, for one run."""
    problems = []
    result = subprocess.run([str(tool), "--version"], capture_output=True, text=True)
    if result.stdout.strip() != f"prtvtc-list {version}":
        problems.append(f"prtvtc-list --version printed {result.stdout!r} {result.stderr!r}")
    target = Target(host_dir, plugin)
    study = Study(target)
    try:
        vtc = study.make_vtc("sub-01/func/sub-01_task-faces_run-01_bold.vtc")
        study.write("sub-01/func/sub-01_task-faces_run-01_events.prt", "stand-in PRT")
        listed = study.root / "prtvtcfilelist.txt"
        made = subprocess.run([str(tool), "make", str(study.root)], capture_output=True)
        if made.returncode != 0 or not listed.exists():
            problems.append(f"prtvtc-list make failed: {made.stderr!r}")
            return problems
        code, out, err = target.run_plugin(study, open_file=str(listed))
        expected = log("Number of PRT-VTC pairs: 1",
                       *linked("sub-01/func/sub-01_task-faces_run-01_bold.vtc",
                               "sub-01_task-faces_run-01_events.prt"),
                       "Linked 1 of 1 pairs.", SUCCESS)
        if (code, out, err) != (0, expected, ""):
            problems.append(f"the run through the stand-in host: {code} {out!r} {err!r}")
        if protocol_of(vtc.read_bytes()) != "sub-01_task-faces_run-01_events.prt":
            problems.append("the VTC does not carry its protocol after the run")
    finally:
        study.close()
    return problems


def unpack(package, into):
    if package.suffix == ".zip":
        with zipfile.ZipFile(package) as archive:
            names = archive.namelist()
            archive.extractall(into)
            modes = {info.filename: info.external_attr >> 16 for info in archive.infolist()}
    else:
        with tarfile.open(package) as archive:
            names = [m.name + ("/" if m.isdir() else "") for m in archive.getmembers()]
            modes = {m.name: m.mode for m in archive.getmembers()}
            archive.extractall(into, filter="data") if hasattr(tarfile, "data_filter") \
                else archive.extractall(into)
    return names, modes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir", type=Path)
    parser.add_argument("version")
    parser.add_argument("build", choices=["win32", "win64", "linux-x86_64"])
    parser.add_argument("--objdump")
    parser.add_argument("--windres")
    parser.add_argument("--host-dir")
    arguments = parser.parse_args()
    build, version = arguments.build, arguments.version
    subprocess.run(["cmake", "--build", str(arguments.build_dir), "--target", "package"],
                   check=True, capture_output=True)
    top = f"ProtocolToVTCLinker-{version}-{build}"
    package = arguments.build_dir / (top + (".zip" if build.startswith("win") else ".tar.gz"))
    plugin_name, tool_name = binaries(build)
    wanted = {plugin_name, tool_name, *GUIDES, CHANGES}
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        names, modes = unpack(package, scratch)
        files = {n for n in names if not n.endswith("/")}
        outside = sorted(n for n in names if n.rstrip("/") != top and not n.startswith(top + "/"))
        if outside:
            problems.append(f"not inside the folder {top}: {outside}")
        held = {n[len(top) + 1:] for n in files if n.startswith(top + "/")}
        if held != wanted:
            problems.append(f"the package holds {sorted(held)}, not {sorted(wanted)}")
        folder = Path(scratch) / top
        plugin, tool = folder / plugin_name, folder / tool_name
        if held == wanted:
            problems += guide_problems(folder, version, build)
            changes = (folder / CHANGES).read_text(encoding="utf-8")
            if changes != (README.parent / "CHANGELOG.md").read_text(encoding="utf-8") or \
                    f"\n## {version}\n" not in changes:
                problems.append(f"{CHANGES} is not CHANGELOG.md, or has no section for {version}")
            problems += [f"{plugin_name}: {p}"
                         for p in plugin_problems(str(plugin), build, arguments.objdump)]
            problems += [f"{tool_name}: {p}"
                         for p in program_problems(str(tool), build, arguments.objdump)]
            if build.startswith("win"):
                for binary in (plugin, tool):
                    problems += version_problems(arguments.windres, binary, version)
            else:
                if not modes.get(f"{top}/{tool_name}", 0) & 0o111:
                    problems.append(f"{tool_name} is not executable in the package")
                problems += run_problems(arguments.host_dir, plugin, tool, version)
    for problem in problems:
        print(problem)
    print(f"{package.name}: {len(names)} entries, {'problems' if problems else 'as it should be'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
