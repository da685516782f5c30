#!/usr/bin/env python3
"""Writes the tables that unicode_fold.cpp reads, from the Unicode Character
Database as Debian's unicode-data package installs it.

usage: make_unicode_tables.py DATA_FOLDER OUTPUT.cpp

For each code point the tables give its canonical combining class, its full
canonical decomposition and its full case folding (decomposed in its turn);
and, for composing, every pair of code points that composes to one. Hangul
syllables are left out: they decompose and compose by arithmetic. The layout
is the one unicode_tables.h declares: a code point's block, then its record.
"""

import os
import sys

# As unicode_tables.h says: 2^BLOCK_SHIFT code points a block.
BLOCK_SHIFT = 6
HANGUL_FIRST, HANGUL_LAST = 0xAC00, 0xD7A3


def data_lines(path):
    """The fields of each line of a data file, without its comment."""
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code_points(text):
    return [int(word, 16) for word in text.split()]


def read_unicode_data(folder):
    classes = {}
    decompositions = {}
    for fields in data_lines(os.path.join(folder, "UnicodeData.txt")):
        code = int(fields[0], 16)
        combining_class = int(fields[3])
        if combining_class:
            classes[code] = combining_class
        # A mapping with a <tag> is a compatibility one, not canonical.
        if fields[5] and not fields[5].startswith("<"):
            decompositions[code] = code_points(fields[5])
    return classes, decompositions


def read_full_folding(folder):
    # C and F together are the full folding; S is the simple one that F
    # replaces, and T the Turkic one a name never asks for.
    return {int(fields[0], 16): code_points(fields[2])
            for fields in data_lines(os.path.join(folder, "CaseFolding.txt"))
            if fields[1] in ("C", "F")}


def read_composition_exclusions(folder):
    excluded = set()
    for fields in data_lines(os.path.join(folder, "DerivedNormalizationProps.txt")):
        if fields[1] != "Full_Composition_Exclusion":
            continue
        first, _, last = fields[0].partition("..")
        excluded.update(range(int(first, 16), int(last or first, 16) + 1))
    return excluded


def fully_decomposed(code, decompositions):
    if code not in decompositions:
        return [code]
    return [part for piece in decompositions[code] for part in fully_decomposed(piece, decompositions)]


def is_hangul_syllable(code):
    return HANGUL_FIRST <= code <= HANGUL_LAST


class Pool:
    """The code points of every decomposition and folding, each sequence once."""

    def __init__(self):
        self.points = []
        self.starts = {}

    def start_of(self, sequence):
        key = tuple(sequence)
        if key not in self.starts:
            self.starts[key] = len(self.points)
            self.points.extend(sequence)
        return self.starts[key]


def build(folder):
    classes, decompositions = read_unicode_data(folder)
    folding = read_full_folding(folder)
    excluded = read_composition_exclusions(folder)
    assert not any(is_hangul_syllable(code) for code in decompositions), "Hangul is arithmetic"

    compositions = sorted(
        (pair[0], pair[1], code) for code, pair in decompositions.items()
        if len(pair) == 2 and code not in excluded)
    # unicode_fold.cpp lowers a run of ASCII letters without looking at what
    # stands around it: no ASCII character may compose with one before it.
    seconds = {second for _, second, _ in compositions}
    assert min(seconds) >= 0x80

    pool = Pool()
    # Class, decomposition length, fold length, their starts, second of a composition.
    records = [(0, 0, 0, 0, 0, 0)]
    record_of = {records[0]: 0}
    record_index = {}
    for code in sorted(set(classes) | set(decompositions) | set(folding) | seconds):
        decomposition = fully_decomposed(code, decompositions) if code in decompositions else []
        fold = []
        if code in folding:
            fold = [part for piece in folding[code] for part in fully_decomposed(piece, decompositions)]
            assert not any(is_hangul_syllable(part) for part in fold)
            # A name is folded once decomposed and in canonical order, where
            # only code points without a decomposition stand. unicode_fold.cpp
            # composes the folded name without ordering its marks again: that
            # holds while none of these folds to a mark (U+0345 folds to the
            # letter iota, which only splits a run of marks in two).
            assert code in decompositions or not any(classes.get(part) for part in fold), \
                f"U+{code:04X} folds to a combining mark: unicode_fold.cpp must order the marks again"
        record = (classes.get(code, 0), len(decomposition), len(fold),
                  pool.start_of(decomposition) if decomposition else 0,
                  pool.start_of(fold) if fold else 0, int(code in seconds))
        assert max(record[1], record[2]) < 256
        if record not in record_of:
            record_of[record] = len(records)
            records.append(record)
        record_index[code] = record_of[record]
    assert len(pool.points) < 1 << 16 and len(records) < 1 << 16

    block_size = 1 << BLOCK_SHIFT
    limit = (max(record_index) >> BLOCK_SHIFT) + 1 << BLOCK_SHIFT
    blocks = []
    block_of = {}
    block_numbers = []
    for first in range(0, limit, block_size):
        block = tuple(record_index.get(code, 0) for code in range(first, first + block_size))
        if block not in block_of:
            block_of[block] = len(blocks)
            blocks.append(block)
        block_numbers.append(block_of[block])
    assert len(blocks) < 1 << 16

    return {
        "limit": limit,
        "block_numbers": block_numbers,
        "block_records": [index for block in blocks for index in block],
        "records": records,
        "pool": pool.points,
        "compositions": compositions,
    }


def numbers(values, per_line=16, form="{}"):
    items = [form.format(value) for value in values]
    return ",\n".join("    " + ", ".join(items[i:i + per_line]) for i in range(0, len(items), per_line))


def write(tables, path, version):
    text = f"""// Written by study_names/make_unicode_tables.py from the Unicode {version}
// character database; not to be edited.
#include "study_names/unicode_tables.h"

namespace unicode_tables {{

static_assert(blockShift == {BLOCK_SHIFT}, "make_unicode_tables.py lays out other blocks");

const char32_t tableLimit = 0x{tables["limit"]:X};

const std::uint16_t blockNumbers[] = {{
{numbers(tables["block_numbers"])}}};

const std::uint16_t blockRecords[] = {{
{numbers(tables["block_records"])}}};

const CodePointRecord records[] = {{
{numbers(("{" + ", ".join(map(str, record)) + "}" for record in tables["records"]), 5)}}};

const char32_t pool[] = {{
{numbers(tables["pool"], 10, "0x{:X}")}}};

const Composition compositions[] = {{
{numbers(("{" + ", ".join(f"0x{code:X}" for code in entry) + "}" for entry in tables["compositions"]), 4)}}};

const std::size_t compositionCount = {len(tables["compositions"])};

}} // namespace unicode_tables
"""
    temporary = path + ".part"
    with open(temporary, "w", encoding="utf-8", newline="\n") as output:
        output.write(text)
    os.replace(temporary, path)


def database_version(folder):
    with open(os.path.join(folder, "CaseFolding.txt"), encoding="utf-8") as source:
        first = source.readline()  # "# CaseFolding-15.0.0.txt"
    return first.strip("# \n").removeprefix("CaseFolding-").removesuffix(".txt")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_unicode_tables.py DATA_FOLDER OUTPUT.cpp")
    folder, output = sys.argv[1:]
    for name in ("UnicodeData.txt", "CaseFolding.txt", "DerivedNormalizationProps.txt"):
        if not os.path.isfile(os.path.join(folder, name)):
            sys.exit(f"make_unicode_tables.py: no {name} in {folder} "
                     "(Debian's unicode-data package installs it: scripts/install-deps)")
    write(build(folder), output, database_version(folder))


if __name__ == "__main__":
    main()
