#!/usr/bin/env python3
"""The check of the tables on a library built to break its rules: a reader
that found no export or no import would pass every real binary, so the
faults of this one must be found, each named.

usage: test_library_faults.py BUILD LIBRARY DEPENDENCY_FILE_NAME"""
import sys
import unittest

from library_tables import WINDOWS_MACHINES, plugin_problems, program_problems

BUILD, LIBRARY, DEPENDENCY = sys.argv[1:4]


class RuleBreakingLibrary(unittest.TestCase):
    def test_its_faults_are_each_named(self):
        problems = plugin_problems(LIBRARY, BUILD)
        self.assertIn("unexpected export strayExport", problems)
        self.assertIn("missing export createPlugin", problems)
        self.assertIn("missing export _ZTV14ProtocolLinker", problems)
        if BUILD == "linux-x86_64":
            self.assertIn(f"needs {DEPENDENCY}, which is not part of glibc", problems)
        else:
            self.assertIn(f"unexpected import {DEPENDENCY}", problems)

    def test_a_program_may_not_need_it_either(self):
        if BUILD == "native":
            self.skipTest("a developer's program is not checked")
        problems = program_problems(LIBRARY, BUILD)
        if BUILD == "linux-x86_64":
            self.assertIn(f"needs {DEPENDENCY}, which is not part of glibc", problems)
        else:
            self.assertIn(f"unexpected import {DEPENDENCY}", problems)

    def test_a_windows_binary_of_the_other_bitness_is_named(self):
        if BUILD not in WINDOWS_MACHINES:
            self.skipTest("a Windows build's")
        other = "win64" if BUILD == "win32" else "win32"
        machine = WINDOWS_MACHINES[BUILD]
        self.assertIn(f"is {machine}, not {WINDOWS_MACHINES[other]}",
                      plugin_problems(LIBRARY, other))
        self.assertNotIn(f"is {machine}, not {WINDOWS_MACHINES[BUILD]}",
                         plugin_problems(LIBRARY, BUILD))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
