#!/usr/bin/env python3
"""The dictionary checker on a small source with one fault per row, and on the bundled one."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import check_dictionary as checker  # noqa: E402

CLI = None  # the tremvik-cli whose rules read the sources; CTest gives its path

SOURCE = """# a section
człowiek\thomo
dom\tdormoĉambro
zły\tmalbonega
kot\tkato\tzool.
kot\tkato\tzool.
kot\tkato\tbot.
pies\thundo\t
koń\tĉevalo\t\t
czlowiek\thomo
dzień\ttagoo
lew\tleono\tzoo.
bóbr\tkastoro\tduży zool.
iść\tiri\tNP U
iść\tiradi\tU NP
szafa\tŝranco
Wisła\tVistulo\tgeogr.
myśleć\tpensi\tP/pri\tP/pri
psycholog\tpsikologo
psycholożka\tpsikologino
psychologia\tpsikologio
psycholodzy\tpsikologoj
kot
\u00a0
ryba\tfi\rŝo
"""

EXCEPTIONS = """# language, word, reason
eo\tVistulo\tproper noun
eo\tnenioeg\tno longer used
eo\thomo\taccepted anyway
eo\tpsikolog-\troot missing from the spelling list
eo\tfotbal-\tno longer used
"""


def problems_of(source, exceptions=EXCEPTIONS):
    with tempfile.TemporaryDirectory() as folder:
        src = os.path.join(folder, "source.tsv")
        exc = os.path.join(folder, "exceptions.tsv")
        with open(src, "w", encoding="utf-8") as f:
            f.write(source)
        with open(exc, "w", encoding="utf-8") as f:
            f.write(exceptions)
        return checker.check(src, exc, CLI)


class CheckerFindsFaults(unittest.TestCase):
    def test_one_fault_per_line(self):
        found = problems_of(SOURCE)
        by_line = {}
        for number, text in found:
            by_line.setdefault(number, []).append(text)
        expected = {
            6: "repeats line 5",
            7: "pair given before, line 5",
            8: "empty comment field",
            9: "empty comment field",
            10: "Polish spelling: 'czlowiek'",
            11: "Esperanto spelling: 'tagoo'",
            12: "'zoo.' is not one of the program's abbreviations",
            13: "abbreviation 'zool.' follows free text",
            15: "'NP' is not where a marker is recognised",
            16: "Esperanto spelling: 'ŝranco'",
            18: "the Esperanto comment repeats the Polish one",
            21: "Esperanto spelling: 'psikologio'",  # another root: psikologi-
            # Lines the program refuses, read by its own rules: a line of only a no-break
            # space is no blank line, and a lone CR breaks no line.
            23: "missing column",
            24: "missing column",
            25: "Esperanto word holds a control character",
        }
        for number, text in expected.items():
            self.assertTrue(any(p.startswith(text) for p in by_line.get(number, [])),
                            f"line {number}: expected '{text}', found {by_line.get(number)}")
        # Compounds and affixed words of accepted parts pass, as do listed exceptions.
        for number in (2, 3, 4, 5, 14, 17, 19, 20, 22):
            self.assertNotIn(number, by_line, f"line {number}: {by_line.get(number)}")
        general = by_line.get(0, [])
        self.assertTrue(any("'nenioeg' (eo) is not used any more" in p for p in general))
        self.assertTrue(any("'homo' (eo) is accepted without it" in p for p in general))
        self.assertTrue(any("'fotbal-' (eo) is not used any more" in p for p in general))
        self.assertFalse(any("psikolog" in p for p in general), general)


class BundledDictionary(unittest.TestCase):
    def test_bundled_source_passes(self):
        problems = checker.check(os.path.join(ROOT, "data", "tremvik.tsv"),
                                 os.path.join(ROOT, "data", "spelling-exceptions.tsv"), CLI)
        self.assertEqual([f"{n}: {t}" for n, t in problems], [])


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        CLI = sys.argv.pop(1)
    unittest.main()
