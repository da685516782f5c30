#!/usr/bin/env python3
"""The package's user guide, from the README's sections for users (between
"<!-- user guide -->" and "<!-- end of user guide -->"), as Markdown for one
build. It says in its first line which package it is for, and speaks of that
package's system alone: a passage between "<!-- windows -->" and
"<!-- /windows -->" stands only in the Windows packages' guide, one between
"<!-- linux -->" and "<!-- /linux -->" only in the Linux package's, and the
Linux guide shows Linux paths (/data/faces/...) where the README shows
Windows ones (D:\\Faces\\...). pandoc renders it as plain text and as HTML,
titled "Protocol to VTC linker VERSION". The tests that make the guide's
examples read it through guide_for().

usage: user_guide.py README VERSION BUILD OUTPUT.md
BUILD: win32, win64 or linux-x86_64"""
import re
import sys
from pathlib import Path

PACKAGES = {
    "win32": "the 32-bit Windows package",
    "win64": "the 64-bit Windows package",
    "linux-x86_64": "the Linux package",
}

# The example study, as each system writes its folder.
WINDOWS_STUDY = "D:\\Faces"
LINUX_STUDY = "/data/faces"


def system_of(build):
    return "windows" if build.startswith("win") else "linux"


def own_passages(markdown, system):
    """The passages of this system, without their marks. A mark alone on its
    line goes with its line, so that a passage can stand between the items of
    a list."""
    other = "linux" if system == "windows" else "windows"
    mark = r"<!--\s*(/?)\s*(windows|linux)\s*-->"

    def placed(match):  # the mark as one character pair that no text holds
        return "\0" + match.group(1) + match.group(2) + "\1"

    markdown = re.sub(r"(?m)^[ \t]*" + mark + r"[ \t]*\n", placed, markdown)
    markdown = re.sub(mark, placed, markdown)
    markdown = re.sub("\0{0}\1.*?\0/{0}\1".format(other), "", markdown, flags=re.S)
    return re.sub("\0/?{}\1".format(system), "", markdown)


def to_linux(markdown):
    """Linux paths where the README shows Windows ones: the example study's
    folder, and in code (spans and blocks) every backslash a slash."""
    markdown = markdown.replace(WINDOWS_STUDY, LINUX_STUDY)

    def slashes(match):
        return match.group(0).replace("\\", "/")

    markdown = re.sub(r"(?ms)^([ \t]*)```.*?^\1```", slashes, markdown)
    return re.sub(r"`[^`\n]+`", slashes, markdown)


def guide_for(readme_text, build):
    """The guide's Markdown for this build, before its first line."""
    sections = re.findall(r"<!-- user guide -->(.*?)<!-- end of user guide -->", readme_text, re.S)
    if not sections:
        raise ValueError("the README has no user guide markers")
    body = "\n\n".join(section.strip() for section in sections) + "\n"
    system = system_of(build)
    body = own_passages(body, system)
    if system == "linux":
        body = to_linux(body)
    # A picture of the README's stands beside it, not in the package.
    body = re.sub(r"(?m)^!\[[^\]]*\]\([^)]*\)\n\n?", "", body)
    left = re.findall(r"<!--.*?-->", body, re.S)
    if left:
        raise ValueError(f"marks the guide does not know: {left}")
    return body


def main():
    readme, version, build, output = sys.argv[1:5]
    try:
        body = guide_for(Path(readme).read_text(encoding="utf-8"), build)
    except ValueError as error:
        sys.exit(f"{readme}: {error}")
    package = f"ProtocolToVTCLinker-{version}-{build}"
    guide = f"This guide is for {PACKAGES[build]}, `{package}`.\n\n" + body
    Path(output).write_text(guide, encoding="utf-8")


if __name__ == "__main__":
    main()
