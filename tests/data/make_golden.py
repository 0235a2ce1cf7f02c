#!/usr/bin/env python3
"""Writes tests/data/golden/ straight from the file format, without Tremvik's own code.

The loader and command-line tests read these bytes and compare what they load with the
figures below; a change of the format or the checksums on either side shows there.
"""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")

# Polish lines: a byte order mark and CR LF breaks; Esperanto: LF, no break at the end.
PL = ["dom", "kot", "żaba", "czy"]
EO = ["domo", "kato", "rano", "ĉu"]
CO = ["zool."]
# head, trans, comment; the Polish table in Polish collation order, the Esperanto one likewise.
TPL = [(3, 3, -1), (0, 0, -1), (1, 1, -1), (2, 2, 0)]
TEO = [(3, 3, -1), (0, 0, -1), (1, 1, -1), (2, 2, 0)]
ID = "Tremvik golden\n"


def fold(value, item):
    return (((value << 1) | (value >> 31)) & 0xFFFFFFFF) ^ item


def text_checksum(lines):
    value = 0
    for line in reversed(lines):
        units = line.encode("utf-16-le")
        for i in range(len(units) - 2, -2, -2):
            value = fold(value, units[i] | (units[i + 1] << 8))
    return value


def table_checksum(records):
    value = 0
    for record in reversed(records):
        for field in record:
            value = fold(value, field & 0xFFFFFFFF)
    return value


def main():
    os.makedirs(HERE, exist_ok=True)
    files = {
        "dpl.txt": b"\xEF\xBB\xBF" + "\r\n".join(PL).encode() + b"\r\n",
        "deo.txt": "\n".join(EO).encode(),
        "dco.txt": ("\n".join(CO) + "\n").encode(),
        "tpl.bin": b"".join(struct.pack("<iii", *r) for r in TPL),
        "teo.bin": b"".join(struct.pack("<iii", *r) for r in TEO),
        "program_id.txt": ID.encode(),
    }
    words = [text_checksum(PL), text_checksum(EO), text_checksum(CO),
             table_checksum(TPL), table_checksum(TEO)]
    combined = 0
    for w in words:
        combined = fold(combined, w)
    words.append(combined)
    files["tcrc.bin"] = struct.pack("<6I", *words)
    for name, data in files.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
    print("checksums: " + " ".join("%08X" % w for w in words))


if __name__ == "__main__":
    main()
