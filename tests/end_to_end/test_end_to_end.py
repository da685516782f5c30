#!/usr/bin/env python3
"""End-to-end runs: the stand-in host loads the real plugin library of one
target (the .so natively, the DLL under Wine) and the plugin links real files.

usage: test_end_to_end.py HOST_BUILD_DIR PLUGIN [WINE_RUN]"""
import sys
import unittest

from stand_in_study import STARTED, SUCCESS, Study, Target, linked, log, protocol_of, with_protocol

TARGET = None


class EndToEnd(unittest.TestCase):
    def setUp(self):
        self.study = Study(TARGET)
        self.addCleanup(self.study.close)

    def list_file(self, text):
        return TARGET.path(self.study.write("prtvtcfilelist.txt", text))

    def test_links_windows_style_and_relative_paths(self):
        s = self.study
        vtcs = [s.make_vtc("vtc/run1.vtc"), s.make_vtc("vtc/run2.vtc", 1),
                s.make_vtc("vtc/run3.vtc", 100000)]
        before = [v.read_bytes() for v in vtcs]
        sep = "\\" if TARGET.windows else "/"
        absolute = TARGET.path(vtcs[0])
        listed = [absolute, f"vtc{sep}run2.vtc", "vtc/run3.vtc"]
        lines = ["3",
                 f"C:\\study\\prt\\run1.prt  {listed[0]}",
                 f"prt/run2.prt\t{listed[1]}",
                 f"D:\\mixed/prt\\run3.prt\r\n {listed[2]}"]
        code, out, err = TARGET.run_plugin(s, open_file=self.list_file("\r\n".join(lines) + "\r\n"))

        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out, log("Number of PRT-VTC pairs: 3", *linked(listed[0], "run1.prt"),
                                  *linked(listed[1], "run2.prt"), *linked(listed[2], "run3.prt"),
                                  "Linked 3 of 3 pairs.", SUCCESS))
        for vtc, original, name in zip(vtcs, before, ["run1.prt", "run2.prt", "run3.prt"]):
            self.assertEqual(vtc.read_bytes(), with_protocol(original, name), vtc)
        self.assertEqual(sorted(p.name for p in (s.root / "vtc").iterdir()),
                         ["run1.vtc", "run2.vtc", "run3.vtc"])  # no temporary file left

    def test_quoted_paths_with_spaces_relative_to_the_lists_folder(self):
        s = self.study
        near = s.make_vtc("My Study/vtc files/run 1.vtc")
        far = s.make_vtc("Other Place/run2.vtc")
        before = [near.read_bytes(), far.read_bytes()]
        sep = "\\" if TARGET.windows else "/"
        relative = f"..{sep}vtc files{sep}run 1.vtc"
        absolute = TARGET.path(far)
        listed = s.write("My Study/lists/prt vtc list.txt",
                         f'2\r\n"C:\\My Study\\prt files\\run 1.prt" "{relative}"\r\n'
                         f'prt/run2.prt "{absolute}"\r\n')
        # The host's working folder is elsewhere: relative paths follow the list.
        code, out, err = TARGET.run_plugin(s, open_file=TARGET.path(listed))

        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out, log("Number of PRT-VTC pairs: 2", *linked(relative, "run 1.prt"),
                                  *linked(absolute, "run2.prt"), "Linked 2 of 2 pairs.", SUCCESS))
        self.assertEqual(near.read_bytes(), with_protocol(before[0], "run 1.prt"))
        self.assertEqual(far.read_bytes(), with_protocol(before[1], "run2.prt"))

    def test_a_missing_vtc_withholds_only_the_success_line(self):
        s = self.study
        first, last = s.make_vtc("a.vtc"), s.make_vtc("c.vtc")
        s.write("foreign.vtc", "not a VTC at all")
        code, out, err = TARGET.run_plugin(
            s, open_file=self.list_file("3\na.prt a.vtc\nb.prt foreign.vtc\nc.prt c.vtc\n"))

        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out, log("Number of PRT-VTC pairs: 3", *linked("a.vtc", "a.prt"),
                                  "\nLinking foreign.vtc to VMR...", "Did not succeed in linking.",
                                  *linked("c.vtc", "c.prt"), "Linked 2 of 3 pairs.",
                                  "Not linked: pair 2, foreign.vtc"))
        self.assertEqual([protocol_of(first.read_bytes()), protocol_of(last.read_bytes())],
                         ["a.prt", "c.prt"])
        self.assertEqual((s.root / "foreign.vtc").read_bytes(), b"not a VTC at all")

    def test_without_a_vmr_the_user_is_told_and_execute_fails(self):
        vtc = self.study.make_vtc("a.vtc")
        before = vtc.read_bytes()
        code, out, err = TARGET.run_plugin(self.study, vmr=False,
                                           open_file=self.list_file("1 a.prt a.vtc"))

        self.assertEqual(code, 1)
        self.assertEqual(err, "This plugin requires that a VMR document is available and "
                              "selected in Stellomir ZR.\n")
        self.assertEqual(out, STARTED + "\nProtocol linker> No VMR present, action cancelled.\n")
        self.assertEqual(vtc.read_bytes(), before)

    def test_a_cancelled_dialog_ends_the_run(self):
        code, out, err = TARGET.run_plugin(self.study, open_file=None)

        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out, log("Cancelled further operations."))

    def test_outside_the_host_execute_fails_silently(self):
        vtc = self.study.make_vtc("a.vtc")
        before = vtc.read_bytes()
        code, out, err = TARGET.run_plugin(self.study, open_file=self.list_file("1 a.prt a.vtc"),
                                           host="renamed/NotTheHost.exe", fails_silently=True)

        self.assertEqual((code, out, err), (1, "", ""))
        self.assertEqual(vtc.read_bytes(), before)

    def test_a_host_lacking_a_run_function_is_refused(self):
        vtc = self.study.make_vtc("a.vtc")
        before = vtc.read_bytes()
        code, out, err = TARGET.run_plugin(self.study, open_file=self.list_file("1 a.prt a.vtc"),
                                           host="without_save/VazidiredIZ.exe")

        self.assertEqual((code, out), (1, ""))
        self.assertEqual(err, "This version of Stellomir ZR lacks the host function "
                              "zrSaveVTCOfCurrentVMR that the Protocol to VTC linker needs.\n")
        self.assertEqual(vtc.read_bytes(), before)

    def test_the_host_reads_the_plugins_texts(self):
        code, out, _ = TARGET.host("info", TARGET.path(TARGET.plugin))
        self.assertEqual(code, 0)
        self.assertIn("name: Protocol to VTC linker\n", out)
        self.assertIn('help file: ""\n', out)


if __name__ == "__main__":
    TARGET = Target(*sys.argv[1:4])
    unittest.main(argv=sys.argv[:1], verbosity=2)
