#!/usr/bin/env python3
"""The Linux package's rules on their edges, without building a binary that
breaks them: which libraries and symbol versions pass."""
import unittest

from library_tables import glibc_version_problems


class GlibcRules(unittest.TestCase):
    def test_versions_and_libraries(self):
        rows = [
            # needed, {library: versions}, passes
            ({"libc.so.6"}, {"libc.so.6": {"GLIBC_2.2.5", "GLIBC_2.14", "GLIBC_2.17"}}, True),
            ({"libc.so.6"}, {"libc.so.6": {"GLIBC_2.3.3"}}, True),
            ({"libc.so.6"}, {"libc.so.6": {"GLIBC_2.18"}}, False),
            ({"libc.so.6"}, {"libc.so.6": {"GLIBC_2.34"}}, False),
            ({"libc.so.6"}, {"libc.so.6": {"GLIBC_3.0"}}, False),
            ({"libdl.so.2", "libm.so.6", "ld-linux-x86-64.so.2"},
             {"ld-linux-x86-64.so.2": {"GLIBC_2.3"}}, True),
            ({"libc.so.6", "libstdc++.so.6"}, {}, False),
            ({"libc.so.6", "libgcc_s.so.1"}, {}, False),
            ({"libc.so.6", "libpthread.so.0"}, {}, False),
            ({"libc.so.6"}, {"libstdc++.so.6": {"GLIBCXX_3.4"}}, False),
            ({"libc.so.6"}, {"libc.so.6": {"GCC_3.0"}}, False),
            (set(), {}, True),  # a static program
        ]
        for needed, versions, passes in rows:
            with self.subTest(needed=needed, versions=versions):
                problems = glibc_version_problems(needed, versions)
                self.assertEqual(not problems, passes, problems)


if __name__ == "__main__":
    unittest.main()
