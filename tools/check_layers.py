#!/usr/bin/env python3
"""Checks that includes between the folders of src/ run one way, and that the standard-C++
folders include no Qt.

The layers are those of src/layers.txt. Each folder may include itself and the folders of
lower layers only, and src/CMakeLists.txt adds them in that order. Exits 1 naming every
include (or folder) that runs the other way.

    tools/check_layers.py [SRC]
"""

import pathlib
import re
import sys

QT_FREE = "qt-free"


def read_layers(src):
    """The layers of src/layers.txt, lowest first, and the folders without Qt."""
    layers, without_qt = [], set()
    for line in (src / "layers.txt").read_text(encoding="utf-8").splitlines():
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        folders = [w for w in words if w != QT_FREE]
        layers.append(folders)
        if QT_FREE in words:
            without_qt.update(folders)
    return layers, without_qt


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(folder, layers):
    for index, layer in enumerate(layers):
        if folder in layer:
            return index
    return None


def cmake_order_violations(src, layers):
    """Folders that src/CMakeLists.txt adds before a folder of a lower layer."""
    cmake = src / "CMakeLists.txt"
    if not cmake.is_file():
        return []
    added = re.findall(r"^\s*add_subdirectory\((\w+)\)", cmake.read_text(encoding="utf-8"),
                       re.MULTILINE)
    found = []
    highest = -1
    for folder in added:
        layer = layer_of(folder, layers)
        if layer is None:
            found.append(f"{cmake}: adds '{folder}', which has no layer")
        elif layer < highest:
            found.append(f"{cmake}: adds '{folder}' after a folder of a higher layer")
        else:
            highest = layer
    return found


def violations(src):
    layers, without_qt = read_layers(src)
    found = cmake_order_violations(src, layers)
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        own = layer_of(folder, layers)
        where = path.relative_to(src.parent)
        if own is None:
            found.append(f"{where}: folder '{folder}' has no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, target = match.groups()
            if folder in without_qt and bracket == "<" and re.match(r"Q|qt", target):
                found.append(f"{where}:{number}: includes Qt <{target}>")
            if bracket != '"' or "/" not in target:
                continue
            other = target.split("/")[0]
            if other == folder or not (src / other).is_dir():
                continue
            theirs = layer_of(other, layers)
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
