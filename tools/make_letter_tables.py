#!/usr/bin/env python3
"""Writes src/analysis/lettertables.inc: the letter classes and case mappings that the word
analysis needs, from Python's Unicode database (the same Unicode version as the Qt the
program is built with; tests/analysis/tst_letters.cpp compares every code point with Qt).

    tools/make_letter_tables.py > src/analysis/lettertables.inc
"""

import sys
import unicodedata

LETTER, UPPER, LOWER = 1, 2, 4


def flags(code):
    category = unicodedata.category(chr(code))
    value = LETTER if category in ("Lu", "Ll", "Lt", "Lm", "Lo") else 0
    if category == "Lu":
        value |= UPPER
    if category == "Ll":
        value |= LOWER
    return value


def is_surrogate(code):
    return 0xD800 <= code < 0xE000


def rows(items, per_line):
    items = list(items)
    for i in range(0, len(items), per_line):
        yield "    " + " ".join(items[i:i + per_line])


def main():
    out = sys.stdout
    out.write("// Written by tools/make_letter_tables.py from Unicode %s; do not edit.\n\n"
              % unicodedata.unidata_version)
    starts, values, previous = [], [], None
    for code in range(0x10000):
        value = 0 if is_surrogate(code) else flags(code)
        if value != previous:
            starts.append(code)
            values.append(value)
            previous = value
    out.write("// Runs of UTF-16 code units of equal class: where each starts, and its class.\n")
    out.write("constexpr char16_t letterRunStarts[] = {\n")
    out.write("\n".join(rows(("0x%04X," % c for c in starts), 10)) + "\n};\n")
    out.write("constexpr unsigned char letterRunClasses[] = {\n")
    out.write("\n".join(rows(("%d," % v for v in values), 20)) + "\n};\n\n")
    lower, longer = [], []
    for code in range(0x110000):
        if is_surrogate(code):
            continue
        mapped = chr(code).lower()
        if mapped == chr(code):
            continue
        if len(mapped) == 1:
            lower.append((code, ord(mapped)))
        else:
            longer.append((code, mapped))
    out.write("// Each code point's small letter where it has one of one code point.\n")
    out.write("constexpr CaseMapping smallLetterTable[] = {\n")
    out.write("\n".join(rows(("{0x%04X, 0x%04X}," % p for p in lower), 5)) + "\n};\n")
    out.write("// Those whose small letters are several code points.\n")
    out.write("constexpr LongCaseMapping longSmallLetterTable[] = {\n")
    for code, mapped in longer:
        units = mapped.encode("utf-16-le")
        out.write("    {0x%04X, u\"%s\"},\n" % (code, "".join("\\x%04X" % int.from_bytes(
            units[i:i + 2], "little") for i in range(0, len(units), 2))))
    out.write("};\n\n")
    upper = []
    for code in range(0x10000):
        if is_surrogate(code):
            continue
        mapped = chr(code).upper()
        # Where the capital is several code points, a code unit alone has none.
        if len(mapped) == 1 and mapped != chr(code):
            upper.append((code, ord(mapped)))
    out.write("// Each UTF-16 code unit's capital where it has one.\n")
    out.write("constexpr CaseMapping capitalLetterTable[] = {\n")
    out.write("\n".join(rows(("{0x%04X, 0x%04X}," % p for p in upper), 5)) + "\n};\n")


if __name__ == "__main__":
    main()
