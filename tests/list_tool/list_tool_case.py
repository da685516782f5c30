"""What the list tool's tests share: the target's prtvtc-list, run natively or
under Wine, over a study folder of the test's own."""
import os
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "end_to_end"))
from stand_in_study import Study, Target  # noqa: E402,F401

TARGET = None
TOOL = None
NOBODY = 65534
# A PRT file that reads: check and make take a file that does not for a
# run whose protocol cannot be read.
PRT = b"FileVersion: 2\r\n\r\nNrOfConditions: 0\r\n"


def setup_from_arguments():
    """usage: SCRIPT HOST_BUILD_DIR PLUGIN TOOL CODE_PAGE [WINE_RUN] [-- unittest arguments]"""
    global TARGET, TOOL
    arguments = sys.argv[1:]
    rest = []
    if "--" in arguments:
        rest = arguments[arguments.index("--") + 1:]
        arguments = arguments[:arguments.index("--")]
    host_dir, plugin, TOOL, code_page = arguments[:4]
    TARGET = Target(host_dir, plugin, arguments[4] if len(arguments) > 4 else None, code_page)
    return rest


def tool(*arguments, cwd=None, preexec_fn=None, env=None):
    """Runs prtvtc-list. Its output to a pipe is UTF-8 on every target; a Windows
    console program ends its lines with CR LF."""
    result = TARGET.run(TARGET.program_command(TOOL, *arguments), cwd=cwd,
                        stdin=subprocess.DEVNULL, preexec_fn=preexec_fn, env=env)
    out = result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    err = result.stderr.decode("utf-8", "replace").replace("\r\n", "\n")
    return result.returncode, out, err


def in_a_command_prompt(*arguments, cwd=None):
    """Runs the Windows prtvtc-list as a user types it in a Command Prompt: a line of
    a batch file that cmd /c runs, each argument with a space in double quotes."""
    import shutil
    import tempfile
    folder = Path(tempfile.mkdtemp(prefix="ptvl-prompt-"))
    try:
        quoted = [f'"{argument}"' if " " in argument else argument for argument in arguments]
        batch = folder / "typed.bat"
        batch.write_bytes((f'@"{TARGET.path(TOOL)}" ' + " ".join(quoted) +
                           "\r\n@exit /b %errorlevel%\r\n").encode("utf-8"))
        # Through the target's runner, which runs a program again that Wine
        # ended without a word.
        result = TARGET.run(TARGET.program_command("cmd", "/c", TARGET.path(batch)), cwd=cwd,
                            stdin=subprocess.DEVNULL)
    finally:
        shutil.rmtree(folder)
    out = result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    err = result.stderr.decode("utf-8", "replace").replace("\r\n", "\n")
    return result.returncode, out, err


def typed(*arguments, cwd=None):
    """prtvtc-list as typed at a prompt: on Windows in a Command Prompt."""
    if TARGET.windows:
        return in_a_command_prompt(*arguments, cwd=cwd)
    return tool(*arguments, cwd=cwd)


class ListToolCase(unittest.TestCase):
    def setUp(self):
        self.study = Study(TARGET)
        self.addCleanup(self.study.close)
        self.root = self.study.root
        self.sep = "\\" if TARGET.windows else "/"

    def touch(self, relative, data=None):
        """A file of the study: a PRT file that reads, unless data says otherwise."""
        if data is None:
            data = PRT if relative.lower().endswith(".prt") else b"x"
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        return path

    def write_list(self, data, name="prtvtcfilelist.txt"):
        path = self.root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))
        return TARGET.path(path)

    def rel(self, *parts):
        return self.sep.join(parts)

    def native(self, relative):
        """A '/'-separated relative path as this target shows it."""
        return relative.replace("/", self.sep)

    def typed(self, *arguments, cwd=None):
        """Runs prtvtc-list as typed: under Wine a line of a batch file that a Command
        Prompt (cmd /c) runs, its words split as Windows splits them, each with a space
        in double quotes; natively as given; in cwd, else the study's folder. The exit
        status and both outputs."""
        cwd = cwd or self.root
        if not TARGET.windows:
            return tool(*arguments, cwd=cwd)
        batch = self.root / "typed.bat"
        words = [TARGET.path(TOOL), *arguments]
        batch.write_bytes(("@" + " ".join(f'"{word}"' if " " in word else word
                                          for word in words) + "\r\n").encode("utf-8"))
        result = TARGET.run(TARGET.program_command("cmd", "/c", TARGET.path(batch)),
                            stdin=subprocess.DEVNULL, cwd=cwd)
        batch.unlink()
        return (result.returncode,
                *(text.decode("utf-8", "replace").replace("\r\n", "\n")
                  for text in (result.stdout, result.stderr)))

    def read_only(self, path):
        os.chmod(path, 0o444)
        self.addCleanup(os.chmod, path, 0o644)

    def as_nobody(self):
        """How to run the tool as a user other than root, who reads every folder: the
        preexec_fn and environment, under Wine with the prefix of that user's own that
        the tests' fixture booted (PTVL_OTHER_USER_WINEPREFIX)."""
        def nobody():
            os.setgid(NOBODY)
            os.setgroups([])
            os.setuid(NOBODY)

        # The study becomes the other user's to read and write.
        for folder, _, names in os.walk(self.root):
            os.chmod(folder, 0o777)
            for name in names:
                os.chmod(os.path.join(folder, name), 0o666)
        if not TARGET.windows:
            return nobody, None
        if "PTVL_OTHER_USER_WINEPREFIX" not in os.environ:
            raise AssertionError("no prefix for another user: the test's add_plugin_test "
                                 "needs OTHER_USER")
        prefix = Path(os.environ["PTVL_OTHER_USER_WINEPREFIX"])
        env = dict(os.environ, HOME=str(prefix.parent), PTVL_WINEPREFIX=str(prefix),
                   WINEPREFIX=str(prefix), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        return nobody, env
