#!/usr/bin/env python3
"""The package's user guide, from the README's sections for users (between
"<!-- user guide -->" and "<!-- end of user guide -->"), as Markdown for one
build: it says in its first lines which package it is for, and the Linux
package's guide shows Linux paths (/data/studies/faces/...) where the
README shows Windows ones (C:\\Studies\\Faces\\...). pandoc renders it as plain
text and as HTML, titled "Protocol to VTC linker VERSION".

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

# A Windows path in the README: C:\ and what follows up to the end of its
# backtick span, its quotes, or the first space where neither encloses it.
# Paths about Windows itself stay as they are.
KEPT = ("C:\\Program Files", "C:\\...")


def linux_path(windows):
    """C:\\Studies\\Faces\\x -> /data/studies/faces/x; the folders a study is
    named by in lower case, as Linux users name them."""
    rest = windows[3:].replace("\\", "/")
    rest = re.sub(r"^Studies/Faces(?=/|$)", "studies/faces", rest)
    rest = re.sub(r"^Studies(?=/|$)", "studies", rest)
    return "/data/" + rest


def to_linux(markdown):
    def spans(match):
        text = match.group(0)
        if any(text[1:].startswith(kept) for kept in KEPT):
            return text
        return re.sub(r"[A-Z]:\\[^`\"]*", lambda m: linux_path(m.group(0)), text)

    # Paths in backticks or quotes may hold spaces; elsewhere (code blocks)
    # a path ends at a space.
    markdown = re.sub(r"`[^`\n]*[A-Z]:\\[^`\n]*`|\"[A-Z]:\\[^\"\n]*\"", spans, markdown)
    return re.sub(r"(?<![`\"\w])[A-Z]:\\[^\s`\"]*",
                  lambda m: m.group(0) if m.group(0).startswith(KEPT) else linux_path(m.group(0)),
                  markdown)


def main():
    readme, version, build, output = sys.argv[1:5]
    text = Path(readme).read_text(encoding="utf-8")
    sections = re.findall(r"<!-- user guide -->(.*?)<!-- end of user guide -->", text, re.S)
    if not sections:
        sys.exit(f"{readme} has no user guide markers")
    body = "\n\n".join(section.strip() for section in sections) + "\n"
    if build.startswith("linux"):
        body = to_linux(body)
    package = f"ProtocolToVTCLinker-{version}-{build}"
    guide = f"This guide is for {PACKAGES[build]}, `{package}`.\n\n" + body
    Path(output).write_text(guide, encoding="utf-8")


if __name__ == "__main__":
    main()
