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
import shutil
import subprocess
import sys
import tarfile
import tempfile
import zipfile
from html.parser import HTMLParser
from pathlib import Path

TESTS = Path(__file__).resolve().parents[1]
sys.path[:0] = [str(TESTS / "library_tables"), str(TESTS / "end_to_end")]
from library_tables import plugin_problems, program_problems  # noqa: E402
from stand_in_study import SUCCESS, Study, Target, linked, log, protocol_of  # noqa: E402

GUIDES = ("USER-GUIDE.txt", "USER-GUIDE.html")
CHANGES = "CHANGELOG.txt"


def binaries(build):
    if build.startswith("win"):
        return "ProtocolToVTCLinker.dll", "prtvtc-list.exe"
    return "ProtocolToVTCLinker.so", "prtvtc-list"


PACKAGES = {"win32": "the 32-bit Windows package", "win64": "the 64-bit Windows package",
            "linux-x86_64": "the Linux package"}


def text_guide_problems(text, version, build):
    """The plain-text guide: rendered, not the Markdown source, 80 columns wide."""
    problems = []
    windows = build.startswith("win")
    if windows != (b"\r\n" in text) or (windows and b"\n" in text.replace(b"\r\n", b"")):
        problems.append("the plain-text guide's line ends are not "
                        + ("CR LF, for Notepad" if windows else "LF"))
    lines = text.decode("utf-8").replace("\r\n", "\n").split("\n")
    first = f"This guide is for {PACKAGES[build]}, ProtocolToVTCLinker-{version}-{build}."
    if lines[:3] != [f"Protocol to VTC linker {version}", "", first]:
        problems.append(f"the plain-text guide does not start with its title and {first!r}")
    for number, line in enumerate(lines, start=1):
        # Only a path with no space in it may be wider: nothing can break it.
        if len(line) > 80 and len(line.split()) > 1:
            problems.append(f"the plain-text guide's line {number} is {len(line)} columns wide")
    for markdown in ("|---|", "```", "<!--", "`prtvtc-list"):
        if any(markdown in line for line in lines):
            problems.append(f"the plain-text guide holds Markdown: {markdown!r}")
    for wanted in ("Using it", "Protocol files linked to VTCs.", "What the log says"):
        if not any(wanted in line for line in lines):
            problems.append(f"the plain-text guide lacks {wanted!r}")
    if any("Building and testing" in line for line in lines):
        problems.append("the user guide holds the developers' sections")
    return problems


def guide_problems(folder, version, build):
    problems = text_guide_problems((folder / "USER-GUIDE.txt").read_bytes(), version, build)
    html = (folder / "USER-GUIDE.html").read_text(encoding="utf-8")
    wanted = ['<meta charset="utf-8" />', f'<h1 class="title">Protocol to VTC linker {version}</h1>',
              f"This guide is for {PACKAGES[build]}, <code>ProtocolToVTCLinker-{version}-{build}</code>.",
              '<h2 id="using-it">Using it</h2>', "<th>Line</th>", "<th>Package</th>",
              "<td><code>Protocol linker&gt; Started...</code></td>",
              "<code>prtvtc-list check LIST [--verbose]</code>", "Protocol files linked to VTCs."]
    problems += [f"the HTML guide lacks {w!r}" for w in wanted if w not in html]
    if "|---|" in html or "<!--" in html:
        problems.append("the HTML guide holds Markdown that was not rendered")
    for name in ("win32.zip", "win64.zip", "linux-x86_64.tar.gz"):
        if f"ProtocolToVTCLinker-&lt;version&gt;-{name}" not in html:
            problems.append(f"the HTML guide does not name the {name} package")
    # The same source shows each system's own paths.
    text = (folder / "USER-GUIDE.txt").read_text(encoding="utf-8")
    own, other = (("C:\\Studies\\Faces", "/data/studies/faces") if build.startswith("win")
                  else ("/data/studies/faces", "C:\\Studies\\Faces"))
    for guide, content in (("plain-text", text), ("HTML", html)):
        if own not in content or other in content:
            problems.append(f"the {guide} guide does not show {own} in place of {other}")
        # What is about Windows itself stays a Windows path in every package.
        if "C:\\Program Files (x86)" not in content:
            problems.append(f"the {guide} guide no longer names C:\\Program Files (x86)")
    problems += browser_problems(folder / "USER-GUIDE.html")
    return problems


class Headings(HTMLParser):
    """The section headings' ids, and where the contents list links."""

    def __init__(self):
        super().__init__()
        self.ids, self.links, self.in_contents = [], [], 0
        self.body = {}

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "nav" and attributes.get("id") == "TOC":
            self.in_contents += 1
        elif tag == "a" and self.in_contents and attributes.get("href", "").startswith("#"):
            self.links.append(attributes["href"][1:])
        elif tag in ("h2", "h3", "h4") and not self.in_contents and "id" in attributes:
            self.ids.append(attributes["id"])
        elif tag == "body":
            self.body = attributes

    def handle_endtag(self, tag):
        if tag == "nav" and self.in_contents:
            self.in_contents -= 1


# Run in the page once it is laid out: the code blocks that need a scroll bar.
OVERFLOW_SCRIPT = """<script>
const wide = [...document.querySelectorAll("pre")]
    .filter(pre => pre.scrollWidth > pre.clientWidth).map(pre => pre.textContent.slice(0, 60));
document.body.setAttribute("data-overflowing", JSON.stringify(wide));
document.body.setAttribute("data-width", String(window.innerWidth));
document.body.setAttribute("data-code-blocks", String(document.querySelectorAll("pre").length));
</script>"""


def dom_of(page, width=1200):
    """The page's DOM after a real browser, headless Chromium, loaded it at width pixels."""
    result = subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu",
                             f"--window-size={width},900", "--dump-dom", page.as_uri()],
                            capture_output=True, text=True, timeout=120)
    parsed = Headings()
    parsed.feed(result.stdout)
    return parsed


def browser_problems(page):
    if not shutil.which("chromium"):
        return ["no chromium to load the HTML guide in (scripts/install-deps installs it)"]
    problems = []
    loaded = dom_of(page)
    if not loaded.ids:
        problems.append("the HTML guide shows no section headings in the browser")
    missing = [heading for heading in loaded.ids if heading not in loaded.links]
    if missing or not loaded.links:
        problems.append(f"the HTML guide's contents list does not link to {missing}")
    with tempfile.TemporaryDirectory() as scratch:
        measured = Path(scratch) / page.name
        measured.write_text(page.read_text(encoding="utf-8").replace(
            "</body>", OVERFLOW_SCRIPT + "</body>"), encoding="utf-8")
        body = dom_of(measured).body
    if body.get("data-width") != "1200" or body.get("data-code-blocks", "0") == "0":
        problems.append(f"the HTML guide was not measured at 1200 pixels: {body}")
    elif body.get("data-overflowing") != "[]":
        problems.append("code blocks of the HTML guide need a scroll bar at 1200 pixels: "
                        + body.get("data-overflowing", ""))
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
            if changes != (TESTS.parent / "CHANGELOG.md").read_text(encoding="utf-8") or \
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
