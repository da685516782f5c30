#!/usr/bin/env python3
"""Reads the built plugin's export and import tables and checks them against
what the host may rely on: the five plain exports unadorned, the two classes'
members, nothing else; and no import beyond the system libraries."""
import re
import subprocess
import sys

PLAIN = {"createPlugin", "getPluginName", "getPluginDescription", "getAuthor", "getHelpFile"}
CLASS_MEMBERS = {
    "_ZN19STZRPluginInterfaceC1Ev", "_ZN19STZRPluginInterfaceC2Ev",      # default constructor
    "_ZN19STZRPluginInterfaceC1ERKS_", "_ZN19STZRPluginInterfaceC2ERKS_",  # copy constructor
    "_ZN19STZRPluginInterfaceaSERKS_",                                    # copy assignment
    "_ZTV19STZRPluginInterface",                                          # table of virtuals
    "_ZN14ProtocolLinkerC1Ev", "_ZN14ProtocolLinkerC2Ev",
    "_ZN14ProtocolLinkerD0Ev", "_ZN14ProtocolLinkerD1Ev", "_ZN14ProtocolLinkerD2Ev",
    "_ZN14ProtocolLinker7executeEv", "_ZNK14ProtocolLinker11isAvailableEv",
    "_ZTV14ProtocolLinker",
}
# Type information comes with an exported polymorphic class.
TYPE_INFO = re.compile(r"^_ZT[IS](19STZRPluginInterface|14ProtocolLinker)$")
WINDOWS_IMPORTS = {"KERNEL32.dll", "msvcrt.dll"}
LINUX_IMPORTS = {"libstdc++.so.6", "libc.so.6", "libm.so.6", "libgcc_s.so.1"}


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def windows_tables(dll):
    dump = run("i686-w64-mingw32-objdump", "-p", dll)
    names_table = dump.split("[Ordinal/Name Pointer] Table", 1)[1].split("\n\n", 1)[0]
    exports = set(re.findall(r"\]\s+(\S+)", names_table))
    imports = set(re.findall(r"DLL Name: (\S+)", dump))
    return exports, imports


def linux_tables(library):
    exports = {line.split()[-1] for line in run("nm", "-D", "--defined-only", library).splitlines()}
    imports = set(re.findall(r"NEEDED\s+(\S+)", run("objdump", "-p", library)))
    return exports, imports


def main():
    library = sys.argv[1]
    is_dll = library.lower().endswith(".dll")
    exports, imports = windows_tables(library) if is_dll else linux_tables(library)
    allowed_imports = WINDOWS_IMPORTS if is_dll else LINUX_IMPORTS
    problems = []
    problems += [f"missing export {name}" for name in sorted((PLAIN | CLASS_MEMBERS) - exports)]
    problems += [f"unexpected export {name}" for name in sorted(exports - PLAIN - CLASS_MEMBERS)
                 if not TYPE_INFO.match(name)]
    problems += [f"unexpected import {name}" for name in sorted(imports - allowed_imports)]
    for problem in problems:
        print(problem)
    print(f"{library}: {len(exports)} exports, imports {', '.join(sorted(imports))}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
