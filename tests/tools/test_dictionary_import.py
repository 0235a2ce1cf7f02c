#!/usr/bin/env python3
"""The dictionary importer on a few hand-written snippets of each source format.

Run by CTest with the path of tremvik-cli as the first argument, so that the source it
writes is also compiled and looked up by the real tool.
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURES = os.path.join(ROOT, "tests", "data", "import")
sys.path.insert(0, os.path.join(ROOT, "tools"))

import dictionary_import as importer  # noqa: E402

CLI = None


def fixture(name):
    return os.path.join(FIXTURES, name)


def import_fixtures(folder):
    out = os.path.join(folder, "dictionary.tsv")
    report = os.path.join(folder, "report.tsv")
    missing = os.path.join(folder, "absent")
    importer.main([
        "--out", out, "--report", report,
        "--pol-eng", fixture("pol-eng"), "--epo-eng", fixture("epo-eng"),
        "--pol-fra", fixture("pol-fra"),
        # Sources a run may lack: the importer goes on without them.
        "--eng-pol", missing, "--pol-spa", missing, "--fra-pol", missing,
        "--apertium-eo-en", fixture("apertium-eo-en.tsv"),
        "--apertium-en-eo", fixture("apertium-en-eo.tsv"),
        "--apertium-fra-eo", fixture("apertium-fra-eo.tsv"),
        "--apertium-spa-eo", "",
        "--wordnet", fixture("wordnet"),
    ])
    with open(report, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f]
    return out, {(r[0], r[1]): (r[2], r[3]) for r in rows}


class ImportFixtures(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.source, self.rows = import_fixtures(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def test_kept_and_rejected_pairs(self):
        kept = [
            # (polish, esperanto, comment, tier): capitals come from the entry, not the index
            ("Anglia", "Anglio", "geogr.", "cognate"),
            # "bear [animal]": the note does not hide the meaning; French agrees
            ("niedźwiedź", "urso", "zool.", "pivot+english"),
            ("okoń", "perko", "icht.", "shared-glosses"),
            ("kora", "ŝelo", "bot.", "pivot+english"),
        ]
        for polish, esperanto, comment, tier in kept:
            with self.subTest(pair=(polish, esperanto)):
                self.assertEqual(self.rows.get((polish, esperanto)), (comment, tier))
        rejected = [
            ("niedźwiedź", "basiero"),  # the word's English is polysemous, nothing else agrees
            ("echo", "eĥi"),            # a noun against a verb
            ("okoń", "baso"),           # the sense's second gloss only
            ("kora", "bojo"),           # "bark" of a dog; French leads to ŝelo
            ("anglia", "Anglio"),       # the lower-cased index key is never a headword
        ]
        for pair in rejected:
            with self.subTest(pair=pair):
                self.assertNotIn(pair, self.rows)
        self.assertEqual(len(self.rows), len(kept))

    @unittest.skipIf(CLI is None and len(sys.argv) < 2, "tremvik-cli path not given")
    def test_written_source_compiles_and_answers(self):
        data = os.path.join(self.folder.name, "nv")
        subprocess.run([CLI, "build", self.source, "--out", data, "--id", "fixture"],
                       check=True, capture_output=True)
        result = subprocess.run([CLI, "lookup", "pl", "niedźwiedź", "--data", data],
                                check=True, capture_output=True, text=True)
        self.assertIn("urso", result.stdout)


class WordChecks(unittest.TestCase):
    def test_parts_of_speech_and_transitivity(self):
        cases = [
            ("n", "urso", "niedźwiedź", True),
            ("n", "eĥi", "echo", False),
            ("np", "Anglio", "Anglia", True),
            ("n", "Anglio", "anglia", False),
            ("adj", "granda", "duży", True),
            ("v", "malaltigi", "obniżać", True),
            ("v", "malaltiĝi", "obniżać", False),
            ("v", "malaltiĝi", "obniżać się", True),
            ("v", "malaltigi", "obniżać się", False),
            ("n", "intermonto montpasejo", "przełęcz", False),
        ]
        for pos, esperanto, polish, agrees in cases:
            with self.subTest(pair=(polish, esperanto)):
                self.assertEqual(importer.parts_agree(pos, esperanto, polish), agrees)

    def test_cognates(self):
        cases = [("Anglia", "Anglio", True), ("filozofia", "filozofio", True),
                 ("hiacynt", "hiacinto", True), ("szampan", "ŝampano", True),
                 ("niedźwiedź", "urso", False),
                 ("kot", "kato", False),      # too short to tell from chance
                 ("komputer", "komponisto", False)]
        for polish, esperanto, expected in cases:
            with self.subTest(pair=(polish, esperanto)):
                self.assertEqual(importer.is_cognate(polish, esperanto), expected)

    def test_glosses_keep_noted_meanings(self):
        self.assertEqual(importer.english_glosses("bear [animal], to endure (pain)"),
                         ["bear", "endure"])

    def test_bilingual_output(self):
        text = "^urso<n>/bear<n>$\n^ours<n>/@ours<n>$\n^eĥi<vblex>/echo<vblex>$\n"
        self.assertEqual(importer.parse_bilingual_output(text),
                         {("urso", "n"): "bear", ("eĥi", "v"): "echo"})

    def test_english_polish_entry_skips_variants_and_idioms(self):
        lines = ["good /gʊd/", "I.  <Adj> 1.  dobry", " 3.  [dziecko]  grzeczny",
                 "II.  <N> 1.  [zjawisko]  dobro", " 2. goods  [w handlu]  artykuły, towary",
                 " 3.  Good! (:good)", " - Dobrze!"]
        head, pairs = importer.parse_english_polish_entry(lines)
        self.assertEqual(head, "good")
        self.assertEqual(pairs, [("adj", "dobry"), ("adj", "grzeczny"), ("n", "dobro"),
                                 ("n", "artykuły"), ("n", "towary")])


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        CLI = sys.argv.pop(1)
    unittest.main()
