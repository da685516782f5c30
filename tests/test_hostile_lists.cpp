// Lists that users and scripts really produce, or that an attacker could hand
// over: none may crash the run, corrupt a VTC or be reported as a success,
// and each ends the same way on every C run-time.
#include "tests/support/linking_run_fixture.h"

#include <string>

namespace {

// What the log holds when no count can be read: the count is shown as 0, the list is refused and
// no pair is tried. A count that reads as a negative number is refused as well, but shown as
// itself, so the case with -1 writes its own lines.
const Lines kBadStart = {"Number of PRT-VTC pairs: 0", kBadCount};

// Bytes no list tool would write; deterministic, and not starting with a digit.
std::string binaryGarbage() {
    // 4096 bytes, all replaced below.
    std::string bytes(4096, '\0');
    // A fixed seed gives the same bytes on each run and platform, so a failure can be repeated.
    unsigned state = 12345;
    for (char &byte : bytes) {
        // Unsigned arithmetic wraps by definition; the same step on a signed int could overflow,
        // which is undefined.
        state = state * 1103515245U + 12345U;
        // Takes bits 16 to 23 of the state, because the low bits of such a generator repeat after
        // a few steps.
        byte = static_cast<char>(state >> 16U);
    }
    // Set last, so that the outcome does not hang on what the generator gives first. 0xFF is no
    // digit, sign or white space, nor the first byte of a UTF-8 mark, so the count fails at once.
    bytes[0] = '\xFF';
    return bytes;
}

// count pairs on one line, long enough to cross the reader's buffer many times.
std::string oneLineOfPairs(int count, Lines &log) {
    // The list and the log expected from it grow in the same loop, so they cannot disagree about a
    // name or a number.
    std::string list = std::to_string(count);
    // Replaces whatever the caller's log held; the lines below are added to it.
    log = {"Number of PRT-VTC pairs: " + std::to_string(count)};
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Each path brings its own space in front, which also parts the first pair from the count.
        // No line end is written anywhere. A pair takes about 50 bytes, so 3,000 of them make a
        // line of some 150 KB.
        list += " C:\\study\\prt\\run" + n + ".prt C:\\study\\vtc\\run" + n + ".vtc";
        // The log names the VTC by its whole path but the PRT by its file name alone, as the saved
        // header does.
        const Lines pair = linked("C:\\study\\vtc\\run" + n + ".vtc", "run" + n + ".prt");
        log.insert(log.end(), pair.begin(), pair.end());
    }
    // The first number is the pairs linked, the second the pairs the list promises. They are equal
    // here, so the success line follows.
    const Lines summary = account(count, count);
    log.insert(log.end(), summary.begin(), summary.end());
    log.push_back(kSucceeded);
    return list;
}

ListCase manyPairsOnOneLine() {
    // The name, then the list, the expected log and the expected saves, which are filled in below
    // because they need loops.
    ListCase c{"3,000 pairs on one line", "", {}, {}};
    c.list = oneLineOfPairs(3000, c.log);
    for (int i = 0; i < 3000; ++i) {
        const std::string n = std::to_string(i);
        // One save for each pair, in list order: the VTC path and the protocol name written to its
        // header.
        c.saved.emplace_back("C:\\study\\vtc\\run" + n + ".vtc", "run" + n + ".prt");
    }
    return c;
}

// Adds cases to ListFiles, whose one test body, EndAsTheListDeserves, stands in
// tests/test_linking_run.cpp, so both files must be linked into the same program. A bad pair must
// not shift the ones after it: the token of 100,000 characters is consumed whole, and b.prt still
// meets b.vtc. In the account a pair that was not linked has its number, and its VTC only if that
// token could be used: "1, a.vtc" when the PRT is at fault, plain "1" when the VTC is. Control
// characters are reported ahead of excess length, whichever token has them.
INSTANTIATE_TEST_SUITE_P(
    Hostile, ListFiles,
    testing::Values(
        ListCase{"an empty file", "", kBadStart, {}},
        ListCase{"only whitespace", " \t\r\n\r\n  \v\f ", kBadStart, {}},
        ListCase{"a count but no pairs",
                 "2\r\n",
                 joined({{"Number of PRT-VTC pairs: 2",
                          "The PRT-VTC file list ends after 0 of 2 pairs."},
                         account(0, 2)}),
                 {}},
        ListCase{"a count far larger than the pairs",
                 "1000000 a.prt a.vtc",
                 joined({{"Number of PRT-VTC pairs: 1000000"},
                         linked("a.vtc", "a.prt"),
                         {"The PRT-VTC file list ends after 1 of 1000000 pairs."},
                         account(1, 1000000)}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{
            "a count that overflows an int", "99999999999999999999 a.prt a.vtc", kBadStart, {}},
        ListCase{
            "a negative count", "-1 a.prt a.vtc", {"Number of PRT-VTC pairs: -1", kBadCount}, {}},
        ListCase{"a count in words", "three a.prt a.vtc", kBadStart, {}},
        ListCase{"a final pair without its VTC",
                 "2\na.prt a.vtc\nb.prt",
                 joined({{"Number of PRT-VTC pairs: 2"},
                         linked("a.vtc", "a.prt"),
                         {"The PRT-VTC file list ends after 1 of 2 pairs."},
                         account(1, 2)}),
                 {{"a.vtc", "a.prt"}}},
        ListCase{"a token of 100,000 characters",
                 "2\n" + std::string(100000, 'p') + " a.vtc\nb.prt b.vtc",
                 joined({{"Number of PRT-VTC pairs: 2", kTooLong},
                         linked("b.vtc", "b.prt"),
                         account(1, 2, {"1, a.vtc"})}),
                 {{"b.vtc", "b.prt"}}},
        ListCase{"a single 10 MB line",
                 "1 a.prt " + std::string(10 * 1024 * 1024, 'v'),
                 joined({{"Number of PRT-VTC pairs: 1", kTooLong}, account(0, 1, {"1"})}),
                 {}},
        ListCase{"NUL and other control bytes",
                 bytes("3\na.prt \0a.vtc\nb\x1B[2J.prt b.vtc\nc.prt c\x7F.vtc\n"),
                 joined({{"Number of PRT-VTC pairs: 3",
                          "Control character in the PRT-VTC file list; pair skipped.",
                          "Control character in the PRT-VTC file list; pair skipped.",
                          "Control character in the PRT-VTC file list; pair skipped."},
                         account(0, 3, {"1", "2, b.vtc", "3"})}),
                 {}},
        // The fast path takes eight plain bytes at a time: DEL is not one.
        ListCase{"DEL among the first eight bytes of a long token",
                 "2\na.prt abc\x7F"
                 "defghijklmnop.vtc\nb.prt b.vtc\n",
                 joined({{"Number of PRT-VTC pairs: 2",
                          "Control character in the PRT-VTC file list; pair skipped."},
                         linked("b.vtc", "b.prt"),
                         account(1, 2, {"1"})}),
                 {{"b.vtc", "b.prt"}}},
        // A pair with two problems reports the first in the documented order.
        ListCase{"a path too long for the host, and a control character",
                 "2\n" + std::string(300, 'p') + " a\x01.vtc\nb.prt b.vtc\n",
                 joined({{"Number of PRT-VTC pairs: 2",
                          "Control character in the PRT-VTC file list; pair skipped."},
                         linked("b.vtc", "b.prt"),
                         account(1, 2, {"1"})}),
                 {{"b.vtc", "b.prt"}}},
        ListCase{"a control character, and a token too long to read",
                 "2\na\x01.prt " + std::string(2000, 'v') + "\nb.prt b.vtc\n",
                 joined({{"Number of PRT-VTC pairs: 2",
                          "Control character in the PRT-VTC file list; pair skipped."},
                         linked("b.vtc", "b.prt"),
                         account(1, 2, {"1"})}),
                 {{"b.vtc", "b.prt"}}},
        ListCase{"binary garbage", binaryGarbage(), kBadStart, {}},
        ListCase{"tabs, CR LF, a byte-order mark and a closing Ctrl+Z",
                 "\xEF\xBB\xBF\t2\t\r\na.prt\t\ta.vtc\r\n\tb.prt\tb.vtc\r\n\x1A",
                 joined({{"Number of PRT-VTC pairs: 2"},
                         linked("a.vtc", "a.prt"),
                         linked("b.vtc", "b.prt"),
                         account(2, 2),
                         {kSucceeded}}),
                 {{"a.vtc", "a.prt"}, {"b.vtc", "b.prt"}}},
        // As Windows text mode always read it: the list ends at the Ctrl+Z,
        // and the path before it ends there too.
        ListCase{"a Ctrl+Z inside a path",
                 "1\na.prt a\x1A.vtc",
                 joined({{"Number of PRT-VTC pairs: 1"},
                         linked("a", "a.prt"),
                         account(1, 1),
                         {kSucceeded}}),
                 {{"a", "a.prt"}}},
        ListCase{"a PRT token that names a folder",
                 "2\nC:\\study\\prt\\ a.vtc\nC:\\study\\prt b.vtc",
                 joined({{"Number of PRT-VTC pairs: 2", "\nLinking a.vtc to VMR...",
                          "No protocol file name in the PRT path; pair skipped."},
                         linked("b.vtc", "prt"),
                         account(1, 2, {"1, a.vtc"})}),
                 {{"b.vtc", "prt"}}},
        ListCase{"the same VTC listed twice",
                 "2\na.prt same.vtc\nb.prt same.vtc",
                 joined({{"Number of PRT-VTC pairs: 2"},
                         linked("same.vtc", "a.prt"),
                         linked("same.vtc", "b.prt"),
                         account(2, 2),
                         {kSucceeded}}),
                 {{"same.vtc", "a.prt"}, {"same.vtc", "b.prt"}}},
        manyPairsOnOneLine()));

} // namespace
