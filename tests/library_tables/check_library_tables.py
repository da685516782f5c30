#!/usr/bin/env python3
"""Checks the built plugin's and list tool's export and import tables against
what the host may rely on and what the build may need.

usage: check_library_tables.py BUILD PLUGIN TOOL
BUILD: win32 or win64, native, or linux-x86_64"""
import sys

from library_tables import plugin_problems, program_problems


def main():
    build, plugin, tool = sys.argv[1:4]
    problems = [f"{plugin}: {p}" for p in plugin_problems(plugin, build)]
    if build != "native":
        problems += [f"{tool}: {p}" for p in program_problems(tool, build)]
    for problem in problems:
        print(problem)
    print(f"{build}: {'problems' if problems else 'the tables are as they should be'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
