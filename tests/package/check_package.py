#!/usr/bin/env python3
"""Builds this build's release package and checks it: one top-level folder of
the package's name holding exactly the plugin, prtvtc-list, the user guide as
plain text and HTML, and the changes by version; the guide as a reader sees
it, in plain text and in a real browser at two widths, speaking of its own
system alone; the program's help texts; the binaries' tables; on Windows their
version resource, which Windows shows under Properties > Details; on Linux the
packaged plugin loaded into the stand-in host for a run.

usage: check_package.py BUILD_DIR VERSION BUILD [--windres WINDRES]
                        [--host-dir STAND_IN_HOST_BUILD_DIR] [--wine-run WINE_RUN]
BUILD: win32, win64 or linux-x86_64"""
import argparse
import json
import os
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


# What speaks of the other system: none of it stands in a package's guide.
OTHER_SYSTEMS = {
    "windows": [("glibc", "glibc")],
    "linux": [("Notepad", "Notepad"), ("PowerShell", "PowerShell"), ("ANSI", "ANSI"),
              ("a backslash", "\\"), ("a drive letter", re.compile(r"\b[A-Z]:/"))],
}
# The example study, as each system's guide and help write it.
STUDY = {"windows": "D:\\Faces", "linux": "/data/faces"}


def system_of(build):
    return "windows" if build.startswith("win") else "linux"


def own_system_problems(kind, text, build):
    """What the guide or help says of the other system."""
    problems = []
    for name, mark in OTHER_SYSTEMS[system_of(build)]:
        found = mark.search(text) if hasattr(mark, "search") else mark in text
        if found:
            problems.append(f"the {kind} speaks of the other system: it holds {name}")
    return problems


def line_end_problems(kind, data, build):
    windows = build.startswith("win")
    if windows != (b"\r\n" in data) or (windows and b"\n" in data.replace(b"\r\n", b"")):
        return [f"{kind}'s line ends are not " + ("CR LF, for Notepad" if windows else "LF")]
    return []


HEADING_MARKS = "=-~"


def headings_of(lines):
    """The headings of plain text: a line underlined by a line of =, - or ~ as long."""
    return [(i, line) for i, line in enumerate(lines[:-1])
            if line.strip() and len(set(lines[i + 1])) == 1 and lines[i + 1][0] in HEADING_MARKS
            and len(lines[i + 1]) == len(line)]


def text_guide_problems(data, version, build, html_text):
    """The plain-text guide: rendered, not the Markdown source, 80 columns wide,
    headings that stand out and a contents list of them first; code as the page
    shows it, never split over two lines; no file name that ends in a sentence's
    full stop."""
    problems = line_end_problems("the plain-text guide", data, build)
    lines = data.decode("utf-8").replace("\r\n", "\n").split("\n")
    first = f'This guide is for {PACKAGES[build]}, "ProtocolToVTCLinker-{version}-{build}".'
    opening = " ".join(lines[2:lines.index("", 2)])
    if lines[:2] != [f"Protocol to VTC linker {version}", ""] or opening != first:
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
    # Headings numbered and underlined, all in the contents list, which comes first.
    headings = headings_of(lines)
    if not headings or headings[0][1] != "Contents":
        problems.append("the plain-text guide does not start with its contents list")
    else:
        listed = [line.strip() for line in lines[headings[0][0] + 2:headings[1][0]] if line.strip()]
        titles = [title for _, title in headings[1:]]
        if listed != titles:
            problems.append("the plain-text guide's contents list is not its headings: "
                            f"{sorted(set(titles) ^ set(listed))}")
        unnumbered = [title for title in titles if not re.match(r"\d+(\.\d+)*  \S", title)]
        if unnumbered:
            problems.append(f"the plain-text guide's headings are not numbered: {unnumbered}")
    # A command, and every line of a command block, stands whole on one line.
    text_lines = {line.strip() for line in lines}
    joined = "\n".join(lines)
    for command in html_text.commands:
        if command not in joined:
            problems.append(f"the plain-text guide splits a command over two lines: {command!r}")
    for line in html_text.command_lines:
        if line.strip() and line.strip() not in text_lines:
            problems.append(f"the plain-text guide splits a line of code: {line!r}")
    for name in re.findall(r"[\w\\/-]+\.(?:txt|prt|vtc|tsv|json|bak|exe|dll|so|zip|gz)\.(?=\s|$)",
                           joined):
        problems.append(f"a file name in the plain-text guide ends in a full stop: {name!r}")
    problems += own_system_problems("plain-text guide", joined, build)
    return problems


class PageText(HTMLParser):
    """What the page shows: its text, its inline commands, and its command blocks' lines."""

    def __init__(self):
        super().__init__()
        self.parts, self.commands, self.command_lines = [], [], []
        self.code_depth, self.pre, self.output, self.code = 0, False, False, []
        self.lang = None

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "html":
            self.lang = attributes.get("lang")
        elif tag == "pre":
            self.pre, self.output, self.code = True, attributes.get("class") == "output", []
        elif tag == "code":
            self.code_depth += 1
            if not self.pre:
                self.code = []

    def handle_endtag(self, tag):
        if tag == "code":
            self.code_depth -= 1
            if not self.pre and self.code_depth == 0:
                text = "".join(self.code)
                if text.startswith("prtvtc-list "):
                    self.commands.append(text)
        elif tag == "pre":
            if not self.output:
                self.command_lines += "".join(self.code).split("\n")
            self.pre = False

    def handle_data(self, data):
        self.parts.append(data)
        if self.code_depth:
            self.code.append(data)

    @property
    def text(self):
        return "".join(self.parts)


def guide_problems(folder, version, build):
    html = (folder / "USER-GUIDE.html").read_text(encoding="utf-8")
    page = PageText()
    page.feed(html)
    problems = text_guide_problems((folder / "USER-GUIDE.txt").read_bytes(), version, build, page)
    wanted = ['<meta charset="utf-8" />', f'<h1 class="title">Protocol to VTC linker {version}</h1>',
              '<h2 id="using-it">Using it</h2>', "<th>Line</th>", "<th>Package</th>"]
    problems += [f"the HTML guide lacks {w!r}" for w in wanted if w not in html]
    text = page.text
    for shown in (f"This guide is for {PACKAGES[build]}, ProtocolToVTCLinker-{version}-{build}.",
                  "Protocol linker> Started...", "Protocol files linked to VTCs."):
        if shown not in text:
            problems.append(f"the HTML guide does not show {shown!r}")
    if page.lang != "en":
        problems.append(f"the HTML guide does not say its language: lang={page.lang!r}")
    if "|---|" in html or "<!--" in html:
        problems.append("the HTML guide holds Markdown that was not rendered")
    for name in ("win32.zip", "win64.zip", "linux-x86_64.tar.gz"):
        if f"ProtocolToVTCLinker-<version>-{name}" not in text:
            problems.append(f"the HTML guide does not name the {name} package")
    # The same source shows each system's own paths, and speaks of its own system.
    plain = (folder / "USER-GUIDE.txt").read_text(encoding="utf-8")
    system = system_of(build)
    own, other = STUDY[system], STUDY["linux" if system == "windows" else "windows"]
    for guide, content in (("plain-text", plain), ("HTML", text)):
        if own not in content or other in content:
            problems.append(f"the {guide} guide does not show {own} in place of {other}")
    problems += own_system_problems("HTML guide", text, build)
    problems += browser_problems(folder / "USER-GUIDE.html")
    return problems


def changes_problems(data, build):
    """CHANGELOG.txt: plain text with this system's line ends, each heading once
    in a version, a section for every version of CHANGELOG.md."""
    problems = line_end_problems(CHANGES, data, build)
    lines = data.decode("utf-8").replace("\r\n", "\n").split("\n")
    if any(line.startswith(("#", "- `")) or "`" in line for line in lines):
        problems.append(f"{CHANGES} holds Markdown")
    titles = [title for _, title in headings_of(lines)]
    markdown = (TESTS.parent / "CHANGELOG.md").read_text(encoding="utf-8")
    versions = re.findall(r"(?m)^## (\S+)$", markdown)
    for version in versions:
        if version not in titles:
            problems.append(f"{CHANGES} has no section for {version}")
    # Within a version, each heading once: what changed for one part stands together.
    seen, twice = set(), []
    for title in titles:
        if title in versions:
            seen = set()
        elif title in seen:
            twice.append(title)
        seen.add(title)
    if twice:
        problems.append(f"{CHANGES} has these headings more than once in a version: {twice}")
    return problems


def help_problems(tool, build, wine_run, headings):
    """Each help text of the packaged program: within 80 columns, in this
    system's paths, and every section of the guide it names a heading of it."""
    problems = []
    for command in ([], ["check"], ["make"], ["protocols"], ["report"]):
        result = subprocess.run(([wine_run] if wine_run else []) + [str(tool), *command, "--help"],
                                capture_output=True, timeout=120)
        shown = result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
        name = " ".join(["prtvtc-list", *command, "--help"])
        if result.returncode != 0 or "Usage:" not in shown:
            problems.append(f"{name} failed: {result.returncode} {result.stderr!r}")
            continue
        wide = [line for line in shown.split("\n") if len(line) > 80]
        if wide:
            problems.append(f"{name} is wider than 80 columns: {wide}")
        problems += own_system_problems(f"help of {name}", shown, build)
        for section in re.findall(r'section "([^"]+)"', " ".join(shown.split())):
            if section not in headings:
                problems.append(f"{name} names the guide's section {section!r}, which is no "
                                "heading of its contents list")
    return problems


class Headings(HTMLParser):
    """The section headings' ids and titles, and where the contents list links."""

    def __init__(self):
        super().__init__()
        self.ids, self.links, self.in_contents = [], [], 0
        self.titles, self.heading = [], None
        self.body = {}

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "nav" and attributes.get("id") == "TOC":
            self.in_contents += 1
        elif tag == "a" and self.in_contents and attributes.get("href", "").startswith("#"):
            self.links.append(attributes["href"][1:])
        elif tag in ("h2", "h3", "h4") and not self.in_contents and "id" in attributes:
            self.ids.append(attributes["id"])
            self.heading = []
        elif tag == "body":
            self.body = attributes

    def handle_endtag(self, tag):
        if tag == "nav" and self.in_contents:
            self.in_contents -= 1
        elif tag in ("h2", "h3", "h4") and self.heading is not None:
            self.titles.append("".join(self.heading))
            self.heading = None

    def handle_data(self, data):
        if self.heading is not None:
            self.heading.append(data)


# Run in the page once it is laid out, at the window's width: what a reader
# would see amiss, as a list of words.
MEASURING_SCRIPT = """<script>
const problems = [];
const text = document.body.style.color || getComputedStyle(document.body).color;
for (const pre of document.querySelectorAll("pre")) {
  if (pre.scrollWidth > pre.clientWidth) {
    problems.push("a code block needs a scroll bar: " + pre.textContent.slice(0, 60));
  }
}
// Links look like links: another colour than the text, and underlined.
for (const link of document.querySelectorAll("a[href]")) {
  const style = getComputedStyle(link);
  if (style.color === text || !style.textDecorationLine.includes("underline")) {
    problems.push("a link that does not look like one: " + link.textContent);
  }
}
// A word of inline code (an option's name above all) never breaks inside;
// nor does text in quotes in a code block.
for (const word of document.querySelectorAll("code .word, pre .quoted")) {
  const lines = new Set([...word.getClientRects()].filter(rect => rect.width > 0)
                         .map(rect => Math.round(rect.top)));
  if (lines.size > 1 && !word.querySelector("wbr")) {
    problems.push("broken over two lines: " + word.textContent);
  }
}
for (const code of document.querySelectorAll("code")) {
  if (/^\\s|\\s$|\\S  +\\S/.test(code.textContent) && !code.closest("pre")) {
    problems.push("stray spaces in code: " + JSON.stringify(code.textContent));
  }
}
// Output that wraps goes on indented.
for (const line of document.querySelectorAll("pre.output .line")) {
  const style = getComputedStyle(line);
  if (!(parseFloat(style.textIndent) < 0 && parseFloat(style.paddingLeft) > 0)) {
    problems.push("a line of output that would wrap flush: " + line.textContent.slice(0, 60));
    break;
  }
}
if (document.documentElement.lang !== "en") {
  problems.push("the page does not say its language");
}
document.body.setAttribute("data-problems", JSON.stringify(problems));
document.body.setAttribute("data-width", String(window.innerWidth));
document.body.setAttribute("data-code-blocks", String(document.querySelectorAll("pre").length));
</script>"""

# Widths at which the page is read: a small window, a usual one.
WIDTHS = (560, 800, 1280)


def dom_of(page, width):
    """The page's DOM after a real browser, headless Chromium, loaded it at width pixels."""
    with tempfile.TemporaryDirectory() as profile:
        arguments = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--user-data-dir={profile}",
                     f"--window-size={width},900", "--dump-dom", page.as_uri()]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")  # Chromium will not start as root without it
        result = subprocess.run(arguments, capture_output=True, text=True, timeout=120)
    parsed = Headings()
    parsed.feed(result.stdout)
    return parsed


def browser_problems(page):
    if not shutil.which("chromium"):
        return ["no chromium to load the HTML guide in (scripts/install-deps installs it)"]
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        measured = Path(scratch) / page.name
        measured.write_text(page.read_text(encoding="utf-8").replace(
            "</body>", MEASURING_SCRIPT + "</body>"), encoding="utf-8")
        for width in WIDTHS:
            loaded = dom_of(measured, width)
            if not loaded.ids:
                problems.append(f"the HTML guide shows no section headings at {width} pixels")
            missing = [heading for heading in loaded.ids if heading not in loaded.links]
            if missing or not loaded.links:
                problems.append(f"the HTML guide's contents list does not link to {missing}")
            if not any(heading in loaded.links for heading in loaded.ids[1:]) or \
                    len(loaded.links) < len(loaded.ids):
                problems.append("the HTML guide's contents list lacks its subsections")
            body = loaded.body
            if body.get("data-width") != str(width) or body.get("data-code-blocks", "0") == "0":
                problems.append(f"the HTML guide was not measured at {width} pixels: {body}")
                continue
            problems += [f"the HTML guide at {width} pixels: {problem}"
                         for problem in json.loads(body.get("data-problems", "[]"))]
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
        study.write("sub-01/func/sub-01_task-faces_run-01_events.prt",
                    "FileVersion: 2\r\n\r\nNrOfConditions: 0\r\n")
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
    parser.add_argument("--windres")
    parser.add_argument("--host-dir")
    parser.add_argument("--wine-run", help="how to run the Windows program, for its help texts")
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
            problems += changes_problems((folder / CHANGES).read_bytes(), build)
            page = Headings()
            page.feed((folder / "USER-GUIDE.html").read_text(encoding="utf-8"))
            problems += help_problems(tool, build, arguments.wine_run, page.titles)
            problems += [f"{plugin_name}: {p}"
                         for p in plugin_problems(str(plugin), build)]
            problems += [f"{tool_name}: {p}"
                         for p in program_problems(str(tool), build)]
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
