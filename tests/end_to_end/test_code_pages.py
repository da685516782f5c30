#!/usr/bin/env python3
"""Studies in folders with non-ASCII names, and lists written as Windows tools
write them, through the stand-in host (which, like the real host, opens files
through the ANSI functions) in one code page: the plugin must hand each path to
the host in that code page, and skip a path the code page cannot hold.

usage: test_code_pages.py HOST_BUILD_DIR PLUGIN CODE_PAGE [WINE_RUN]"""
import shutil
import sys
import unittest

from stand_in_study import SUCCESS, Study, Target, linked, log, with_protocol

TARGET = None

OUTSIDE = "Path has characters outside the system code page; pair skipped."

# A folder and a run name in each code page's script, and a name it lacks.
# Each run name of 932 holds 表, whose second byte is a backslash there.
NAMES = {
    65001: ("Köln 研究 Москва", "表_lauf1", None),
    1252: ("Köln Straße", "lauf_ä1", "研究"),
    1251: ("Москва", "прогон1", "Köln"),
    932: ("研究", "表1", "Köln"),
}



class CodePageStudies(unittest.TestCase):
    def setUp(self):
        self.study = Study(TARGET)
        self.addCleanup(self.study.close)
        self.folder, self.run, self.lacking = NAMES[TARGET.code_page]

    def make_study(self):
        s, sep = self.study, "\\" if TARGET.windows else "/"
        first = s.make_vtc(f"{self.folder}/vtc/{self.run}.vtc")
        second = s.make_vtc(f"{self.folder}/vtc/{self.run}_b.vtc", 20000)
        for name in (self.run, f"{self.run}_b"):
            s.write(f"{self.folder}/prt/{name}.prt", "")
        return first, second, sep

    def check_run(self, encoding):
        s = self.study
        first, second, sep = self.make_study()
        before = [first.read_bytes(), second.read_bytes()]
        absolute = TARGET.path(first)
        relative = f"vtc{sep}{self.run}_b.vtc"
        lines = [f'"{TARGET.path(s.root / self.folder / "prt" / (self.run + ".prt"))}" "{absolute}"']
        expected = linked(absolute, f"{self.run}.prt")
        skipped = self.lacking is not None and encoding != "code page"
        if skipped:
            foreign = s.root / self.lacking / "a.vtc"
            foreign.parent.mkdir(parents=True)
            shutil.copy(first, foreign)
            lines.append(f"{self.lacking}{sep}a.prt {self.lacking}{sep}a.vtc")
            expected.append(OUTSIDE)
        lines.append(f"prt{sep}{self.run}_b.prt {relative}")
        expected += linked(relative, f"{self.run}_b.prt")
        text = f"{len(lines)}\r\n" + "\r\n".join(lines) + "\r\n"
        list_encoding = TARGET.encoding if encoding == "code page" else encoding
        listed = s.write(f"{self.folder}/prtvtcfilelist.txt", text, list_encoding)

        code, out, err = TARGET.run_plugin(s, open_file=TARGET.path(listed))

        self.assertEqual((code, err), (0, ""))
        count = len(lines)
        summary = ([f"Linked 2 of {count} pairs.", "Not linked: pair 2"] if skipped
                   else [f"Linked 2 of 2 pairs.", SUCCESS])
        self.assertEqual(out, log(f"Number of PRT-VTC pairs: {count}", *expected, *summary))
        self.assertEqual(first.read_bytes(),
                         with_protocol(before[0], f"{self.run}.prt", TARGET.encoding))
        self.assertEqual(second.read_bytes(),
                         with_protocol(before[1], f"{self.run}_b.prt", TARGET.encoding))

    # How Windows tools write lists: Notepad (UTF-8 without a mark), older
    # Notepad and Excel (with a mark), PowerShell 5 (UTF-16 LE with a mark),
    # and an ANSI program (the code page itself).
    def test_utf8_without_a_mark(self):
        self.check_run("utf-8")

    def test_utf8_with_a_mark(self):
        self.check_run("utf-8-sig")

    def test_utf16_le_with_a_mark(self):
        self.check_run("utf-16")

    def test_the_code_page_itself(self):
        self.check_run("code page")


if __name__ == "__main__":
    host_dir, plugin, code_page = sys.argv[1:4]
    TARGET = Target(host_dir, plugin, sys.argv[4] if len(sys.argv) > 4 else None, code_page)
    unittest.main(argv=sys.argv[:1], verbosity=2)
