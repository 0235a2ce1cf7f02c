#!/usr/bin/env python3
"""The dictionary importer on a few hand-written snippets of each source format.

Run by CTest with the path of tremvik-cli as the first argument, so that the source it
writes is also compiled and looked up by the real tool.
"""

import fcntl
import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURES = os.path.join(ROOT, "tests", "data", "import")
REVO = os.path.join(ROOT, "tests", "data", "revo")      # Reta Vortaro's format
sys.path.insert(0, os.path.join(ROOT, "tools"))

import dictionary_import as importer  # noqa: E402

CLI = None


def fixture(name):
    return os.path.join(FIXTURES, name)


def import_fixtures(folder, core=None, revo=None, extra=()):
    out = os.path.join(folder, "dictionary.tsv")
    report = os.path.join(folder, "report.tsv")
    missing = os.path.join(folder, "absent")
    importer.main((["--core", core] if core else []) + (["--revo", revo] if revo else [])
                  + list(extra) + [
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
        rows = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
    return out, {(r[0], r[1]): tuple(r[2:]) for r in rows}


class ImportFixtures(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.source, self.rows = import_fixtures(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def test_kept_and_rejected_pairs(self):
        kept = [
            # (polish, esperanto, comment, tier): capitals come from the entry, not the index
            ("Anglia", "Anglio", "geogr.", "apertium-both-ways"),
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
            ("pensjonat", "emerituro"),  # "pension [retirement]": emerytura's sense
            ("argentyński", "arĝentika"),  # look-alikes with one shared gloss only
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


class BuiltOnTheCore(unittest.TestCase):
    def import_with_core(self, core_rows):
        with tempfile.TemporaryDirectory() as folder:
            core = os.path.join(folder, "core.tsv")
            with open(core, "w", encoding="utf-8") as f:
                f.write("# core\n" + core_rows)
            out, rows = import_fixtures(folder, core)
            with open(out, encoding="utf-8") as f:
                lines = [line.rstrip("\n") for line in f if not line.startswith("#")]
        return lines, rows

    def test_core_rows_come_first_and_win(self):
        lines, rows = self.import_with_core("kora\tŝelo\tbot.\n")
        self.assertEqual(lines[0], "kora\tŝelo\tbot.")
        self.assertEqual(len(lines), 1 + len(rows))
        self.assertIn("niedźwiedź\turso\tzool.", lines[1:])
        # No machine-made row for a word the core has, on either side.
        self.assertFalse([pair for pair in rows if "kora" in pair or "ŝelo" in pair])
        lines, rows = self.import_with_core("miś\turso\n")
        self.assertNotIn(("niedźwiedź", "urso"), rows)

    def test_revo_rows_follow_the_core_and_the_machine_made_rows_add_only_new_pairs(self):
        with tempfile.TemporaryDirectory() as folder:
            core = os.path.join(folder, "core.tsv")
            with open(core, "w", encoding="utf-8") as f:
                f.write("# core\nszef\tkapo\tprzen. w pracy\nkot\tkato\n")
            out, rows = import_fixtures(folder, core, REVO, ["--revo-all"])
            with open(out, encoding="utf-8") as f:
                lines = [line.rstrip("\n") for line in f if not line.startswith("#")]
        revo = [line for line in lines[2:] if rows.get(tuple(line.split("\t")[:2]),
                                                       ("", ""))[1] == "revo"]
        self.assertEqual(lines[:2], ["szef\tkapo\tprzen. w pracy", "kot\tkato"])
        # ReVo's rows next, in the order of its articles and senses, without the core's pair.
        self.assertEqual(lines[2:2 + len(revo)], revo)
        self.assertEqual([tuple(line.split("\t")[:2]) for line in revo[:5]],
                         [("głowa", "kapo"), ("główka", "kapo"), ("łeb", "kapo"),
                          ("przywódca", "kapo"), ("od stóp do głów", "de la kapo ĝis la piedoj")])
        self.assertEqual(len(revo), 14)
        self.assertEqual(rows[("główka", "kapo")], ("anat. zdrobniale", "revo",
                                                   "kap.xml kap.0o.korpoparto.homa", ""))
        # FreeDict's niedźwiedź : urso is ReVo's too: it comes once, as ReVo's row.
        self.assertEqual(lines.count("niedźwiedź\turso\tzool."), 1)
        self.assertEqual(rows[("niedźwiedź", "urso")][1], "revo")
        machine = lines[2 + len(revo):]
        self.assertIn("okoń\tperko\ticht.", machine)
        self.assertFalse([line for line in machine if line.startswith("niedźwiedź\t")])

    def test_without_revo_all_only_confirmed_revo_rows_are_written(self):
        with tempfile.TemporaryDirectory() as folder:
            out, rows = import_fixtures(folder, None, REVO)
            with open(out, encoding="utf-8") as f:
                written = {tuple(line.rstrip("\n").split("\t")[:2]) for line in f
                           if not line.startswith("#")}
        # FreeDict's bear links niedźwiedź and urso; nothing confirms ReVo's other rows.
        self.assertEqual(rows[("niedźwiedź", "urso")][1:], ("revo", "urs.xml urs.0o", "debian"))
        unconfirmed = {pair for pair, row in rows.items() if row[1] == "revo-unconfirmed"}
        self.assertIn(("główka", "kapo"), unconfirmed)
        self.assertEqual(len(unconfirmed), 15 - 1)     # the fixture's 15 but niedźwiedź
        self.assertFalse(unconfirmed & written)
        self.assertIn(("niedźwiedź", "urso"), written)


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
        text = ("^urso<n>/bear<n>$\n^ours<n>/@ours<n>$\n^eĥi<vblex>/echo<vblex>$\n"
                # <f> on the Esperanto side is the female form; on the French side only
                # the gender of the word asked.
                "^mother<n>/patro<n><f>$\n^mère<n><f><sg>/patro<n><f><sg>$\n"
                "^école<n><m><sg>/@école<n><m><sg>$\n^école<n><f><sg>/lernejo<n><sg>$\n"
                "^patrino<n>/mother<n>$\n")
        self.assertEqual(importer.parse_bilingual_output(text),
                         {("urso", "n"): "bear", ("eĥi", "v"): "echo",
                          ("mother", "n"): "patrino", ("mère", "n"): "patrino",
                          ("école", "n"): "lernejo", ("patrino", "n"): "mother"})

    def test_gendered_nouns_are_asked_with_each_gender(self):
        queries = [("école", "n"), ("rouge", "adj")]
        self.assertEqual(importer.apertium_queries(queries, gendered=True),
                         "^rouge<adj>$\n^école<n><m><sg>$\n^école<n><f><sg>$\n")
        self.assertEqual(importer.apertium_queries([("school", "n")]), "^school<n>$\n")

    def test_tiers(self):
        E = importer.Evidence
        cases = [
            (E(cognate=True, english=True), None),          # one weak link is not enough
            (E(cognate=True, english=True, apertium_eo_en=True), "cognate"),
            (E(cognate=True, word_pivots=1), "cognate"),
            (E(english=True, pivots=2), "two-pivots"),
            (E(english=True, pivots=1, vetoed=True), "pivot+english"),  # French knows better
            (E(english=True, senses=1, pl_first=True, espdic_first=True, vetoed=True), None),
            (E(english=True, pivots=0, contradicted=True, shared=3), None),
            # One WordNet sense is not enough without the look of a loan word.
            (E(english=True, senses=1, pl_first=True, espdic_first=True), None),
            (E(english=True, senses=1, pl_first=True, espdic_first=True, cognate=True),
             "monosemous"),
            (E(english=True, senses=4, pl_first=True, espdic_first=True, apertium_en_eo=True,
               apertium_eo_en=True), None),   # a round trip through a polysemous gloss
        ]
        for evidence, tier in cases:
            with self.subTest(evidence=evidence):
                self.assertEqual(evidence.tier(), tier)

    def test_rows_of_a_headword_by_tier_then_sense(self):
        sense = importer.PolishSense
        entries = [importer.PolishEntry("czas", "n", [sense(["time"], ""),
                                                      sense(["tense"], "lingw."),
                                                      sense(["weather"], "")])]
        E = importer.Evidence
        evidence = {
            (0, 0, "tempo"): E(english=True, pivots=2),
            (0, 1, "tempo"): E(english=True, pivots=1),  # also reached from the grammar sense
            (0, 1, "verbotempo"): E(english=True, pivots=1),
            (0, 2, "vetero"): E(english=True, pivots=2),
        }
        self.assertEqual(importer.choose_rows(entries, evidence), [
            ("czas", "tempo", "", "two-pivots"),       # two senses: no label
            ("czas", "vetero", "", "two-pivots"),
            ("czas", "verbotempo", "lingw.", "pivot+english"),
        ])

    def test_english_polish_entry_skips_variants_and_idioms(self):
        lines = ["good /gʊd/", "I.  <Adj> 1.  dobry", " 3.  [dziecko]  grzeczny",
                 "II.  <N> 1.  [zjawisko]  dobro", " 2. goods  [w handlu]  artykuły, towary",
                 " 3.  Good! (:good)", " - Dobrze!"]
        head, pairs = importer.parse_english_polish_entry(lines)
        self.assertEqual(head, "good")
        self.assertEqual(pairs, [("adj", "dobry"), ("adj", "grzeczny"), ("n", "dobro"),
                                 ("n", "artykuły"), ("n", "towary")])

    def test_example_phrases_give_no_words(self):
        lines = ["concern /kənˈsɜːn/", "<N> 1.  troska", " 2.  dla kogoś jest problemem, że"]
        self.assertEqual(importer.parse_english_polish_entry(lines)[1], [("n", "troska")])
        # A word the Polish-English dictionary has under another part of speech stays its.
        known = [importer.PolishEntry("że", None, [importer.PolishSense(["that"], "")])]
        made = importer.english_polish_entries({"że": {("concern", "n")},
                                                "troska": {("concern", "n")}}, known)
        self.assertEqual([(e.headword, e.pos) for e in made], [("troska", "n")])


IMPORT = os.path.join(ROOT, "tools", "tremvik-import")


class ImportCommand(unittest.TestCase):
    """tremvik-import itself on damaged sources, a shrinking result and killed runs."""

    def setUp(self):
        if not CLI:
            self.skipTest("needs the path of tremvik-cli")
        self.tmp = tempfile.TemporaryDirectory()
        self.work = self.tmp.name
        self.temp = os.path.join(self.work, "temp")     # the runs' TMPDIR
        os.mkdir(self.temp)
        # pol-eng as Debian ships it, compressed, so that it can be damaged as such.
        self.pol_eng = os.path.join(self.work, "pol-eng")
        shutil.copy(fixture("pol-eng.index"), self.pol_eng + ".index")
        with open(fixture("pol-eng.dict"), "rb") as f:
            self.text = f.read()
        self.write_dz(gzip.compress(self.text))
        self.core = os.path.join(self.work, "core.tsv")
        self.write_core(1)
        self.target = os.path.join(self.work, "target")

    def tearDown(self):
        self.tmp.cleanup()

    def write_dz(self, data):
        with open(self.pol_eng + ".dict.dz", "wb") as f:
            f.write(data)

    @staticmethod
    def empty(path):
        with open(path, "w", encoding="utf-8"):
            pass

    def write_core(self, rows):
        with open(self.core, "w", encoding="utf-8") as f:
            f.write("kot\tkato\n" + "".join(f"słowo{i}\tvorto{i}\n" for i in range(rows - 1)))

    def run_import(self, *extra):
        sources = ["--pol-eng", self.pol_eng, "--epo-eng", fixture("epo-eng"),
                   "--pol-fra", fixture("pol-fra"),
                   "--apertium-eo-en", fixture("apertium-eo-en.tsv"),
                   "--apertium-en-eo", fixture("apertium-en-eo.tsv"),
                   "--apertium-fra-eo", fixture("apertium-fra-eo.tsv"),
                   "--wordnet", fixture("wordnet"), "--eng-pol", "", "--pol-spa", "",
                   "--fra-pol", "", "--apertium-spa-eo", ""]
        env = dict(os.environ, TMPDIR=self.temp, PYTHONDONTWRITEBYTECODE="1")
        return subprocess.run([sys.executable, IMPORT, "--cli", CLI, "--core", self.core,
                               *sources, *extra, self.target], capture_output=True, text=True,
                              env=env)

    def target_files(self):
        folder = os.path.join(self.target, "nv")
        files = {}
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                files[name] = f.read()
        return files

    def test_a_damaged_required_source_stops_the_import_and_changes_nothing(self):
        self.assertEqual(self.run_import().returncode, 0)
        before = self.target_files()
        whole = gzip.compress(self.text)
        flipped = bytearray(whole)
        flipped[len(whole) // 2] ^= 0x10
        cases = {
            "cut short": (lambda: self.write_dz(whole[:len(whole) // 2]), ".dict.dz"),
            "a flipped bit": (lambda: self.write_dz(bytes(flipped)), ".dict.dz"),
            "not compressed at all": (lambda: self.write_dz(b"garbage" * 100), ".dict.dz"),
            "an empty index": (lambda: self.empty(self.pol_eng + ".index"), ".index"),
        }
        for name, (damage, damaged) in cases.items():
            with self.subTest(name):
                self.write_dz(whole)
                shutil.copy(fixture("pol-eng.index"), self.pol_eng + ".index")
                damage()
                run = self.run_import()
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertNotIn("Traceback", run.stderr)
                self.assertIn(self.pol_eng + damaged, run.stderr)
                self.assertIn("apt-get install --reinstall dict-freedict-pol-eng", run.stderr)
                self.assertEqual(self.target_files(), before)

    def test_a_much_smaller_result_needs_force(self):
        self.write_core(40)
        self.assertEqual(self.run_import().returncode, 0)
        before = self.target_files()
        self.write_core(1)
        run = self.run_import()
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn("more than 10 % fewer", run.stderr)
        self.assertEqual(self.target_files(), before)
        forced = self.run_import("--force")
        self.assertEqual(forced.returncode, 0, forced.stderr)
        self.assertNotEqual(self.target_files(), before)

    def test_counts_of_each_source_are_shown(self):
        run = self.run_import()
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertRegex(run.stderr, r"pol-eng: [1-9][0-9]* entries")
        self.assertRegex(run.stderr, r"epo-eng: [1-9][0-9]* entries")

    def test_revo_is_named_in_the_caption_and_notice_and_counted(self):
        confirmed = self.run_import("--revo", REVO)
        self.assertEqual(confirmed.returncode, 0, confirmed.stderr)
        self.assertRegex(confirmed.stderr,
                         r"that a second source confirms \([1-9][0-9]* more left out\)")
        run = self.run_import("--revo", REVO, "--revo-all")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("revo: 4 articles read, 2 skipped", run.stderr)
        self.assertIn("revo: skipped rompita.xml", run.stderr)
        with open(os.path.join(self.target, "nv", "program_id.txt"), encoding="utf-8") as f:
            caption, *notice = f.read().splitlines()
        self.assertIn("Reta Vortaro", caption)
        self.assertIn("GPL-2.0", " ".join(notice))
        self.assertIn("Wolfram Diestel", " ".join(notice))
        looked = subprocess.run([CLI, "lookup", "pl", "główka", "--data",
                                 os.path.join(self.target, "nv")], capture_output=True, text=True)
        self.assertIn("główka : kapo", looked.stdout)

    def test_a_missing_or_empty_revo_folder_changes_nothing(self):
        self.assertEqual(self.run_import().returncode, 0)
        before = self.target_files()
        empty = os.path.join(self.work, "empty")
        os.mkdir(empty)
        cases = [(os.path.join(self.work, "absent"), "is not there"),
                 (empty, "holds no article files"), ("", "is not there")]
        for folder, message in cases:
            with self.subTest(folder=folder):
                run = self.run_import("--revo", folder)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn(message, run.stderr)
                self.assertIn("github.com/revuloj/revo-fonto", run.stderr)
                self.assertNotIn("Traceback", run.stderr)
                self.assertEqual(self.target_files(), before)

    def test_folders_of_killed_runs_are_removed_and_a_running_one_kept(self):
        killed = os.path.join(self.temp, "tremvik-import-killed")
        running = os.path.join(self.temp, "tremvik-import-running")
        older = os.path.join(self.temp, "tremvik-import-older")   # an earlier version's
        for folder in (killed, running, older):
            os.mkdir(folder)
        for folder in (killed, running):
            self.empty(os.path.join(folder, ".running"))
        os.utime(older, (time.time() - 7200, time.time() - 7200))
        with open(os.path.join(running, ".running"), "rb") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            run = self.run_import()
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(sorted(os.listdir(self.temp)), ["tremvik-import-running"])


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        CLI = sys.argv.pop(1)
    unittest.main()
