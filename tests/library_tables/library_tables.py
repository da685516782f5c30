"""What the built binaries export and import, read from their tables with
pefile (PE) and pyelftools (ELF), and the rules they must keep: the host may
rely on the five plain exports and the two classes' members only, and the
binaries may need nothing but the system's libraries (Windows) or the C
library (the Linux package)."""
import re

try:
    import pefile
    from elftools.elf.dynamic import DynamicSection
    from elftools.elf.elffile import ELFFile
    from elftools.elf.gnuversions import GNUVerNeedSection
except ImportError as missing:
    raise SystemExit(f"{missing}: the tables are read with Debian's python3-pefile and "
                     "python3-pyelftools, which scripts/install-deps installs") from missing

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
# The machine each Windows build is for, as the PE header names it.
WINDOWS_MACHINES = {"win32": "IMAGE_FILE_MACHINE_I386", "win64": "IMAGE_FILE_MACHINE_AMD64"}
# A developer's native build may use the system's C++ runtime.
NATIVE_IMPORTS = {"libstdc++.so.6", "libc.so.6", "libm.so.6", "libgcc_s.so.1"}
# The Linux package: glibc alone, its dynamic loader (which serves thread-local
# storage) and the libraries it was split into before 2.34.
GLIBC_LIBRARIES = {"libc.so.6", "libm.so.6", "libdl.so.2", "ld-linux-x86-64.so.2"}
OLDEST_GLIBC = (2, 17)


def windows_tables(binary):
    """(machine, exports, imports) of a DLL or program. An export without a
    name is named by its ordinal, so that it counts as one the host may not
    rely on; a library loaded late counts as an import like any other."""
    pe = pefile.PE(binary, fast_load=True)
    pe.parse_data_directories(directories=[
        pefile.DIRECTORY_ENTRY[entry] for entry in (
            "IMAGE_DIRECTORY_ENTRY_EXPORT", "IMAGE_DIRECTORY_ENTRY_IMPORT",
            "IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT")])
    machine = pefile.MACHINE_TYPE.get(pe.FILE_HEADER.Machine, hex(pe.FILE_HEADER.Machine))
    exports = set()
    if hasattr(pe, "DIRECTORY_ENTRY_EXPORT"):
        exports = {symbol.name.decode() if symbol.name else f"ordinal {symbol.ordinal}"
                   for symbol in pe.DIRECTORY_ENTRY_EXPORT.symbols}
    imports = set()
    for table in ("DIRECTORY_ENTRY_IMPORT", "DIRECTORY_ENTRY_DELAY_IMPORT"):
        imports |= {entry.dll.decode() for entry in getattr(pe, table, [])}
    pe.close()
    return machine, exports, imports


def elf_tables(binary):
    """(exports, needed libraries, {library: versions required}) of an ELF file:
    its dynamic symbols that it defines, and what its dynamic section and its
    table of needed versions ask of others. A static program has none."""
    exports, needed, versions = set(), set(), {}
    with open(binary, "rb") as stream:
        elf = ELFFile(stream)
        for section in elf.iter_sections():
            if isinstance(section, DynamicSection):
                needed |= {tag.needed for tag in section.iter_tags("DT_NEEDED")}
            elif isinstance(section, GNUVerNeedSection):
                for library, names in section.iter_versions():
                    versions.setdefault(library.name, set()).update(n.name for n in names)
        symbols = elf.get_section_by_name(".dynsym")
        if symbols is not None:
            exports = {symbol.name for symbol in symbols.iter_symbols()
                       if symbol.name and symbol["st_shndx"] != "SHN_UNDEF"}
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


def windows_problems(binary, build, allowed_imports):
    """(exports, problems of its machine and imports) of a Windows binary of build."""
    machine, exports, imports = windows_tables(binary)
    wanted = WINDOWS_MACHINES[build]
    problems = [] if machine == wanted else [f"is {machine}, not {wanted}"]
    problems += [f"unexpected import {name}" for name in sorted(imports - allowed_imports)]
    return exports, problems


def plugin_problems(binary, build):
    """build: win32 or win64, native, or linux-x86_64 (the package)."""
    if build in WINDOWS_MACHINES:
        exports, problems = windows_problems(binary, build, WINDOWS_IMPORTS)
        return problems + export_problems(exports)
    exports, needed, versions = elf_tables(binary)
    if build == "native":
        problems = [f"unexpected import {name}" for name in sorted(needed - NATIVE_IMPORTS)]
    else:
        problems = glibc_version_problems(needed, versions)
    return problems + export_problems(exports)


def program_problems(binary, build):
    """The list tool: a program that needs no more than the plugin does."""
    if build in WINDOWS_MACHINES:
        return windows_problems(binary, build, WINDOWS_TOOL_IMPORTS)[1]
    _, needed, versions = elf_tables(binary)
    return glibc_version_problems(needed, versions)
