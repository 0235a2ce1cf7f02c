#!/usr/bin/env python3
"""Writes the dictd .index of each fixture .dict here: an entry starts at a line that is not
indented and does not begin with "(" or a digit; keys are lower-cased headwords."""
import glob
import re

B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def b64(value):
    text = ""
    while True:
        text = B64[value % 64] + text
        value //= 64
        if value == 0:
            return text


for path in sorted(glob.glob("*.dict")):
    data = open(path, "rb").read()
    starts = [m.start() for m in re.finditer(rb"^[^\s(0-9][^\n]*/", data, re.M)] + [len(data)]
    lines = []
    for start, end in zip(starts, starts[1:]):
        head = data[start:end].split(b" /")[0].decode("utf-8").lower()
        lines.append(f"{head}\t{b64(start)}\t{b64(end - start)}\n")
    with open(path[:-len(".dict")] + ".index", "w", encoding="utf-8") as index:
        index.writelines(sorted(lines))
