"""Drives the stand-in host and the real plugin library of one target, natively
or under Wine, over small studies made in a temporary folder."""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

PREAMBLE = 8           # magic and version of the stand-in's VTC form
PROTOCOL_OFFSET = 309  # protocolName inside the header record
PROTOCOL_CAPACITY = 256
# The stand-in host's program in its build folder; a test may name a variant
# (one whose manifest runs it in code page 65001, say).
HOST = os.environ.get("PTVL_STAND_IN_HOST", "host/VazidiredIZ.exe")


class Target:
    def __init__(self, host_dir, plugin, wine_run=None, code_page=None):
        self.host_dir = Path(host_dir)
        self.plugin = Path(plugin)
        self.wine_run = wine_run or None
        # The host's 8-bit code page: what its log and the VTC headers hold.
        self.code_page = int(code_page) if code_page else (1252 if self.windows else 65001)

    @property
    def encoding(self):
        return "utf-8" if self.code_page == 65001 else f"cp{self.code_page}"

    @property
    def windows(self):
        return self.wine_run is not None

    def path(self, path):
        """An absolute path as the plugin sees it on this target."""
        path = Path(path).resolve()
        return "Z:" + str(path).replace("/", "\\") if self.windows else str(path)

    def command(self, host, *arguments):
        return self.program_command(self.host_dir / host, *arguments)

    def program_command(self, executable, *arguments):
        prefix = [self.wine_run] if self.windows else []
        return prefix + [str(executable), *arguments]

    def run(self, command, fails_silently=False, **options):
        """subprocess.run, its output captured. Under heavy load, 64-bit Wine now and
        then ends a program with status 1 and nothing on either stream (a few times
        in a full test run, never in thousands of runs alone). A program that says why
        when it fails (all but the host a test renamed) did not run: it is run once
        more, and the test's log says so."""
        result = subprocess.run(command, capture_output=True, timeout=120, **options)
        if (self.windows and not fails_silently and result.returncode == 1 and
                not result.stdout and not result.stderr):
            print(f"Wine ended {command[1:]} with status 1 and no output: run again",
                  file=sys.stderr)
            result = subprocess.run(command, capture_output=True, timeout=120, **options)
        return result

    def program(self, executable, *arguments, cwd=None):
        """Runs a program of this target; its output decoded in the host's code page."""
        result = self.run(self.program_command(executable, *arguments), cwd=cwd)
        return (result.returncode, result.stdout.decode(self.encoding, "replace"),
                result.stderr.decode(self.encoding, "replace"))

    def host(self, *arguments, host=HOST, cwd=None, fails_silently=False):
        result = self.run(self.command(host, *arguments), cwd=cwd, fails_silently=fails_silently)
        return (result.returncode, result.stdout.decode(self.encoding, "replace"),
                result.stderr.decode(self.encoding, "replace"))

    def run_plugin(self, study, vmr=True, open_file=None, host=HOST, fails_silently=False):
        arguments = ["run", self.path(self.plugin)]
        if vmr:
            arguments += ["--vmr", self.path(study.vmr)]
        if open_file is not None:
            arguments += ["--open-file", open_file]
        return self.host(*arguments, host=host, cwd=study.root, fails_silently=fails_silently)


class Study:
    """A VMR file, VTC files made by the stand-in host, and list files."""

    def __init__(self, target):
        self.target = target
        self._folder = tempfile.TemporaryDirectory(prefix="ptvl-study-")
        self.root = Path(self._folder.name)
        self.vmr = self.root / "anatomy.vmr"
        self.vmr.write_bytes(b"stand-in VMR")

    def close(self):
        self._folder.cleanup()

    def make_vtc(self, relative, voxel_bytes=3000):
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        code, _, err = self.target.host("make-vtc", self.target.path(path),
                                        "--voxel-bytes", str(voxel_bytes))
        assert code == 0, err
        return path

    def write(self, relative, text, encoding="latin-1"):
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(text.encode(encoding))
        return path


def with_protocol(vtc_bytes, name, encoding="latin-1"):
    """The VTC's bytes as they must be once name is its protocol."""
    start = PREAMBLE + PROTOCOL_OFFSET
    field = name.encode(encoding) + b"\0"
    return vtc_bytes[:start] + field + vtc_bytes[start + len(field):]


def protocol_of(vtc_bytes, encoding="latin-1"):
    start = PREAMBLE + PROTOCOL_OFFSET
    return vtc_bytes[start:start + PROTOCOL_CAPACITY].split(b"\0", 1)[0].decode(encoding)


STARTED = "\nProtocol linker> Started..."
FINISHED = "Finished.\n"
SUCCESS = "Protocol files linked to VTCs."


def log(*texts):
    """The stand-in host's standard output for these logged texts."""
    return "".join(text + "\n" for text in (STARTED, *texts, FINISHED))


def linked(vtc, name):
    """The two log lines of a pair that was linked and saved."""
    return [f"\nLinking {vtc} to VMR...", f"\nLinking {name} to VTC..."]
