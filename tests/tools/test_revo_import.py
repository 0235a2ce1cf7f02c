#!/usr/bin/env python3
"""The reader of Reta Vortaro's XML articles on the hand-written articles of tests/data/revo."""

import os
import shutil
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
REVO = os.path.join(ROOT, "tests", "data", "revo")
SCREEN = os.path.join(ROOT, "tests", "data", "revo-screen")
sys.path.insert(0, os.path.join(ROOT, "tools"))

import dictionary_import  # noqa: E402
import revo_import  # noqa: E402

# Every row of the fixture, in the order the import writes them: the articles by file name;
# in a derivation its own translations (written after its senses) first, then its senses
# and subsenses in order, then its examples' phrases.
EXPECTED = [
    ("głowa", "kapo", ""),                      # the derivation's; the subsense repeats it
    ("główka", "kapo", "anat. zdrobniale"),     # a subsense's field, a note in brackets
    ("łeb", "kapo", "zwierzęcia"),
    ("przywódca", "kapo", "przen."),            # FIG on the second sense only
    ("szef", "kapo", "przen."),
    ("od stóp do głów", "de la kapo ĝis la piedoj", ""),   # an example's <ind> phrase
    ("kiwać głową", "kapjesi", "NP"),           # <ind> is part of the words
    ("ściąć", "senkapigi", "P kogoś"),          # <ofc> dropped; the object is a note
    ("chemia", "kemio", "chem."),
    # ("chemia", "ĥemio") of the variant <tld var="h"/> gives way to its modern twin kemio
    ("chemik", "kemiisto", ""),                 # "chemiczka (kobieta)": brackets outside <klr>
    ("północ", "nordo", ""),
    ("północny", "norda", ""),
    ("Ameryka Północna", "Nordameriko", "geogr."),   # <tld lit="N"/>
    ("mieszkaniec północy", "nordulo", "rzadko"),    # a <klr> of shown words
    ("niedźwiedź", "urso", "zool."),
]


class FixtureArticles(unittest.TestCase):
    def test_rows_marks_and_order(self):
        warnings = []
        rows, stats = revo_import.read_revo(REVO, warn=warnings.append, polish_dictionary=None)
        self.assertEqual([(r.polish, r.esperanto, r.comment) for r in rows], EXPECTED)
        self.assertEqual(rows[1].where, "kap.xml kap.0o.korpoparto.homa")
        self.assertEqual(stats["unusable"], 1)
        self.assertEqual(stats["not the headword's"], 1)    # "ścięcie" inside a definition

    def test_faulty_articles_are_skipped_with_a_warning(self):
        warnings = []
        rows, stats = revo_import.read_revo(REVO, warn=warnings.append, polish_dictionary=None)
        self.assertEqual((stats["articles"], stats["skipped"]), (4, 2))
        self.assertEqual(len(warnings), 2)
        self.assertIn("nekonata.xml", warnings[0])
        self.assertIn("unknown entity &nekonata;", warnings[0])
        self.assertIn("rompita.xml", warnings[1])
        self.assertIn("not well-formed", warnings[1])
        self.assertFalse([r for r in rows if r.esperanto in ("ŝipo", "rompi")])

    def test_entities_come_from_the_included_dtds(self):
        entities = revo_import.load_entities(os.path.join(REVO, "dtd"))
        self.assertEqual(entities["l_stroke"], "ł")      # defined through another entity
        self.assertEqual(entities["tZ"], "trad. Zamenhof")   # from the second included file
        self.assertNotIn("nekonata", entities)          # only in a comment
        self.assertNotIn("amp", entities)               # XML's own stay XML's


class Translations(unittest.TestCase):
    def test_explanations(self):
        cases = [
            # (the <trd> element, the translation, its notes, the comment)
            ("<trd>morela<klr> (drzewo)</klr></trd>", "morela", ["drzewo"], "drzewo"),
            ("<trd>flaszka<klr> (pot.)</klr></trd>", "flaszka", ["pot."], "pot."),
            ("<trd>stolec<klr>(przest.)</klr></trd>", "stolec", ["przest."], "przestarzale"),
            ("<trd><klr tip='amb'>(kąt) </klr>ostry</trd>", "ostry", ["kąt"], "kąt"),
            ("<trd><klr>dać</klr> dymisję</trd>", "dać dymisję", [], ""),
            ("<trd>wierzyć <klr>komuś, w coś</klr></trd>", "wierzyć", ["komuś, w coś"],
             "komuś, w coś"),
            ("<trd>nożyce <klr>{pl.}</klr></trd>", "nożyce", ["pl."], "pl."),
            ("<trd>pszczoła <ind>robotnica</ind></trd>", "pszczoła robotnica", [], ""),
            ("<trd><klr tip='amb'>(końcówka)</klr></trd>", "", ["końcówka"], "końcówka"),
        ]
        for xml, words, notes, comment in cases:
            with self.subTest(xml=xml):
                text, found = revo_import.translation_text(ET.fromstring(xml))
                self.assertEqual((text, found), (words, notes))
                self.assertEqual(revo_import.Marks().comment("x", found), comment)

    def test_marks_of_senses(self):
        derivation = ET.fromstring("<drv><uzo tip='fak'>BOT</uzo><uzo tip='fak'>ESP</uzo>"
                                   "<uzo tip='stl'>ARK</uzo><gra><vspec>tr</vspec></gra></drv>")
        sense = ET.fromstring("<snc><uzo tip='stl'>FIG</uzo><gra><vspec>ntr</vspec></gra></snc>")
        marks = revo_import.Marks().with_element(derivation)
        cases = [
            (marks, "kreski", [], "P bot. przestarzale"),   # ESP has no abbreviation of ours
            (marks, "kresko", [], "bot. przestarzale"),      # a marker only on a verb
            (marks.with_element(sense), "kreski", ["drzewo"],
             "NP bot. przen. przestarzale, drzewo"),
        ]
        for found, esperanto, notes, comment in cases:
            with self.subTest(comment=comment):
                self.assertEqual(found.comment(esperanto, notes), comment)


@unittest.skipUnless(shutil.which("hunspell"), "needs the hunspell program")
class Screening(unittest.TestCase):
    """ReVo's own slips, caught on articles of tests/data/revo-screen with a Polish word
    list of its own."""

    def read(self, **options):
        warnings = []
        rows, stats = revo_import.read_revo(SCREEN, os.path.join(REVO, "dtd"), warnings.append,
                                            **options)
        return [(r.polish, r.esperanto, r.comment) for r in rows], stats, warnings

    def test_rows_left_out_and_mended(self):
        rows, stats, warnings = self.read(
            polish_dictionary=os.path.join(SCREEN, "pl", "pl"), reflexive={"przerzucić"})
        self.assertEqual(warnings, [])
        self.assertEqual(rows, [
            ("maj", "majo", ""),            # not "maj : Majo": the small-letter twin is there
            ("Maj", "Majo", ""),            # a capital the word list has stays
            ("Maj", "majo", ""),
            ("most", "ponto", ""),          # "pontum" unknown; "mostek (drewniany": open note
            ("kładka", "ponto", ""),        # known only in small letters
            ("mostowy", "ponta", ""),       # "w kształcie mostu" describes, for an adjective
            ("bez mostu", "ponta", ""),     # two words are a translation
            ("wygiąć się", "pontiĝi", "NP"),     # ReVo has "wygiąć się" elsewhere
            ("przerzucić się", "pontiĝi", "NP"),  # the core has it
            ("trwać", "pontiĝi", "NP"),          # no form with się known: as ReVo has it
            ("wygiąć się", "ekpontiĝi", ""),
        ])
        self.assertEqual({k: stats[k] for k in ("spelling", "small letter", "się",
                                                "phrase for an adjective", "broken note",
                                                "capital headword")},
                         {"spelling": 1, "small letter": 1, "się": 2,
                          "phrase for an adjective": 1, "broken note": 1,
                          "capital headword": 1})

    def test_a_word_with_h_circumflex_gives_way_to_its_modern_twin(self):
        def row(polish, esperanto):
            return revo_import.Row(polish, esperanto, "", "x.xml")
        stats = {"old spelling": 0, "się": 0, "phrase for an adjective": 0}
        kept = revo_import.screen([row("anarchia", "anarĥio"), row("anarchia", "anarkio"),
                                   row("chór", "ĥoro"), row("serce", "koro"),
                                   row("Czech", "ĉeĥo")], stats)
        # Only where ReVo gives the same Polish for the k spelling: ĥoro is no koro.
        self.assertEqual([(r.polish, r.esperanto) for r in kept],
                         [("anarchia", "anarkio"), ("chór", "ĥoro"), ("serce", "koro"),
                          ("Czech", "ĉeĥo")])
        self.assertEqual(stats["old spelling"], 1)

    def test_a_word_the_dictionary_has_only_as_a_form_is_marked_inflected(self):
        words = revo_import.PolishWords(os.path.join(SCREEN, "pl", "pl"))
        stats = {"old spelling": 0, "się": 0, "phrase for an adjective": 0, "spelling": 0,
                 "small letter": 0}
        rows = [revo_import.Row(polish, esperanto, "", "x.xml") for polish, esperanto in
                [("mosty", "pontoj"), ("most", "ponto"), ("Most", "Ponto"),
                 ("Mosty", "Pontoj"), ("bez mostu", "senponta")]]
        kept = revo_import.screen(rows, stats, words)
        # "mosty" is a form of the stem "most" only; a phrase is never marked
        self.assertEqual([(r.polish, r.inflected) for r in kept],
                         [("mosty", True), ("most", False), ("Most", False),
                          ("Mosty", True), ("bez mostu", False)])

    def test_without_a_polish_dictionary_the_spelling_is_not_checked(self):
        rows, stats, warnings = self.read(polish_dictionary=os.path.join(SCREEN, "absent"))
        self.assertEqual(len(warnings), 1)
        self.assertIn("the Polish spelling is not checked", warnings[0])
        self.assertIn("hunspell-pl", warnings[0])
        self.assertIn(("pontum", "ponto", ""), rows)
        self.assertIn(("Kładka", "ponto", ""), rows)
        self.assertEqual((stats["spelling"], stats["small letter"]), (0, 0))


class EnglishOfBothSides(unittest.TestCase):
    def test_rows_whose_english_disagrees_are_left_out(self):
        entries = [dictionary_import.PolishEntry("kwilenie", "n", [
                       dictionary_import.PolishSense(["whimper"], "")]),
                   dictionary_import.PolishEntry("most", "n", [
                       dictionary_import.PolishSense(["span"], ""),
                       dictionary_import.PolishSense(["bridge"], "")]),
                   dictionary_import.PolishEntry("tobołek", "n", [
                       dictionary_import.PolishSense(["bundle"], "")])]
        synsets = {"bundle": {"n1"}, "package": {"n1", "n2"}, "screech": {"n3"}}
        cases = [
            # (Polish, ReVo's English of the Esperanto word's sense, kept)
            ("kwilenie", ("screech (n)",), False),
            ("most", ("a bridge",), True),          # any gloss of any sense; "a" off
            ("tobołek", ("to package",), True),     # one WordNet synset
            ("kwilenie", (), True),                 # ReVo gives no English
            ("pontum", ("bridge",), True),          # FreeDict does not have the word
        ]
        rows = [revo_import.Row(polish, "x", "", "", english=english)
                for polish, english, _ in cases]
        counts = {}
        kept = dictionary_import.english_disagrees(rows, entries, synsets, counts)
        self.assertEqual([(r.polish, r.english) for r in kept],
                         [(p, e) for p, e, keep in cases if keep])
        self.assertEqual(counts["english disagrees"], 1)


class SecondSource(unittest.TestCase):
    def test_which_rows_a_second_source_confirms(self):
        PolishEntry, PolishSense = dictionary_import.PolishEntry, dictionary_import.PolishSense
        polish = [PolishEntry("meteor", "n", [PolishSense(["meteor"], "")]),
                  PolishEntry("kolekcja", "n", [PolishSense(["collection"], "")]),
                  PolishEntry("tobołek", "n", [PolishSense(["bundle"], "")]),
                  PolishEntry("dialekt", "n", [PolishSense(["dialect"], "")]),
                  PolishEntry("współczesny", "adj", [PolishSense(["contemporary"], "")]),
                  PolishEntry("front", "n", [PolishSense(["front"], "")])]
        esperanto = [dictionary_import.EsperantoEntry("fasko", ["package"]),
                     dictionary_import.EsperantoEntry("dialekto", ["dialect"])]
        synsets = {"bundle": {"n1"}, "package": {"n1"}, "meteor": {"n2"},
                   "shooting star": {"n2"}}
        cases = [
            # (Polish, Esperanto, place among its element's translations, ReVo's English,
            #  the second source that confirms it; None: left out as a form that disagrees)
            ("meteor", "aerŝtono", 2, (), {"debian"}, "debian"),   # one of Debian's rows
            ("meteor", "meteoro", 0, ("shooting star",), set(), "english"),  # one synset
            ("meteor", "falstelo", 1, ("shooting star",), set(), ""),   # not the first
            ("tobołek", "fasko", 0, (), set(), "freedict"),   # FreeDict's English of both
            ("kolekcja", "kolekto", 0, ("set",), {"routes"}, "routes"),
            ("fotolitografia", "fotolitografio", 0, (), set(), "cognate"),
            ("dialekt", "akĉento", 0, ("accent",), set(), ""),   # nothing agrees
            ("preferencyjnie", "prefere", 1, (), set(), ""),     # a cognate, not the first
            ("współczesny", "samtempano", 0, ("contemporary",), set(), None),  # adj : noun
            ("wyszkolony", "instruitulo", 0, (), set(), None),   # by its ending
            ("front", "fronta", 0, ("front",), set(), None),
            ("ptaki", "birdoj", 0, (), set(), ""),     # a plural noun looks like an adjective
            ("wirowość", "kirlo", 0, (), set(), ""),   # -ość is a noun, not a verb in -ć
            ("zajadać", "manĝegi", 0, (), set(), ""),
            ("zajadać", "manĝego", 0, (), set(), None),
        ]
        rows = [revo_import.Row(p, e, "", "", position=position, english=english)
                for p, e, position, english, _, _ in cases]
        candidates = {(p, e) for p, e, _, _, where, _ in cases if "routes" in where}
        chosen = {(p, e) for p, e, _, _, where, _ in cases if "debian" in where}
        counts = {}
        kept = dictionary_import.confirm_revo(rows, polish, esperanto, synsets, candidates,
                                              chosen, counts)
        self.assertEqual([(r.polish, r.esperanto, r.confirmed) for r in kept],
                         [(p, e, why) for p, e, _, _, _, why in cases if why is not None])
        self.assertEqual(counts["form disagrees"], 4)
        self.assertEqual(counts["unconfirmed"], 6)

    def test_a_confirmed_row_of_an_ambiguous_entry_or_a_weak_look_alike_is_left_out(self):
        PolishEntry, PolishSense = dictionary_import.PolishEntry, dictionary_import.PolishSense
        polish = [PolishEntry("orkiestra", "n", [PolishSense(["orchestra"], "")]),
                  PolishEntry("mat", "n", [PolishSense(["checkmate"], "")])]
        cases = [
            # (Polish, Esperanto, senses of the derivation, Polish words of the element,
            #  inflected, other sources, the confirmation kept or "")
            ("orkiestra", "orkestrejo", 1, 1, False, set(), "english"),
            ("orkiestra", "orkestrejo", 2, 1, False, set(), ""),   # two senses, one source
            ("orkiestra", "orkestro", 2, 1, False, {"routes"}, "english"),   # two sources
            ("orkiestra", "orkestraro", 3, 1, False, {"routes"}, ""),   # three senses
            ("orkiestra", "orkestrano", 3, 1, False, {"debian"}, "debian"),
            ("orkiestra", "muzikistaro", 1, 2, False, set(), "english"),
            ("orkiestra", "bando", 1, 3, False, {"routes"}, ""),   # three Polish words
            ("orkiestra", "ensemblo", 1, 3, False, {"debian"}, "debian"),
            ("amina", "amino", 1, 1, False, set(), "cognate"),
            ("amin", "amino", 1, 1, True, set(), ""),     # only a form of amina
            ("amin", "aminoj", 1, 1, True, {"routes"}, "routes"),
            ("akrostych", "akrostiĥo", 1, 1, False, set(), ""),   # ĥ, only a look-alike
            ("Kazachstan", "Kazaĥujo", 1, 1, False, {"routes"}, "routes"),
            ("mat", "mat", 1, 1, False, set(), ""),      # no ending: the interjection
            ("mat", "mat", 1, 1, False, {"debian"}, ""),
            ("mat", "matoj", 1, 1, False, set(), "english"),
        ]
        rows = [revo_import.Row(p, e, "", "", senses=senses, siblings=siblings,
                                english=("orchestra", "checkmate"), inflected=inflected)
                for p, e, senses, siblings, inflected, _, _ in cases]
        candidates = {(c[0], c[1]) for c in cases if "routes" in c[5]}
        chosen = {(c[0], c[1]) for c in cases if "debian" in c[5]}
        counts = {}
        kept = dictionary_import.confirm_revo(rows, polish, [], {}, candidates, chosen, counts)
        self.assertEqual([(r.polish, r.esperanto, r.confirmed) for r in kept],
                         [(c[0], c[1], c[6]) for c in cases])
        self.assertEqual(counts["doubtful"], 7)


class Folders(unittest.TestCase):
    def test_unusable_folders_are_refused_with_a_reason(self):
        with tempfile.TemporaryDirectory() as work:
            empty = os.path.join(work, "empty")
            os.mkdir(empty)
            articles_only = os.path.join(work, "sources")
            shutil.copytree(os.path.join(REVO, "revo"), os.path.join(articles_only, "revo"))
            no_translations = os.path.join(work, "other")
            os.makedirs(os.path.join(no_translations, "revo"))
            shutil.copytree(os.path.join(REVO, "dtd"), os.path.join(no_translations, "dtd"))
            shutil.copy(os.path.join(REVO, "revo", "rompita.xml"),
                        os.path.join(no_translations, "revo"))
            cases = [
                (os.path.join(work, "absent"), None, "is not there"),
                (empty, None, "holds no article files"),
                (articles_only, None, "no ReVo DTDs"),
                (articles_only, empty, "has no vokoxml.dtd"),
                (no_translations, None, "gives no Polish translations"),
            ]
            for folder, dtd, message in cases:
                with self.subTest(message):
                    with self.assertRaises(revo_import.RevoError) as caught:
                        revo_import.read_revo(folder, dtd)
                    self.assertIn(message, str(caught.exception))
            # The revo/ folder itself, and the DTDs named where they are.
            rows, _ = revo_import.read_revo(os.path.join(articles_only, "revo"),
                                            os.path.join(REVO, "dtd"), polish_dictionary=None)
            self.assertEqual(len(rows), len(EXPECTED))


if __name__ == "__main__":
    unittest.main()
