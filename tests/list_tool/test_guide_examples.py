#!/usr/bin/env python3
"""The user guide's examples of what prtvtc-list and the plugin say, made anew
on one target (natively for the Linux package's guide, under Wine for the
Windows packages'): the study the guide describes is built, each example's
command is run as the guide writes it, and what it says must be, byte for
byte, what the guide shows. An example that no longer matches, or one that no
row here makes, fails.

In the guide, a code block of class "output" is what the last command of the
code block before it says (its standard output), or with file="PATH" that
file's text in the study as the guide describes it there; one of class "log"
is how the host's log ends when the plugin runs the study's list.

usage: test_guide_examples.py HOST_BUILD_DIR PLUGIN TOOL CODE_PAGE [WINE_RUN]"""
import re
import sys
import unittest
from pathlib import Path

import list_tool_case as case
from list_tool_case import ListToolCase, tool

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "packaging"))
import user_guide  # noqa: E402

FENCE = re.compile(r"^(?P<indent>[ \t]*)```(?:\{(?P<attributes>[^}]*)\})?[ \t]*$")


def examples_of(guide):
    """(class, attributes, text, command) of each output or log block, in order."""
    examples, lines, i, last_command = [], guide.split("\n"), 0, None
    while i < len(lines):
        opened = FENCE.match(lines[i])
        if not opened:
            i += 1
            continue
        indent, attributes = opened.group("indent"), opened.group("attributes") or ""
        end = next(j for j in range(i + 1, len(lines)) if lines[j].strip() == "```")
        text = "\n".join(line[len(indent):] for line in lines[i + 1:end]) + "\n"
        classes = re.findall(r"\.(\w+)", attributes)
        if "output" in classes or "log" in classes:
            file = re.search(r'file="([^"]*)"', attributes)
            examples.append((classes[0], file.group(1) if file else None, text, last_command))
        else:
            last_command = text.rstrip("\n").split("\n")[-1]
        i = end + 1
    return examples


def words_of(command):
    """A command line's words as a console splits them: at spaces outside double quotes."""
    return [quoted or plain for quoted, plain in re.findall(r'"([^"]*)"|(\S+)', command)]


# The events of the example study's runs: (subject, run) -> rows of onset, duration, trial_type.
EVENTS = {
    ("01", "1"): [("10", "2", "famous"), ("34.5", "2", "famous")],
    ("01", "2"): [("10", "2", "scrambled"), ("34.5", "2", "famous")],
    ("02", "1"): [("10", "2", "famous"), ("34.5", "2", "scrambled")],
    ("02", "2"): [("10", "2", "scrambled"), ("34.5", "2", "scrambled")],
}


class GuideExamples(ListToolCase):
    """Each example of the guide, from the study in the state its text describes."""

    def setUp(self):
        super().setUp()
        self.build = "win32" if case.TARGET.windows else "linux-x86_64"
        self.folder = user_guide.WINDOWS_STUDY if case.TARGET.windows else user_guide.LINUX_STUDY
        self.guide = user_guide.guide_for((ROOT / "README.md").read_text(encoding="utf-8"),
                                          self.build)

    # The study as the guide describes it, step by step.

    vtc = None  # a VTC file as the stand-in host makes it, made once: every run's is alike

    def make_vtc(self, relative):
        if GuideExamples.vtc is None:
            GuideExamples.vtc = self.study.make_vtc("first.vtc", 500).read_bytes()
            (self.root / "first.vtc").unlink()
        self.touch(relative, GuideExamples.vtc)

    def dataset(self):
        """A BIDS dataset of two subjects, each with two runs of task faces."""
        self.touch("dataset_description.json", b'{"Name": "Faces", "BIDSVersion": "1.9.0"}\n')
        for (sub, run), rows in EVENTS.items():
            name = f"sub-{sub}/func/sub-{sub}_task-faces_run-{run}"
            table = "onset\tduration\ttrial_type\n" + "".join("\t".join(r) + "\n" for r in rows)
            self.touch(f"{name}_events.tsv", table.encode())
            self.make_vtc(f"{name}_bold.vtc")

    def with_protocols(self):
        self.dataset()
        code, out, err = tool("protocols", case.TARGET.path(self.root))
        self.assertEqual((code, err), (0, ""), out)

    def with_list(self):
        self.with_protocols()
        code, out, err = tool("make", case.TARGET.path(self.root))
        self.assertEqual((code, err), (0, ""), out)

    def with_a_list_mended_by_hand(self):
        """sub-02's second run deleted, and a pair added at the end without the count."""
        self.with_list()
        (self.root / "sub-02/func/sub-02_task-faces_run-2_bold.vtc").unlink()
        added = (f"{self.rel('sub-01', 'func', 'sub-01_task-faces_run-1_events.prt')} "
                 f"{self.rel('..', '..', 'sub-01', 'func', 'sub-01_task-faces_run-3_bold.vtc')}\r\n")
        with open(self.own_list, "ab") as listed:
            listed.write(added.encode())

    @property
    def own_list(self):
        """The dataset's list, in the tool's folder of derivatives."""
        return self.root / "derivatives" / "prtvtc-list" / "prtvtcfilelist.txt"

    def with_rest_runs(self):
        """A rest run for each subject, which no events file describes."""
        self.with_protocols()
        for sub in ("01", "02"):
            self.make_vtc(f"sub-{sub}/func/sub-{sub}_task-rest_bold.vtc")

    # Which example is made from which state of the study: the command as the
    # Windows guide writes it (the Linux guide's is made from it), and the file.
    STEPS = [
        ("output", 'prtvtc-list make "D:\\Faces" --split-by subject', None, "with_protocols"),
        ("output", 'prtvtc-list check "D:\\Faces\\derivatives\\prtvtc-list\\prtvtcfilelist.txt"',
         None, "with_a_list_mended_by_hand"),
        ("output", 'prtvtc-list make "D:\\Faces"', None, "with_rest_runs"),
        ("output", 'prtvtc-list protocols "D:\\Faces"', None, "dataset"),
        ("output", 'prtvtc-list make "D:\\Faces"', None, "with_protocols"),
        ("output", 'prtvtc-list check "D:\\Faces\\derivatives\\prtvtc-list\\prtvtcfilelist.txt"',
         None, "with_list"),
        ("output", None,
         "derivatives\\prtvtc-list\\sub-01\\func\\sub-01_task-faces_run-1_events.prt",
         "with_protocols"),
        ("log", None, None, "with_a_list_mended_by_hand"),
    ]

    def as_on_this_system(self, text):
        """A command or a path of the Windows guide as this target's guide writes it."""
        if text is None or case.TARGET.windows:
            return text
        return user_guide.to_linux(f"`{text}`")[1:-1]

    def shown(self, text):
        """What the target says, with the study's folder where the guide's stands."""
        return text.replace(case.TARGET.path(self.root), self.folder)

    def test_every_example_is_what_the_study_gives(self):
        examples = examples_of(self.guide)
        wanted = [(kind, self.as_on_this_system(command), self.as_on_this_system(file))
                  for kind, command, file, _ in self.STEPS]
        self.maxDiff = None
        self.assertEqual([(kind, command if kind == "output" and file is None else None, file)
                          for kind, file, _, command in examples], wanted,
                         "the guide's examples are not the ones this test makes")
        for (kind, file, shown, command), (_, _, _, step) in zip(examples, self.STEPS):
            with self.subTest(command=command, file=file, kind=kind):
                self.study.close()
                ListToolCase.setUp(self)
                getattr(self, step)()
                if kind == "log":
                    code, out, err = case.TARGET.run_plugin(
                        self.study, open_file=case.TARGET.path(self.own_list))
                    self.assertEqual((code, err), (0, ""))
                    ending = out.rstrip("\n").split("\n")[-len(shown.rstrip("\n").split("\n")):]
                    self.assertEqual("\n".join(ending) + "\n", shown)
                    continue
                if file is not None:  # a file the study holds by now
                    written = (self.root / file.replace("\\", "/")).read_bytes()
                    self.assertEqual(written.decode(case.TARGET.encoding).replace("\r\n", "\n"),
                                     shown)
                    continue
                words = words_of(command.replace(self.folder, case.TARGET.path(self.root)))
                self.assertEqual(words[0], "prtvtc-list")
                code, out, err = tool(*words[1:])
                self.assertEqual(err, "")
                self.assertEqual(self.shown(out), shown)


    def test_each_command_s_section_lists_its_options(self):
        """Every option that a command's help names, its section of the guide names too."""
        for command in ("make", "protocols"):
            with self.subTest(command=command):
                code, out, _ = tool("help", command)
                self.assertEqual(code, 0)
                helped = set(re.findall(r"(?<![\w-])(--[a-z][a-z-]*)", out)) - {"--help"}
                section = re.search(rf"^## prtvtc-list {command}\n(.*?)^## ", self.guide,
                                    re.S | re.M).group(1)
                guided = set(re.findall(r"`(--[a-z][a-z-]*)", section))
                self.assertEqual(helped - guided, set(), f"the guide's {command} leaves out")


if __name__ == "__main__":
    unittest.main(argv=[__file__] + case.setup_from_arguments(), verbosity=2)
