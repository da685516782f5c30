#!/usr/bin/env python3
"""Folds names with fold_names and checks them against Python's own full case
folding and normalisation, and against the normalisation tests of the Unicode
data that the tables are made of.

usage: check_against_python.py UNICODE_DATA_FOLDER FOLD_NAMES [WINE_RUN]

Python's unicodedata may know another version of Unicode than the tables:
a name is compared with it only where both know every code point in it.
"""

import bz2
import os
import random
import subprocess
import sys
import unicodedata
import unittest

DATA_FOLDER = ""
FOLD_NAMES = []
ASSIGNED_IN_TABLES = set()


def folded_by_python(text):
    """Unicode's canonical caseless form, composed: NFC(casefold(NFD(text)))."""
    # Besides, the dotless and the dotted i are i (İ folds to i and U+0307).
    folded = unicodedata.normalize("NFD", text).casefold().replace("\u0131", "i")
    return unicodedata.normalize("NFC", folded.replace("i\u0307", "i"))


def folded_bytes_by_python(name):
    """The same for any bytes: well-formed parts each folded on their own, the
    bytes between them kept."""
    text = name.decode("utf-8", "surrogateescape")
    out = bytearray()
    part = []
    for char in text + "\udc00":  # U+DC00 (no byte) ends the last part
        if "\udc80" <= char <= "\udcff" or char == "\udc00":
            out += folded_by_python("".join(part)).encode("utf-8")
            part = []
            if char != "\udc00":
                out.append(ord(char) - 0xDC00)
        else:
            part.append(char)
    return bytes(out)


def assigned_in(folder):
    """The code points that the tables' UnicodeData.txt assigns."""
    assigned = set()
    first = None
    with open(os.path.join(folder, "UnicodeData.txt"), encoding="utf-8") as source:
        for line in source:
            code, name = line.split(";")[:2]
            if name.endswith(", First>"):
                first = int(code, 16)
            elif name.endswith(", Last>"):
                assigned.update(range(first, int(code, 16) + 1))
            else:
                assigned.add(int(code, 16))
    return assigned


def known_to_python(text):
    """Assigned in Python's version and in the tables', and no surrogate."""
    return all(unicodedata.category(char) not in ("Cn", "Cs") and ord(char) in ASSIGNED_IN_TABLES
               for char in text)


def fold_all(names):
    """fold_names' folded form of each name (bytes)."""
    run = subprocess.run(FOLD_NAMES, input="".join(name.hex() + "\n" for name in names).encode(),
                         capture_output=True, check=False, timeout=600)
    if run.returncode != 0:
        raise AssertionError(f"fold_names failed ({run.returncode}): {run.stderr.decode(errors='replace')}")
    lines = run.stdout.decode().split()
    if len(lines) != len(names):
        raise AssertionError(f"fold_names gave {len(lines)} lines for {len(names)} names")
    return [bytes.fromhex(line) for line in lines]


def every_code_point():
    return [chr(code) for code in range(0x110000) if not 0xD800 <= code <= 0xDFFF]


def describe(text):
    return " ".join(f"U+{ord(char):04X}" for char in text)


class AgainstPython(unittest.TestCase):
    def assert_folded_as_python(self, texts):
        texts = [text for text in texts if known_to_python(text)]
        self.assertTrue(texts, "no name to compare")
        got = fold_all([text.encode("utf-8") for text in texts])
        wrong = [(text, folded, folded_by_python(text).encode("utf-8"))
                 for text, folded in zip(texts, got) if folded != folded_by_python(text).encode("utf-8")]
        self.assertFalse(wrong, "\n".join(
            f"{describe(text)}: got {describe(folded.decode('utf-8', 'surrogateescape'))}, "
            f"Python {describe(expected.decode('utf-8'))}" for text, folded, expected in wrong[:20])
            + f"\n({len(wrong)} of {len(texts)} wrong)")
        return texts, got

    def test_every_code_point_alone(self):
        texts, got = self.assert_folded_as_python(every_code_point())
        # A folded name folds to itself: what the lead compares may be folded twice.
        again = fold_all(got)
        twice = [text for text, once, second in zip(texts, got, again) if once != second]
        self.assertFalse(twice, "folded again differently: " + ", ".join(map(describe, twice[:20])))

    def test_code_points_among_marks(self):
        # Every code point that decomposes, folds or is a mark, with a starter
        # before it and marks of several classes around it, in both orders.
        interesting = [char for char in every_code_point() if known_to_python(char) and (
            unicodedata.decomposition(char) or unicodedata.combining(char)
            or char.casefold() != char)]
        marks = ["\u0301", "\u0323", "\u0345", "\u0308\u0323", "\u0323\u0308", "\u0345\u0301",
                 "\u05B0\u0591"]
        texts = []
        for char in interesting:
            texts.append("A" + char)
            texts.append("\u1100" + char)
            for mark in marks:
                texts.append(char + mark)
                texts.append(mark + char)
                texts.append("e" + mark + char)
        self.assert_folded_as_python(texts)

    def test_hangul(self):
        syllables = [chr(code) for code in range(0xAC00, 0xD7A4)]
        jamo = [unicodedata.normalize("NFD", syllable) for syllable in syllables]
        # A syllable of two jamo followed by a trailing one, and jamo that
        # compose with nothing.
        texts = syllables + jamo + [syllable + "\u11A8" for syllable in syllables[::28]]
        texts += ["\u1100\u1100\u1161", "\u1161\u11A8", "\u11A7", "\u1100\u1176", "\uAC01\u11A8",
              "\uAC00\u11A7", "\uAC00\u11C3", "\u1113\u1161", "\u1100\u1160"]
        self.assert_folded_as_python(texts)

    def test_any_bytes(self):
        # Random names from pieces that are well-formed, cut short, overlong,
        # surrogates and past U+10FFFF: the bytes that are no UTF-8 are kept.
        pieces = [b"A", b"s", b"\xc3\x9f", b"\xcc\x81", b"\xcd\x85", b"\xe1\x84\x80", b"\xe1\x85\xa1",
                  b"\xc3", b"\x80", b"\xbf", b"\xe1\x84", b"\xc0\x80", b"\xed\xa0\x80",
                  b"\xf4\x90\x80\x80", b"\xf0\x9f\x98", b"\xff", b"\xe0\x9f\xbf", b"\xf0\x8f\xbf\xbf"]
        chooser = random.Random(1)
        names = [b"".join(chooser.choice(pieces) for _ in range(chooser.randint(1, 8)))
                 for _ in range(20000)]
        got = fold_all(names)
        wrong = [(name, folded) for name, folded in zip(names, got) if folded != folded_bytes_by_python(name)]
        self.assertFalse(wrong, "\n".join(f"{name.hex()}: got {folded.hex()}, want "
                                          f"{folded_bytes_by_python(name).hex()}" for name, folded in wrong[:20]))


class AgainstNormalizationTests(unittest.TestCase):
    """NormalizationTest.txt of the tables' own Unicode version: a source, its
    NFC and its NFD are canonically equivalent and so fold to one form; so do
    its NFKC and NFKD."""

    def test_equivalent_columns_fold_alike(self):
        path = os.path.join(DATA_FOLDER, "NormalizationTest.txt.bz2")
        with bz2.open(path, "rt", encoding="utf-8") as source:
            rows = [line.split("#", 1)[0].split(";")[:5] for line in source
                    if line[0] not in "#@" and line.strip()]
        rows = [["".join(chr(int(word, 16)) for word in column.split()) for column in row] for row in rows]
        got = fold_all([column.encode("utf-8") for row in rows for column in row])
        wrong = []
        for number, row in enumerate(rows):
            folded = got[5 * number:5 * number + 5]
            if len(set(folded[:3])) != 1 or folded[3] != folded[4]:
                wrong.append(row[0])
        self.assertGreater(len(rows), 10000)
        self.assertFalse(wrong, f"{len(wrong)} rows differ: " + ", ".join(map(describe, wrong[:20])))


def main():
    global DATA_FOLDER, FOLD_NAMES, ASSIGNED_IN_TABLES
    DATA_FOLDER = sys.argv[1]
    ASSIGNED_IN_TABLES = assigned_in(DATA_FOLDER)
    FOLD_NAMES = sys.argv[3:] + [sys.argv[2]] if len(sys.argv) > 3 else [sys.argv[2]]
    print(f"Python's unicodedata: Unicode {unicodedata.unidata_version}")
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
