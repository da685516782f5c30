"""What the built binaries export and import, read with binutils, and the
rules they must keep: the host may rely on the five plain exports and the two
classes' members only, and the binaries may need nothing but the system's
libraries (Windows) or the C library (the Linux package)."""
import re
import subprocess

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
# The list tool reads its wide command line through the shell's parser.
WINDOWS_TOOL_IMPORTS = WINDOWS_IMPORTS | {"SHELL32.dll"}
WINDOWS_MACHINES = {"win32": "pei-i386", "win64": "pei-x86-64"}
# A developer's native build may use the system's C++ runtime.
NATIVE_IMPORTS = {"libstdc++.so.6", "libc.so.6", "libm.so.6", "libgcc_s.so.1"}
# The Linux package: glibc alone, its dynamic loader (which serves thread-local
# storage) and the libraries it was split into before 2.34.
GLIBC_LIBRARIES = {"libc.so.6", "libm.so.6", "libdl.so.2", "ld-linux-x86-64.so.2"}
OLDEST_GLIBC = (2, 17)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def windows_tables(objdump, binary):
    """(format, exports, imports) of a DLL or program."""
    dump = run(objdump, "-p", binary)
    file_format = re.search(r"file format (\S+)", dump).group(1)
    exports = set()
    if "[Ordinal/Name Pointer] Table" in dump:
        names_table = dump.split("[Ordinal/Name Pointer] Table", 1)[1].split("\n\n", 1)[0]
        exports = set(re.findall(r"\]\s+(\S+)", names_table))
    return file_format, exports, set(re.findall(r"DLL Name: (\S+)", dump))


def elf_tables(binary):
    """(exports, needed libraries, {library: versions required}) of an ELF file."""
    dynamic = run("objdump", "-p", binary)
    needed = set(re.findall(r"NEEDED\s+(\S+)", dynamic))
    versions = {}
    for library, block in re.findall(r"required from (\S+):\n((?:\s+0x.*\n?)*)", dynamic):
        versions[library] = set(re.findall(r"0x\w+ 0x\w+ \d+ (\S+)", block))
    symbols = run("nm", "-D", "--defined-only", binary) if "DYNAMIC" in dynamic else ""
    exports = {line.split()[-1] for line in symbols.splitlines()}
    return exports, needed, versions


def export_problems(exports):
    problems = [f"missing export {name}" for name in sorted((PLAIN | CLASS_MEMBERS) - exports)]
    problems += [f"unexpected export {name}" for name in sorted(exports - PLAIN - CLASS_MEMBERS)
                 if not TYPE_INFO.match(name)]
    return problems


def glibc_version_problems(needed, versions):
    problems = [f"needs {name}, which is not part of glibc" for name in sorted(needed - GLIBC_LIBRARIES)]
    for library, names in sorted(versions.items()):
        for name in sorted(names):
            match = re.fullmatch(r"GLIBC_(\d+)\.(\d+)(?:\.\d+)?", name)
            if not match:
                problems.append(f"binds to {name} of {library}, not a glibc version")
            elif (int(match.group(1)), int(match.group(2))) > OLDEST_GLIBC:
                problems.append(f"binds to {name} of {library}, newer than glibc 2.17")
    return problems


def windows_problems(objdump, binary, build, allowed_imports):
    """(exports, problems of its format and imports) of a Windows binary of build."""
    file_format, exports, imports = windows_tables(objdump, binary)
    wanted = WINDOWS_MACHINES[build]
    problems = [] if file_format == wanted else [f"is {file_format}, not {wanted}"]
    problems += [f"unexpected import {name}" for name in sorted(imports - allowed_imports)]
    return exports, problems


def plugin_problems(binary, build, objdump=None):
    """build: win32 or win64 (with objdump), native, or linux-x86_64 (the package)."""
    if build in WINDOWS_MACHINES:
        exports, problems = windows_problems(objdump, binary, build, WINDOWS_IMPORTS)
        return problems + export_problems(exports)
    exports, needed, versions = elf_tables(binary)
    if build == "native":
        problems = [f"unexpected import {name}" for name in sorted(needed - NATIVE_IMPORTS)]
    else:
        problems = glibc_version_problems(needed, versions)
    return problems + export_problems(exports)


def program_problems(binary, build, objdump=None):
    """The list tool: a program that needs no more than the plugin does."""
    if build in WINDOWS_MACHINES:
        return windows_problems(objdump, binary, build, WINDOWS_TOOL_IMPORTS)[1]
    _, needed, versions = elf_tables(binary)
    return glibc_version_problems(needed, versions)
