#!/usr/bin/env python3
"""prtvtc-list of one target (natively, or the Windows program under Wine):
check over every reason a pair is not ready, make over small study trees,
and the round trip from make through check to a real run of the plugin.

usage: test_list_tool.py HOST_BUILD_DIR PLUGIN TOOL [WINE_RUN]"""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "end_to_end"))
from stand_in_study import Study, Target, protocol_of  # noqa: E402

TARGET = None
TOOL = None


def tool(*arguments, cwd=None):
    """Runs prtvtc-list; a Windows console program ends its lines with CR LF."""
    code, out, err = TARGET.program(TOOL, *arguments, cwd=cwd)
    return code, out.replace("\r\n", "\n"), err.replace("\r\n", "\n")


class ListToolCase(unittest.TestCase):
    def setUp(self):
        self.study = Study(TARGET)
        self.addCleanup(self.study.close)
        self.root = self.study.root
        self.sep = "\\" if TARGET.windows else "/"

    def touch(self, relative, data=b"x"):
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        return path

    def write_list(self, data, name="prtvtcfilelist.txt"):
        path = self.root / name
        path.write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))
        return TARGET.path(path)

    def rel(self, *parts):
        return self.sep.join(parts)


class Check(ListToolCase):
    def test_a_list_of_ready_pairs(self):
        self.touch("prt/run1.prt")
        self.touch("vtc/run1.vtc")
        self.touch("My Study/run 2.prt")
        self.touch("My Study/run 2.vtc")
        listed = self.write_list(
            f"2\r\n{self.rel('prt', 'run1.prt')} {self.rel('vtc', 'run1.vtc')}\r\n"
            f"\"{self.rel('My Study', 'run 2.prt')}\" \"{self.rel('My Study', 'run 2.vtc')}\"\r\n")

        code, out, err = tool("check", "--verbose", listed)

        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out.splitlines(), [
            f"pair 1, {self.rel('vtc', 'run1.vtc')}: ready",
            f"pair 2, {self.rel('My Study', 'run 2.vtc')}: ready",
            "2 of 2 pairs ready, 0 with problems."])
        code, out, _ = tool("check", listed)
        self.assertEqual((code, out), (0, "2 of 2 pairs ready, 0 with problems.\n"))

    def test_every_reason_a_pair_is_not_ready(self):
        self.touch("a.prt")
        self.touch("a.vtc")
        (self.root / "folder.vtc").mkdir()
        self.touch("nameless.vtc")
        long_vtc = "v" * 261
        long_name = "n" * 252 + ".prt"
        pairs = [
            (b"a.prt", b"a.vtc", None),
            (b"a.prt", b"missing.vtc", "the VTC file does not exist"),
            (b"a.prt", b"folder.vtc", "the VTC file cannot be read"),
            (b"missing.prt", b"a.vtc", "the PRT file does not exist"),
            (b"a.prt", long_vtc.encode(), "a path is longer than 260 characters"),
            (b"a\x01.prt", b"a.vtc", "a path holds a control character"),
            (self.rel("prt", "").encode(), b"nameless.vtc", "the PRT path has no file name"),
            (b"C:\\" + long_name.encode(), b"a.vtc",
             "the PRT file name is too long for the VTC header; the PRT file does not exist"),
            (b"K\xf6ln.prt", b"a.vtc", "a path is not valid text in the list's encoding"),
        ]
        if TARGET.windows:  # code page 1252 has no Cyrillic
            pairs.append(("Москва.prt".encode(), b"a.vtc",
                          "a path has characters outside the system code page"))
        lines = [b"%s %s" % (prt, vtc) for prt, vtc, _ in pairs]
        count = len(pairs) + 2
        data = b"\xef\xbb\xbf%d\r\n" % count + b"\r\n".join(lines) + b"\r\n\"a.prt a.vtc\r\n"

        code, out, err = tool("check", self.write_list(data))

        self.assertEqual((code, err), (1, ""))
        expected = []
        for number, (_, vtc, why) in enumerate(pairs, start=1):
            if why is None:
                continue
            shown = "" if vtc == long_vtc.encode() else ", " + vtc.decode()
            expected.append(f"pair {number}{shown}: {why}")
        unread = len(pairs) + 1
        expected.append(f"pairs {unread} to {count}: not read: "
                        "a quoted path does not close on its line")
        expected.append(f"1 of {count} pairs ready, {count - 1} with problems.")
        self.assertEqual(out.splitlines(), expected)

    def test_a_list_that_ends_early(self):
        self.touch("a.prt")
        self.touch("a.vtc")
        code, out, _ = tool("check", self.write_list("3\na.prt a.vtc\n"))
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            "pairs 2 to 3: missing: the list ends after 1 of 3 pairs",
            "1 of 3 pairs ready, 2 with problems."])

    def test_what_cannot_be_read_as_a_list(self):
        cases = [
            ("two a.prt a.vtc", "The PRT-VTC file list does not start with the number of pairs."),
            ("-1", "The PRT-VTC file list does not start with the number of pairs."),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                code, out, err = tool("check", self.write_list(text))
                self.assertEqual((code, out), (2, ""))
                self.assertIn(message, err)
        code, _, err = tool("check", TARGET.path(self.root / "no such list.txt"))
        self.assertEqual(code, 2)
        self.assertIn("Not able to open the PRT-VTC file list.", err)

    def test_command_line(self):
        code, out, _ = tool("--version")
        self.assertEqual((code, out.strip()), (0, "prtvtc-list 1.1.0"))
        code, out, _ = tool("--help")
        self.assertEqual(code, 0)
        self.assertIn("check", out)
        self.assertIn("make", out)
        for arguments in [(), ("check",), ("frobnicate",), ("check", "a", "b"),
                          ("make", "--no-such-option", ".")]:
            with self.subTest(arguments=arguments):
                code, out, err = tool(*arguments)
                self.assertEqual((code, out), (2, ""))
                self.assertNotEqual(err, "")


class Make(ListToolCase):
    def make_vtc(self, relative):
        return self.study.make_vtc(relative, 500)

    def test_a_study_round_trip_through_check_and_the_plugin(self):
        s = self
        vtcs = {
            "sub-01/vtc/run1_SCCAI_3DMCTS.vtc": "run1.prt",
            "sub-01/vtc/run10_SCCAI.vtc": "run10.prt",
            "sub-02 Köln/lauf 1_3DMC.vtc": "Lauf 1.prt",
        }
        for vtc in vtcs:
            s.make_vtc(vtc)
        s.touch("sub-01/prt/run1.prt", b"")
        s.touch("sub-01/prt/run10.prt", b"")
        s.touch("sub-02 Köln/Lauf 1.prt", b"")
        s.make_vtc("sub-03/orphan.vtc")
        s.make_vtc("sub-04/c/run5.vtc")
        s.touch("sub-04/a/run5.prt")
        s.touch("sub-04/b/run5.prt")

        code, out, err = tool("make", TARGET.path(self.root))

        self.assertEqual((code, err), (1, ""))
        lines = out.splitlines()
        self.assertIn(f"left out: {self.rel('sub-03', 'orphan.vtc')}: no PRT file matches its name",
                      lines)
        self.assertIn(f"left out: {self.rel('sub-04', 'c', 'run5.vtc')}: both "
                      f"{self.rel('sub-04', 'a', 'run5.prt')} and "
                      f"{self.rel('sub-04', 'b', 'run5.prt')} match it equally well", lines)
        self.assertIn(f"paired: {self.rel('sub-01', 'vtc', 'run10_SCCAI.vtc')} with "
                      f"{self.rel('sub-01', 'prt', 'run10.prt')}", lines)
        listed = self.root / "prtvtcfilelist.txt"
        self.assertEqual(lines[-1], f"Wrote {TARGET.path(listed)} with 3 pairs; "
                                    "2 VTC files left out.")
        data = listed.read_bytes()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf3\r\n"))
        self.assertIn(f'"{self.rel("sub-02 Köln", "Lauf 1.prt")}" '
                      f'"{self.rel("sub-02 Köln", "lauf 1_3DMC.vtc")}"\r\n'.encode(), data)

        code, out, _ = tool("check", TARGET.path(listed))
        self.assertEqual((code, out), (0, "3 of 3 pairs ready, 0 with problems.\n"))

        code, out, err = TARGET.run_plugin(self.study, open_file=TARGET.path(listed))
        self.assertEqual((code, err), (0, ""))
        self.assertIn("Linked 3 of 3 pairs.\nProtocol files linked to VTCs.\n", out)
        for vtc, name in vtcs.items():
            self.assertEqual(protocol_of((self.root / vtc).read_bytes(), TARGET.encoding), name)

    def test_one_protocol_for_all_runs_with_absolute_paths(self):
        self.make_vtc("s1/run1.vtc")
        self.make_vtc("s2/deep/run2.VTC")
        protocol = self.touch("protocols/localizer.prt")
        output = self.root / "lists" / "all runs.txt"
        output.parent.mkdir()

        code, out, err = tool("make", TARGET.path(self.root), "--prt", TARGET.path(protocol),
                              "--output", TARGET.path(output), "--absolute")

        self.assertEqual((code, err), (0, ""))
        self.assertEqual(output.read_bytes(),
                         f"2\r\n{TARGET.path(protocol)} {TARGET.path(self.root / 's1/run1.vtc')}\r\n"
                         f"{TARGET.path(protocol)} {TARGET.path(self.root / 's2/deep/run2.VTC')}"
                         "\r\n".encode())
        code, out, _ = tool("check", TARGET.path(output))
        self.assertEqual((code, out), (0, "2 of 2 pairs ready, 0 with problems.\n"))

    def test_errors_write_no_list(self):
        self.touch("only.prt")
        for arguments in [("make", TARGET.path(self.root)),
                          ("make", TARGET.path(self.root / "no such folder")),
                          ("make", TARGET.path(self.root), "--prt",
                           TARGET.path(self.root / "none.prt"))]:
            with self.subTest(arguments=arguments):
                code, _, err = tool(*arguments)
                self.assertEqual(code, 2)
                self.assertNotEqual(err, "")
                self.assertFalse((self.root / "prtvtcfilelist.txt").exists())


if __name__ == "__main__":
    host_dir, plugin, TOOL = sys.argv[1:4]
    TARGET = Target(host_dir, plugin, sys.argv[4] if len(sys.argv) > 4 else None)
    unittest.main(argv=sys.argv[:1], verbosity=2)
