#!/usr/bin/env python3
"""Checks that includes between the folders of src/ run one way, and that the standard-C++
folders include no Qt.

Each folder may include itself and the folders of lower layers only. Exits 1 naming every
include that runs the other way.

    tools/check_layers.py [SRC]
"""

import pathlib
import re
import sys

# Lowest first. Folders of one layer do not include each other.
LAYERS = [
    ["format", "forms"],  # standard C++ only
    ["query"],  # standard C++ only: what both doors of the command-line tool share
    ["dict"],
    ["datafolder"],
    ["compiler"],
    ["lookup", "search", "update"],
    ["widgets"],
    ["notebooks"],
    ["app", "cli"],
]
WITHOUT_QT = {"format", "forms", "query"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(folder):
    for index, layer in enumerate(LAYERS):
        if folder in layer:
            return index
    return None


def violations(src):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        own = layer_of(folder)
        where = path.relative_to(src.parent)
        if own is None:
            found.append(f"{where}: folder '{folder}' has no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, target = match.groups()
            if folder in WITHOUT_QT and bracket == "<" and re.match(r"Q|qt", target):
                found.append(f"{where}:{number}: includes Qt <{target}>")
            if bracket != '"' or "/" not in target:
                continue
            other = target.split("/")[0]
            if other == folder or not (src / other).is_dir():
                continue
            theirs = layer_of(other)
            if theirs is None or theirs >= own:
                found.append(f"{where}:{number}: {folder} includes {target}")
    return found


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    found = violations(src)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
