#!/usr/bin/env python3
"""The row order tool: wished orders on both sides, what it keeps, and what it refuses."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "reorder_rows.py"


def run(source, pl="", eo=""):
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        (tmp / "in.tsv").write_text(source, encoding="utf-8")
        args = [sys.executable, str(TOOL), str(tmp / "in.tsv"), "--out", str(tmp / "out.tsv")]
        for name, text in (("pl", pl), ("eo", eo)):
            if text:
                (tmp / name).write_text(text, encoding="utf-8")
                args += [f"--{name}", str(tmp / name)]
        result = subprocess.run(args, capture_output=True, text=True)
        return result, (tmp / "out.tsv").read_text(encoding="utf-8")


def firsts(text, side):
    """Each headword's translations in the order the compiler would show them."""
    own, other = (0, 1) if side == "pl" else (1, 0)
    shown = {}
    for line in text.splitlines():
        if line and not line.startswith("#"):
            fields = line.split("\t")
            shown.setdefault(fields[own], []).append(fields[other])
    return shown


SOURCE = """# Czasowniki
dyrygować\tdirekti\tP
kierować\tdirekti\tP
kierować\tstiri\tP\tmar.
nadać\tsendi\tP
wysyłać\tsendi\tP
# Inne
rynek\tbazaro
rynek\tmerkato
"""


class ReorderRows(unittest.TestCase):
    def test_wishes_of_both_sides_hold_and_the_rest_keeps_its_order(self):
        result, out = run(SOURCE, pl="rynek\tmerkato | bazaro\n",
                          eo="direkti\tkierować | dyrygować\nsendi\twysyłać | nadać\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        eo, pl = firsts(out, "eo"), firsts(out, "pl")
        self.assertEqual(eo["direkti"], ["kierować", "dyrygować"])
        self.assertEqual(eo["sendi"], ["wysyłać", "nadać"])
        self.assertEqual(pl["rynek"], ["merkato", "bazaro"])
        # kierować's own order is untouched, every row and comment line is still there once.
        self.assertEqual(pl["kierować"], ["direkti", "stiri"])
        self.assertEqual(sorted(out.splitlines()), sorted(SOURCE.splitlines()))
        self.assertEqual(out.splitlines()[0], "# Czasowniki")

    def test_no_wishes_change_nothing(self):
        result, out = run(SOURCE)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(out, SOURCE)

    def test_contradicting_and_unknown_wishes_are_reported_and_dropped(self):
        # The Polish rows a: x, y and b: y, x with the Esperanto wishes x: b, a and y: a, b
        # make a cycle.
        source = "a\tx\na\ty\nb\ty\nb\tx\n"
        result, out = run(source, eo="x\tb | a\ny\ta | b | nope\nz\tq\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("no row translates it as 'nope'", result.stderr)
        self.assertIn("contradicts another", result.stderr)
        self.assertIn("eo z: no such headword", result.stderr)
        self.assertEqual(sorted(out.splitlines()), sorted(source.splitlines()))
        # The Polish order, which nobody asked to change, holds whatever was dropped.
        self.assertEqual(firsts(out, "pl"), {"a": ["x", "y"], "b": ["y", "x"]})


if __name__ == "__main__":
    unittest.main()
