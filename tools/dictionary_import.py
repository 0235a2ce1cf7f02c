#!/usr/bin/env python3
"""Builds a Polish-Esperanto dictionary source from several Debian dictionary packages.

Candidate pairs come from joining Polish and Esperanto words through English (FreeDict
pol-eng, eng-pol and epo-eng, Apertium eo-en), French (FreeDict pol-fra, Apertium fr-eo)
and Spanish (FreeDict pol-spa, Apertium es-eo). Every candidate gathers its evidence; a pair
is kept when its evidence reaches one of the tiers below and its parts of speech and letter
case agree. The output is the tab-separated source that `tremvik-cli build` compiles.

    tools/dictionary_import.py --out dictionary.tsv [--report report.tsv]

Every input path can be changed (see --help), which is how the fixture test runs it on a few
hand-written snippets instead of the installed packages.
"""

import argparse
import collections
import dataclasses
import gzip
import os
import re
import subprocess
import sys
import unicodedata
import zlib

B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

# First word of a FreeDict label -> the program's abbreviation (one meaning each).
DOMAINS = {
    "anatomia": "anat.", "architektura": "archit.", "budownictwo": "archit.",
    "astronomia": "ast.", "biologia": "biol.", "botanika": "bot.", "chemia": "chem.",
    "biochemia": "chem.", "poligrafia": "druk.", "drukarstwo": "druk.", "edukacja": "ed.",
    "ekologia": "ekol.", "elektronika": "el.", "elektrotechnika": "el.",
    "entomologia": "ent.", "filozofia": "fil.", "finanse": "fin.", "fizyka": "fiz.",
    "fotografia": "fot.", "geografia": "geogr.", "geologia": "geol.", "ekonomia": "gosp.",
    "handel": "hand.", "heraldyka": "her.", "historia": "hist.", "ichtiologia": "icht.",
    "informatyka": "inf.", "kolejnictwo": "kolej.", "kulinaria": "kulin.",
    "spożywczy": "kulin.", "językoznawstwo": "lingw.", "gramatyka": "lingw.",
    "literatura": "lit.", "lotnictwo": "lotn.", "żeglarstwo": "mar.", "marynistyka": "mar.",
    "matematyka": "mat.", "geometria": "mat.", "medycyna": "med.", "farmacja": "med.",
    "meteorologia": "met.", "mineralogia": "min.", "metalurgia": "min.", "mitologia": "mit.",
    "motoryzacja": "mot.", "muzyka": "muz.", "muzykologia": "muz.", "naukoznawstwo": "nauk.",
    "ornitologia": "orn.", "paleontologia": "paleon.", "politologia": "pol.",
    "polityka": "pol.", "potocznie": "pot.", "prawo": "prawn.", "przenośnie": "przen.",
    "religioznawstwo": "rel.", "religia": "rel.", "rolnictwo": "roln.",
    "socjologia": "społ.", "sport": "sport.", "sztuka": "szt.", "technologia": "tech.",
    "technika": "tech.", "telekomunikacja": "tel.", "wojskowość": "woj.", "zoologia": "zool.",
}
# Labels that say how a word is used; kept as free text.
USAGE = {"przestarzałe": "przestarzałe", "dawniej": "dawniej", "rzadki": "rzadko używane",
         "książkowy": "książkowo", "wulgarnie": "wulgarnie"}

# FreeDict's grammar tags and the English-Polish dictionary's -> our parts of speech.
POLISH_POS = {"n": "n", "pn": "np", "v": "v", "adj": "adj", "adv": "adv"}
ENGLISH_POS = {"N": "n", "V": "v", "Adj": "adj", "Adv": "adv"}
# Our parts of speech -> Apertium's tags, for the bilingual lookups.
APERTIUM_TAGS = {"n": "n", "np": "np", "v": "vblex", "adj": "adj", "adv": "adv"}
WORDNET_FILES = {"n": "index.noun", "v": "index.verb", "adj": "index.adj", "adv": "index.adv"}

ESPERANTO_WORD = re.compile(r"[A-Za-zĈĜĤĴŜŬĉĝĥĵŝŭ][a-zĉĝĥĵŝŭ'-]*")
MAX_PER_SENSE = 2       # Esperanto words kept per Polish sense
MAX_GLOSS_WORDS = 3     # longer English glosses are descriptions, not translations

# The tiers, strongest first: the name, what it asks of a candidate's evidence.
TIERS = [
    ("two-pivots", lambda e: e.pivots >= 2),
    ("pivot+english", lambda e: (e.pivots >= 1 or e.word_pivots >= 1) and e.english),
    ("apertium-round-trip", lambda e: e.apertium_en_eo and e.apertium_eo_en
     and e.pl_first and e.espdic_first and e.senses <= 3),
    ("apertium", lambda e: e.apertium_en_eo and e.espdic_first and e.pl_first
     and e.senses <= 2),
    ("apertium-both-ways", lambda e: e.apertium_eo_en and e.pl_first and e.espdic_first
     and e.senses <= 2),
    ("cognate", lambda e: e.cognate and (e.pivots or e.word_pivots or sum(
        (e.english, e.apertium_en_eo, e.apertium_eo_en)) >= 2)),
    ("monosemous", lambda e: e.senses == 1 and e.espdic_first and e.pl_first and e.cognate),
    ("shared-glosses", lambda e: e.shared >= 3
     or (e.shared == 2 and e.espdic_first)),
]


@dataclasses.dataclass
class PolishSense:
    glosses: list
    comment: str


@dataclasses.dataclass
class PolishEntry:
    headword: str
    pos: str
    senses: list


@dataclasses.dataclass
class EsperantoEntry:
    headword: str
    glosses: list       # English meanings in order, notes in brackets dropped
    notes: dict = dataclasses.field(default_factory=dict)  # meaning -> its bracketed note


@dataclasses.dataclass
class Evidence:
    english: bool = False       # a shared English gloss
    pl_first: bool = False      # ... that is the first gloss of the Polish sense
    espdic_first: bool = False  # ... that is the Esperanto word's first meaning
    apertium_en_eo: bool = False  # the shared gloss's usual Esperanto word in Apertium
    apertium_eo_en: bool = False  # Apertium's English for the Esperanto word is the gloss
    senses: int = 99            # fewest WordNet senses of a shared gloss (in this POS)
    shared: int = 0             # distinct English glosses the two words share
    pivots: int = 0             # French and Spanish routes that lead to the same word
    word_pivots: int = 0        # ... from any sense of the Polish word
    cognate: bool = False
    contradicted: bool = False  # French or Spanish lead from this sense to other words
    vetoed: bool = False        # the word's note names another Polish word's sense


    def tier(self):
        if self.contradicted and not self.cognate:
            return None         # an English homonym, as in kora (bark) -> bojo
        if self.vetoed and not self.pivots:
            return None         # pensjonat (pension) -> emerituro "pension [retirement]"
        for name, test in TIERS:
            if test(self):
                return name
        return None


# --- reading the sources ---------------------------------------------------------------

def b64(text):
    value = 0
    for c in text:
        value = value * 64 + B64.index(c)
    return value


class SourceError(Exception):
    """A source file that is there but cannot be used: damaged, cut short or empty."""

    def __init__(self, source, path, why):
        super().__init__(f"{path} {why}")
        self.source, self.path, self.why = source, path, why


def dictd_entries(index_path, dict_path, source=None):
    """[body lines] of every entry of a dictd dictionary; .dz files are gzip streams. A file
    that cannot be decompressed or decoded, and an index entry that points past the end of
    the text, are a SourceError of `source`."""
    opener = gzip.open if dict_path.endswith(".dz") else open
    try:
        with opener(dict_path, "rb") as f:
            data = f.read()
    except (EOFError, zlib.error, gzip.BadGzipFile) as error:
        raise SourceError(source, dict_path, f"is damaged or cut short ({error})") from error
    seen = set()
    entries = []
    try:
        with open(index_path, encoding="utf-8") as index:
            for number, line in enumerate(index, 1):
                fields = line.rstrip("\n").split("\t")
                if len(fields) != 3 or fields[0].startswith(("00database", "00-database")):
                    continue
                try:
                    start, length = b64(fields[1]), b64(fields[2])
                except ValueError:
                    raise SourceError(source, index_path, f"line {number} is garbled") from None
                if start + length > len(data):
                    raise SourceError(source, index_path,
                                      f"line {number} points past the end of {dict_path}")
                if (start, length) in seen:     # some indexes list an entry under several keys
                    continue
                seen.add((start, length))
                entries.append(data[start:start + length].decode("utf-8", "replace").split("\n"))
    except UnicodeDecodeError as error:
        raise SourceError(source, index_path, f"is not UTF-8 text ({error})") from error
    return entries


# The patterns, compiled once: looking each up in re's cache on every call took a seventh
# of the importer's time.
HEADLINE_TAG = re.compile(r"<([A-Za-z ]+)(?:,[^>]*)?>\s*$")
PRONUNCIATION_ON = re.compile(r"\s*/[^/]*/.*$")
TRAILING_TAG = re.compile(r"\s*<[^>]*>\s*$")
BLANKS = re.compile(r"\s+")
LIST_SEPARATOR = re.compile(r"[,;]")
NOTES = re.compile(r"\(.*?\)|\[.*?\]")
INFINITIVE_TO = re.compile(r"^to ")
ENGLISH_GLOSS = re.compile(r"[a-z' -]+")
SENSE_NUMBER_ALONE = re.compile(r"\s*\d+\.")
NUMBERED_SENSE = re.compile(r"^(\d+)\.\s+(.*)$")
RUN_ON_SENSE_NUMBER = re.compile(r"\s+\d+\.$")
NOT_A_WORD = re.compile(r"[0-9/<>]")
BRACKETED_NOTE = re.compile(r"\[(.*?)\]")
GRAMMAR_TAG = re.compile(r"<([A-Za-z ]+)>")
IDIOM_MARK = re.compile(r"\(:|NP|V:")
ITEM_PREFIX = re.compile(r"^\s*(?:[IVX]+\.\s+)?(?:<[^>]*>\s*)?(?:\d+\.\s+)?")
WIDE_GAP = re.compile(r"\s{2,}")
BRACKETS_OR_PARENTHESES = re.compile(r"\[.*?\]|\(.*?\)")
POLISH_HEADWORD = re.compile(r"[^\W\d_][\w'’-]*(?: [\w'’-]+)*")
ABBREVIATION_START = re.compile(r"\w\. ")
STEM_ENDING = re.compile(r"(ija|ia|ja|io|a|e|i|o|u|y|oj|aj|ek|ik|ować|owac|ac|ci)$")
BILINGUAL_LINE = re.compile(r"\^([^<$/]+)<(\w+)>[^/$]*/([^$]*)\$")
TAGS_ON = re.compile(r"<.*")
FEMININE_NOUN = re.compile(r"[^<]*<n>(?:<[^>]*>)*?<f>")


def headline(line):
    """(headword as the entry writes it, grammar tag or None) of an entry's first line."""
    tag = HEADLINE_TAG.search(line)
    head = PRONUNCIATION_ON.sub("", line)       # the pronunciation and what follows
    head = TRAILING_TAG.sub("", head)
    return clean_word(head), (tag.group(1) if tag else None)


def clean_word(word):
    word = BLANKS.sub(" ", word).strip()
    if not word or len(word) > 40 or any(ord(c) < 32 or c == "\t" for c in word):
        return None
    return word


def english_glosses(text):
    """The short English glosses of a comma-separated list; notes in () and [] dropped."""
    out = []
    for part in LIST_SEPARATOR.split(text):
        part = NOTES.sub("", part).strip().lower()
        part = INFINITIVE_TO.sub("", part)
        if part and len(part.split()) <= MAX_GLOSS_WORDS and ENGLISH_GLOSS.fullmatch(part):
            if part not in out:
                out.append(part)
    return out


def sense_comment(labels):
    abbreviations, free = [], []
    for label in labels:
        if label in DOMAINS and DOMAINS[label] not in abbreviations:
            abbreviations.append(DOMAINS[label])
        elif label in USAGE and USAGE[label] not in free:
            free.append(USAGE[label])
    return " ".join(abbreviations + free)


def parse_polish_entry(lines, gloss_reader=english_glosses):
    """A FreeDict Polish-X entry: headword, part of speech and numbered senses with labels."""
    head, tag = headline(lines[0])
    senses, current = [], None
    for line in lines[1:]:
        if not line.strip() or SENSE_NUMBER_ALONE.fullmatch(line):
            continue
        numbered = NUMBERED_SENSE.match(line)
        if current is None or numbered:
            text = numbered.group(2) if numbered else line
            text = RUN_ON_SENSE_NUMBER.sub("", text)      # the next sense's number, run on
            current = {"glosses": gloss_reader(text), "labels": None}
            senses.append(current)
        elif current["labels"] is None:
            labels, rest = [], line.strip()
            while rest.startswith("("):
                close = rest.find(")")
                if close < 0:
                    break
                labels.append(rest[1:close].split(",")[0].strip())
                rest = rest[close + 1:].lstrip()
            current["labels"] = labels
    return PolishEntry(head, POLISH_POS.get(tag or "", None),
                       [PolishSense(s["glosses"], sense_comment(s["labels"] or []))
                        for s in senses if s["glosses"]])


def foreign_words(text):
    """The single words and short phrases of a French or Spanish gloss list."""
    out = []
    for part in LIST_SEPARATOR.split(text):
        part = NOTES.sub("", part).strip()
        if part and len(part.split()) <= 2 and not NOT_A_WORD.search(part):
            out.append(part)
    return out


def gloss_notes(text):
    """{English gloss: note} for the glosses of a list that carry a note in brackets, as
    `pension [retirement]`."""
    notes = {}
    for part in LIST_SEPARATOR.split(text):
        note = BRACKETED_NOTE.search(part)
        glosses = english_glosses(part)
        if note and glosses:
            notes[glosses[0]] = note.group(1).strip().lower()
    return notes


def parse_esperanto_entry(lines):
    """An ESPDIC entry: the headword as written (capitals kept), its English meanings and
    their notes."""
    head, _ = headline(lines[0])
    text = " ".join(line.strip() for line in lines[1:] if line.strip())
    return EsperantoEntry(head, english_glosses(text), gloss_notes(text))


def parse_english_polish_entry(lines):
    """An English-Polish entry: (English headword, [(part of speech, Polish word)])."""
    head, _ = headline(lines[0])
    pairs, pos = [], None
    for line in lines[1:]:
        tag = GRAMMAR_TAG.search(line)
        if tag:
            pos = ENGLISH_POS.get(tag.group(1))
        if line.strip().startswith("- ") or IDIOM_MARK.search(line):
            continue            # idioms and their translations
        item = ITEM_PREFIX.sub("", line)
        # "goods  [w handlu]  artykuły": an English variant and a note come first.
        item = WIDE_GAP.split(item.strip())[-1]
        item = BRACKETS_OR_PARENTHESES.sub("", item)
        words = [clean_word(word) for word in item.split(",")]
        # A part of more than two words makes the line an example phrase ("dla kogoś jest
        # problemem, że"), whose other parts are no translations either.
        if any(word and len(word.split()) > 2 for word in words):
            continue
        pairs += [(pos, word) for word in words if word and pos]
    return (head.lower() if head else None), pairs


def wordnet_sense_counts(folder):
    """(lemma, part of speech) -> number of senses, from WordNet's index files."""
    counts = {}
    for pos, name in WORDNET_FILES.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith(" "):
                    continue            # the licence at the top
                fields = line.split()
                if len(fields) > 3 and fields[2].isdigit():
                    counts[(fields[0].replace("_", " "), pos)] = int(fields[2])
    return counts


def wordnet_synsets(folder):
    """English lemma -> the WordNet synsets (part of speech and offset) it belongs to."""
    synsets = collections.defaultdict(set)
    for pos, name in WORDNET_FILES.items():
        path = os.path.join(folder, name) if folder else ""
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                fields = line.split()
                if line.startswith(" ") or len(fields) < 4 or not fields[2].isdigit():
                    continue
                count = int(fields[2])
                synsets[fields[0].replace("_", " ")].update(pos + o for o in fields[-count:])
    return synsets


REVO_ENGLISH_NOTE = re.compile(r"\(.*?\)|\[.*?\]")


def plain_english(text):
    """ReVo's English translation as a gloss: notes in brackets and a leading to/a/the off."""
    text = REVO_ENGLISH_NOTE.sub("", text.lower())
    return " ".join(re.sub(r"^\s*(?:to|a|an|the)\s+", "", text).split())


def english_disagrees(revo, polish_entries, synsets, counts):
    """ReVo's rows without those whose Polish word FreeDict glosses in English while none of
    its glosses is, or shares a WordNet synset with, an English translation that ReVo gives
    the same sense or derivation (`kwilenie` "whimper" : kriĉo "screech"). A row that either
    side gives no English for stays. counts["english disagrees"] gets the number dropped."""
    glosses = collections.defaultdict(set)
    for entry in polish_entries:
        for sense in entry.senses:
            glosses[entry.headword].update(sense.glosses)

    def agree(first, second):
        return any(a == b or synsets.get(a, set()) & synsets.get(b, set())
                   for a in first for b in second)

    kept, dropped = [], 0
    for row in revo:
        english = {plain_english(t) for t in row.english} - {""}
        polish = glosses.get(row.polish, set())
        if english and polish and not agree(english, polish):
            dropped += 1
            continue
        kept.append(row)
    counts["english disagrees"] = dropped
    return kept


# A Polish word's part of speech from its ending, where FreeDict does not tag it: -ć a verb
# (-ość a noun; -ść and -źć end nouns as well as verbs: jeść, pięść), and the endings of
# adjectives and participles (-ący, -ny, -ty, -wy, -ki, -czy, -ły), which plural nouns
# share (ptaki, druty): those are read only against a singular Esperanto word.
POLISH_ADJECTIVE_ENDING = re.compile(r"(?:ący|ny|ty|wy|ki|czy|ły)$")


def polish_pos(word, tags):
    """The part of speech of a Polish headword: FreeDict's tag when it has one only, else
    its ending; None when neither tells."""
    if tags:
        return next(iter(tags)) if len(tags) == 1 else None
    words = word.split()
    if len(words) == 2 and words[1] == "się":
        word = words[0]
    elif len(words) != 1:
        return None
    if word.endswith("ość"):
        return "n"
    if word.endswith("ć") and not word.endswith(("ść", "źć")):
        return "v"
    if len(words) == 1 and POLISH_ADJECTIVE_ENDING.search(word):
        return "adj"
    return None


def form_disagrees(polish, tags, esperanto):
    """Whether the Polish word's part of speech is known and not the Esperanto ending's
    (`współczesny` : samtempano, `wyszkolony` : instruitulo, `front` : fronta)."""
    eo = esperanto_pos(esperanto)
    pl = polish_pos(polish, tags)
    if eo is None or pl is None:
        return False
    if pl == "adj" and not tags and esperanto.endswith(("oj", "aj")):
        return False        # ptaki : birdoj
    fold = {"np": "n"}
    return fold.get(pl, pl) != fold.get(eo, eo)


def confirm_revo(revo, polish_entries, esperanto_entries, synsets, candidates, chosen,
                 counts):
    """ReVo's rows without those whose parts of speech disagree (counts["form
    disagrees"]), each with the second source that confirms it in row.confirmed, or "" (their
    number in counts["unconfirmed"]):
    - "debian": the pair is one of the machine-made rows of the Debian sources (`chosen`);
    - or the Polish word is the first that ReVo gives its element (derivation, sense or
      example) and a second source agrees:
      "english": one of its FreeDict glosses is, or shares a WordNet synset with, ReVo's
      English for the same sense or derivation;
      "freedict": FreeDict's English for the Polish word and for the Esperanto word share a
      gloss or a synset;
      "routes": some route of the Debian sources (a shared gloss, Apertium, a French or
      Spanish pivot) links the two (`candidates`);
      "cognate": the two are the same international word (`fotolitografia` : fotolitografio).
    A confirmed row that is_doubtful() names is not confirmed after all (counts["doubtful"]
    of them, among the unconfirmed)."""
    polish_glosses = collections.defaultdict(set)
    tags = collections.defaultdict(set)
    for entry in polish_entries:
        if entry.pos:
            tags[entry.headword].add(entry.pos)
        for sense in entry.senses:
            polish_glosses[entry.headword].update(sense.glosses)
    esperanto_glosses = collections.defaultdict(set)
    for entry in esperanto_entries:
        esperanto_glosses[entry.headword].update(entry.glosses)

    def agree(first, second):
        return any(a == b or synsets.get(a, set()) & synsets.get(b, set())
                   for a in first for b in second)

    def reasons(row):
        found = []
        if (row.polish, row.esperanto) in chosen:
            found.append("debian")
        if row.position != 0:
            return found
        glosses = polish_glosses.get(row.polish, set())
        english = {plain_english(t) for t in row.english} - {""}
        if glosses and english and agree(english, glosses):
            found.append("english")
        if glosses and agree(glosses, esperanto_glosses.get(row.esperanto, ())):
            found.append("freedict")
        if (row.polish, row.esperanto) in candidates:
            found.append("routes")
        if " " not in row.polish and is_cognate(row.polish, row.esperanto):
            found.append("cognate")
        return found

    kept, disagree, doubtful = [], 0, 0
    for row in revo:
        if form_disagrees(row.polish, tags.get(row.polish, set()), row.esperanto):
            disagree += 1
            continue
        found = reasons(row)
        if found and is_doubtful(row, found):
            doubtful += 1
            found = []
        kept.append(dataclasses.replace(row, confirmed=found[0] if found else ""))
    counts["form disagrees"] = disagree
    counts["doubtful"] = doubtful
    counts["unconfirmed"] = sum(not r.confirmed for r in kept)
    return kept


def is_doubtful(row, reasons):
    """Whether a ReVo row that `reasons` (the second sources of confirm_revo) confirm is
    still too doubtful to keep. On the three judged samples (about 400 rows that are still
    ReVo rows) the confirmed rows were about 92 % right; the wrong ones gathered where:
    - the Esperanto word has no ending of a part of speech (`mat` the interjection for the
      noun, `apenaŭ` for `właśnie`);
    - only the look-alike test confirms it and the Polish word is an inflected form that
      Hunspell does not have as a stem (`amin`, a form of amina; `Archimedesa`), or the
      Esperanto word has ĥ, which the look-alike test matches to Polish `ch` where modern
      Esperanto writes k (`akrostych : akrostiĥo`);
    - and, for a pair the Debian sources do not make themselves, ReVo's entry is ambiguous:
      the derivation has three or more senses, or its element gives three or more Polish
      words (`dobroczynny`, `AIDS`, `wchodzić`), or the derivation has two senses and only
      one source confirms (`orkiestra : orkestrejo`)."""
    last = row.esperanto.split()[-1].lower() if row.esperanto.split() else ""
    if last.endswith("j"):
        last = last[:-1]
    if not last.endswith(("o", "a", "i", "e")):
        return True
    if reasons == ["cognate"] and (row.inflected or "ĥ" in row.esperanto.lower()):
        return True
    if "debian" in reasons:
        return False
    return row.senses >= 3 or row.siblings >= 3 or (row.senses == 2 and len(reasons) == 1)


# --- Esperanto and Polish word checks -------------------------------------------------

def esperanto_pos(word):
    """Part of speech from an Esperanto word's ending (None when the ending says nothing)."""
    if " " in word or not ESPERANTO_WORD.fullmatch(word):
        return None
    lower = word.lower()
    if lower.endswith(("o", "oj")):
        return "np" if word[0].isupper() else "n"
    if lower.endswith(("a", "aj")):
        return "adj"
    if lower.endswith("i"):
        return "v"
    if lower.endswith("e"):
        return "adv"
    return None


def usable_polish(word):
    """A headword of letters (a phrase of up to three words), not a fragment such as "- w"."""
    return bool(word) and len(word) >= 2 and len(word.split()) <= 3 and bool(
        POLISH_HEADWORD.fullmatch(word)) and not ABBREVIATION_START.match(word)


def parts_agree(polish_pos, esperanto_word, polish_word=""):
    """Same part of speech; for verbs, a reflexive Polish verb (with "się") pairs with no
    Esperanto causative (-igi) and a plain one with no -iĝi, the usual transitivity slip."""
    if polish_pos is None or esperanto_pos(esperanto_word) != polish_pos:
        return False
    if polish_pos == "v" and polish_word:
        reflexive = polish_word.endswith(" się")
        if esperanto_word.endswith("iĝi") and not reflexive:
            return False
        if esperanto_word.endswith("igi") and reflexive:
            return False
    return True


def case_agrees(polish, esperanto):
    return polish[:1].isupper() == esperanto[:1].isupper()


TRANSLITERATION = str.maketrans({
    "ą": "a", "ć": "c", "ę": "e", "ł": "l", "ń": "n", "ó": "o", "ś": "s", "ź": "z", "ż": "z",
    "ĉ": "c", "ĝ": "g", "ĥ": "h", "ĵ": "j", "ŝ": "s", "ŭ": "u", "w": "v", "y": "i", "k": "k",
})
SPELLING = [("sz", "s"), ("cz", "c"), ("ch", "h"), ("rz", "z"), ("dz", "z"), ("kc", "k"),
            ("qu", "kv"), ("ph", "f"), ("th", "t"), ("x", "ks")]


def stem_skeleton(word):
    """A rough spelling-neutral stem: lower case, Polish and Esperanto letters folded."""
    text = word.lower()
    for a, b in SPELLING:
        text = text.replace(a, b)
    text = text.translate(TRANSLITERATION)
    text = unicodedata.normalize("NFKD", text)
    text = "".join(c for c in text if c.isalpha() and ord(c) < 128)
    text = STEM_ENDING.sub("", text)
    return text


def is_cognate(polish, esperanto):
    """Whether the two words look like the same international word (stems of 4+ letters)."""
    a, b = stem_skeleton(polish), stem_skeleton(esperanto)
    if len(a) < 4 or len(b) < 4:
        return False
    if a == b:
        return True
    common = 0
    for x, y in zip(a, b):
        if x != y:
            break
        common += 1
    return common >= 5 and common >= 0.8 * min(len(a), len(b))


# --- Apertium bilingual lookups -------------------------------------------------------

def apertium_queries(queries, gendered=False):
    """The lt-proc -b input for (word, pos) queries. French and Spanish nouns answer only
    when asked with a gender and number (`^école<n><f><sg>$`), so a gendered language's
    noun is asked both ways; only one of them answers."""
    lines = []
    for word, pos in sorted(queries):
        tag = APERTIUM_TAGS[pos]
        if gendered and pos == "n":
            lines += [f"^{word}<n><m><sg>$", f"^{word}<n><f><sg>$"]
        else:
            lines.append(f"^{word}<{tag}>$")
    return "".join(line + "\n" for line in lines)


def apertium_translate(binary, queries, gendered=False):
    """{(word, pos): translation} through an Apertium bilingual transducer (lt-proc -b)."""
    queries = sorted(set(q for q in queries if q[1] in APERTIUM_TAGS and "^" not in q[0]
                         and "$" not in q[0] and "/" not in q[0] and "<" not in q[0]))
    if not queries or not binary or not os.path.exists(binary):
        return {}
    out = subprocess.run(["lt-proc", "-b", binary], input=apertium_queries(queries, gendered),
                         capture_output=True, text=True, check=True).stdout
    return parse_bilingual_output(out)


def feminine(word):
    """The Esperanto female form of a noun: `patro` -> `patrino`."""
    if word.endswith("o") and not word.endswith("ino"):
        return word[:-1] + "ino"
    return word


def parse_bilingual_output(text):
    """Reads lt-proc -b lines such as ^urso<n>/bear<n>$; unknown words (@...) give nothing.
    An Esperanto noun tagged <f> is the female form (`mother` -> `patro<n><f>`: patrino)."""
    tag_to_pos = {v: k for k, v in APERTIUM_TAGS.items()}
    result = {}
    for match in BILINGUAL_LINE.finditer(text):
        source, tag, targets = match.groups()
        for target in targets.split("/"):
            word = TAGS_ON.sub("", target).replace("#", "").strip()
            if word and not word.startswith("@"):
                if FEMININE_NOUN.match(target):
                    word = feminine(word)
                result.setdefault((source, tag_to_pos.get(tag, tag)), word)
    return result


def read_pairs(path):
    """{(word, pos): translation} from a tab-separated file (the fixture's Apertium stand-in)."""
    result = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 3:
                result[(fields[0], fields[1])] = fields[2]
    return result


def bilingual(source, queries, gendered=False):
    """Apertium lookups from a compiled transducer, or from a pair file in tests."""
    if source and source.endswith(".tsv"):
        pairs = read_pairs(source)
        return {q: pairs[q] for q in queries if q in pairs}
    return apertium_translate(source, queries, gendered)


# --- joining ----------------------------------------------------------------------------

def collect_candidates(polish_entries, esperanto_entries, english_polish, sense_counts,
                       apertium_eo_en, apertium_en_eo, pivot_routes):
    """{(polish entry index, sense index, esperanto headword): Evidence}.

    pivot_routes holds one pivot_routes() result for each pivot language."""
    by_gloss = collections.defaultdict(list)        # English gloss -> [(rank, entry)]
    for entry in esperanto_entries:
        for rank, gloss in enumerate(entry.glosses):
            by_gloss[gloss].append((rank, entry))
    glosses_of = {e.headword: set(e.glosses) for e in esperanto_entries}

    polish_by_gloss = collections.defaultdict(set)   # English gloss -> Polish entries
    for pi, entry in enumerate(polish_entries):
        for sense in entry.senses:
            for gloss in sense.glosses:
                polish_by_gloss[gloss].add(pi)

    def note_vetoes(pi, gloss, eo, glosses):
        """Whether the Esperanto word's note on the gloss names a sense that another
        Polish word has and this one does not (`emerituro`: pension [retirement] is
        emerytura's, not pensjonat's)."""
        note = eo.notes.get(gloss)
        if not note or note in glosses:
            return False
        return bool((polish_by_gloss[gloss] & polish_by_gloss[note]) - {pi})

    evidence = {}
    for pi, entry in enumerate(polish_entries):
        if entry.pos is None:
            continue
        all_polish_glosses = set(g for s in entry.senses for g in s.glosses)
        for si, sense in enumerate(entry.senses):
            for grank, gloss in enumerate(sense.glosses):
                confirmed = (gloss, entry.pos) in english_polish.get(entry.headword, set())
                for erank, eo in by_gloss.get(gloss, []):
                    if not parts_agree(entry.pos, eo.headword, entry.headword):
                        continue
                    ev = evidence.setdefault((pi, si, eo.headword), Evidence())
                    ev.english = True
                    ev.vetoed |= note_vetoes(pi, gloss, eo, all_polish_glosses)
                    ev.pl_first |= grank == 0 and (len(sense.glosses) == 1 or confirmed)
                    ev.espdic_first |= erank == 0
                    ev.apertium_eo_en |= apertium_eo_en.get((eo.headword, entry.pos)) == gloss
                    ev.apertium_en_eo |= apertium_en_eo.get((gloss, entry.pos)) == eo.headword
                    # A gloss WordNet does not know may be a technical term or a phrase
                    # such as "be angry": not counted as having one sense.
                    ev.senses = min(ev.senses, sense_counts.get((gloss, entry.pos), 2))
                    ev.shared = max(ev.shared,
                                    len(all_polish_glosses & glosses_of[eo.headword]))
                    ev.cognate = is_cognate(entry.headword, eo.headword)
                # Apertium's word for the gloss, when ESPDIC does not give it that meaning.
                eo = apertium_en_eo.get((gloss, entry.pos))
                if eo and parts_agree(entry.pos, eo, entry.headword):
                    ev = evidence.setdefault((pi, si, eo), Evidence())
                    ev.apertium_en_eo = True
                    ev.cognate = is_cognate(entry.headword, eo)
            for routes in pivot_routes:
                for eo in routes.get((pi, si), []):
                    if not parts_agree(entry.pos, eo, entry.headword):
                        continue
                    ev = evidence.setdefault((pi, si, eo), Evidence())
                    ev.pivots += 1
                    ev.cognate = is_cognate(entry.headword, eo)
    for (pi, si, eo), ev in evidence.items():
        ev.word_pivots = sum(eo in routes.get((pi, None), ()) for routes in pivot_routes)
        ev.contradicted = ev.pivots == 0 and any((pi, si) in r for r in pivot_routes)
    return evidence


def pivot_routes(polish_entries, pivot_entries, translate):
    """{(polish entry, sense): [esperanto]} through one pivot language's dictionary.

    (polish entry, None) holds the words reached from any of the entry's senses."""
    by_head = {}
    for entry in pivot_entries:
        by_head.setdefault((entry.headword, entry.pos), entry)
    queries, wanted = set(), {}
    for pi, entry in enumerate(polish_entries):
        pivot = by_head.get((entry.headword, entry.pos))
        if pivot is None:
            continue
        # Senses line up by position: both files come from the same Wiktionary entry.
        for si in range(len(entry.senses)):
            words = pivot.senses[si].glosses if si < len(pivot.senses) else []
            wanted[(pi, si)] = words
            queries.update((w, entry.pos) for w in words)
    translated = translate(queries)
    routes = {}
    for key, words in wanted.items():
        found = []
        for w in words:
            eo = translated.get((w, polish_entries[key[0]].pos))
            if eo and eo not in found:
                found.append(eo)
        if found:
            routes[key] = found
            whole = routes.setdefault((key[0], None), [])
            whole.extend(eo for eo in found if eo not in whole)
    return routes


def reverse_routes(polish_entries, foreign_entries, translate):
    """{(polish entry, None): [esperanto]} from a foreign-Polish dictionary: a foreign word's
    Esperanto translation reaches each Polish word it is translated by."""
    by_word = collections.defaultdict(list)
    for pi, entry in enumerate(polish_entries):
        by_word[(entry.headword, entry.pos)].append(pi)
    queries = {(e.headword, e.pos) for e in foreign_entries if e.headword and e.pos}
    translated = translate(queries)
    routes = {}
    for entry in foreign_entries:
        eo = translated.get((entry.headword, entry.pos))
        if not eo:
            continue
        for sense in entry.senses:
            for word in sense.glosses:
                for pi in by_word.get((word, entry.pos), []):
                    found = routes.setdefault((pi, None), [])
                    if eo not in found:
                        found.append(eo)
    return routes


def choose_rows(polish_entries, evidence):
    """The kept rows: (polish, esperanto, comment, tier), a headword's rows by their best
    tier, then by the first sense that reaches the word. A sense's labels go with the row
    only when no other sense of the headword reaches the same word (`czas : tempo` is not
    only grammar's)."""
    order = {name: i for i, (name, _) in enumerate(TIERS)}
    per_sense = collections.defaultdict(list)
    for (pi, si, eo), ev in evidence.items():
        tier = ev.tier()
        if tier is None:
            continue
        polish = polish_entries[pi].headword
        if not case_agrees(polish, eo):
            continue
        per_sense[(pi, si)].append((order[tier], -ev.pivots, eo, tier))
    kept = {}       # (polish, esperanto) -> (tier rank, first sense, tier, {sense comments})
    for (pi, si), found in per_sense.items():
        found.sort()
        entry = polish_entries[pi]
        for rank, _, eo, tier in found[:MAX_PER_SENSE]:
            key = (entry.headword, eo)
            best, first, best_tier, comments = kept.get(key, (rank, si, tier, set()))
            if rank < best:
                best, best_tier = rank, tier
            comments.add(entry.senses[si].comment)
            kept[key] = (best, min(first, si), best_tier, comments)
    rows = []
    for (polish, eo), (rank, first, tier, comments) in kept.items():
        comment = next(iter(comments)) if len(comments) == 1 else ""
        rows.append(((polish, rank, first, eo), (polish, eo, comment, tier)))
    return [row for _, row in sorted(rows)]


def core_headwords(pairs):
    """The Polish and the Esperanto headwords of a hand-written source's pairs, letter case
    folded."""
    return {p.casefold() for p, _ in pairs}, {e.casefold() for _, e in pairs}


def new_rows(rows, core):
    """The machine-made rows between words the core does not have. The core gives its
    words' usual senses; what the sources add to them was right far less often (a judged
    sample: 32 of 54) than rows between new words."""
    polish, esperanto = core
    return [r for r in rows
            if r[0].casefold() not in polish and r[1].casefold() not in esperanto]


def english_polish_entries(english_polish, polish_entries):
    """Polish words that only the English-Polish dictionary has, one sense per English word.
    A word the Polish-English dictionary has under any part of speech is left to it: a
    different part of speech there contradicts this one (`że` is a conjunction)."""
    known = {e.headword for e in polish_entries}
    made = []
    for word, glosses in sorted(english_polish.items()):
        by_pos = collections.defaultdict(list)
        for gloss, pos in sorted(glosses):
            if word not in known and ENGLISH_GLOSS.fullmatch(gloss):
                by_pos[pos].append(PolishSense([gloss], ""))
        for pos, senses in sorted(by_pos.items()):
            if usable_polish(word):
                made.append(PolishEntry(word, pos, senses))
    return made


def gather_evidence(paths, counts=None, esperanto_out=None):
    """The Polish entries and every candidate pair's evidence, before any tier is chosen.
    `counts`, when given, receives the number of entries each dictd source gave; a required
    source that gives none is a SourceError. esperanto_out, when given, receives the
    Esperanto entries read."""
    counts = {} if counts is None else counts

    def dictd(name):
        entries = dictd_entries(paths[name + "_index"], paths[name + "_dict"], name)
        counts[name] = len(entries)
        return entries

    polish = [parse_polish_entry(lines) for lines in dictd("pol_eng")]
    polish = [e for e in polish if usable_polish(e.headword)]
    esperanto = {}
    for lines in dictd("epo_eng"):
        entry = parse_esperanto_entry(lines)
        if entry.headword and esperanto_pos(entry.headword) and entry.glosses:
            esperanto.setdefault(entry.headword, entry)
    esperanto = list(esperanto.values())
    if esperanto_out is not None:
        esperanto_out.extend(esperanto)
    # Without these two nothing can be chosen: an empty or garbled one must not pass for a
    # source that merely adds little.
    for name, usable in (("pol_eng", polish), ("epo_eng", esperanto)):
        if not usable:
            raise SourceError(name, paths[name + "_index"], "gives no usable entries")

    english_polish = collections.defaultdict(set)       # polish -> {(english, pos)}
    if paths.get("eng_pol_index"):
        for lines in dictd("eng_pol"):
            head, pairs = parse_english_polish_entry(lines)
            for pos, word in pairs:
                english_polish[word].add((head, pos))

    polish.extend(english_polish_entries(english_polish, polish))
    counts = wordnet_sense_counts(paths["wordnet"]) if paths.get("wordnet") else {}
    eo_en = bilingual(paths.get("apertium_eo_en"),
                      [(e.headword, esperanto_pos(e.headword)) for e in esperanto])
    en_eo = bilingual(paths.get("apertium_en_eo"),
                      [(g, p.pos) for p in polish for s in p.senses for g in s.glosses])

    routes = []
    for language in ("fra", "spa"):
        translate = (lambda q, s=paths.get(f"apertium_{language}_eo"): bilingual(s, q, True))
        if paths.get(f"pol_{language}_index"):
            entries = [parse_polish_entry(lines, foreign_words)
                       for lines in dictd(f"pol_{language}")]
            found = pivot_routes(polish, entries, translate)
        else:
            found = {}
        if paths.get(f"{language}_pol_index"):
            entries = [parse_polish_entry(lines, foreign_words)
                       for lines in dictd(f"{language}_pol")]
            for key, words in reverse_routes(polish, entries, translate).items():
                whole = found.setdefault(key, [])
                whole.extend(w for w in words if w not in whole)
        routes.append(found)

    evidence = collect_candidates(polish, esperanto, english_polish, counts, eo_en, en_eo,
                                  routes)
    return polish, evidence


def build(paths, counts=None, polish_out=None, found_out=None):
    """The machine-made rows; polish_out, when given, receives the Polish entries read, and
    found_out["esperanto"] the Esperanto entries, found_out["candidates"] every pair that
    some route of the sources links (before the tiers)."""
    esperanto = []
    polish, evidence = gather_evidence(paths, counts, esperanto)
    if polish_out is not None:
        polish_out.extend(polish)
    if found_out is not None:
        found_out["esperanto"] = esperanto
        found_out["candidates"] = {(polish[pi].headword, eo) for pi, _, eo in evidence}
    return choose_rows(polish, evidence)


DEFAULTS = {
    "pol_eng": "/usr/share/dictd/freedict-pol-eng",
    "eng_pol": "/usr/share/dictd/freedict-eng-pol",
    "epo_eng": "/usr/share/dictd/freedict-epo-eng",
    "pol_fra": "/usr/share/dictd/freedict-pol-fra",
    "pol_spa": "/usr/share/dictd/freedict-pol-spa",
    "fra_pol": "/usr/share/dictd/freedict-fra-pol",
}


def add_source_arguments(parser):
    """The options naming each source, with Debian's locations as defaults."""
    for name, base in DEFAULTS.items():
        parser.add_argument(f"--{name.replace('_', '-')}", default=base,
                            help=f"dictd dictionary, without .index/.dict.dz (default {base})")
    for name, base in (("eo-en", "apertium-eo-en/eo-en"), ("en-eo", "apertium-eo-en/en-eo"),
                       ("fra-eo", "apertium-eo-fr/fr-eo"), ("spa-eo", "apertium-es-eo/es-eo")):
        default = f"/usr/share/apertium/{base}.autobil.bin"
        parser.add_argument(f"--apertium-{name}", default=default,
                            help=f"Apertium bilingual transducer, read with lt-proc "
                            f"(default {default})")
    parser.add_argument("--wordnet", default="/usr/share/wordnet",
                        help="WordNet's folder of index files (default /usr/share/wordnet)")


def source_paths(args):
    """The file of each source named by the options; None for an optional one not there."""
    paths = {k: v for k, v in vars(args).items() if k not in DEFAULTS}
    for name in DEFAULTS:
        base = getattr(args, name)
        paths[name + "_index"] = base + ".index"
        paths[name + "_dict"] = next((base + ext for ext in (".dict.dz", ".dict")
                                      if os.path.exists(base + ext)), base + ".dict.dz")
        if name not in ("pol_eng", "epo_eng") and not os.path.exists(base + ".index"):
            paths[name + "_index"] = None       # an optional source that is not there
    return paths


def core_rows(path):
    """The (Polish, Esperanto) pair of each row of a hand-written source, in its order."""
    rows = []
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if not line.startswith("#") and len(fields) >= 2:
                rows.append((fields[0], fields[1]))
    return rows


def revo_rows(folder, dtd, counts, reflexive=()):
    """The rows of Reta Vortaro's Polish translations (see revo_import.py); a folder that
    cannot be used is a SourceError of the source "revo"."""
    import revo_import
    try:
        rows, stats = revo_import.read_revo(folder, dtd,
                                            lambda text: print(text, file=sys.stderr),
                                            reflexive=reflexive)
    except revo_import.RevoError as error:
        raise SourceError("revo", folder, str(error).replace(f"the ReVo folder {folder} ", "")
                          if str(error).startswith("the ReVo folder") else f"({error})") from None
    counts["revo"] = stats
    return rows


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", required=True, help="the source file to write")
    parser.add_argument("--report", help="also write each imported pair with its tier "
                        "(`revo` and the article and sense for Reta Vortaro's)")
    parser.add_argument("--core", help="a hand-written source whose rows come first and win "
                        "(the bundled data/tremvik.tsv)")
    parser.add_argument("--revo", metavar="DIR", help="a copy of Reta Vortaro's sources: its "
                        "Polish translations follow the core, before the machine-made pairs")
    parser.add_argument("--revo-dtd", metavar="DIR", help="the folder of ReVo's DTDs "
                        "(default: dtd or voko-grundo/dtd beside the --revo folder)")
    parser.add_argument("--revo-all", action="store_true", help="also ReVo's rows that no "
                        "second source confirms (about 4 in 5 right; the kept ones 94 in 100)")
    add_source_arguments(parser)
    args = parser.parse_args(argv)
    counts = {}
    core = set(core_rows(args.core)) if args.core else set()
    # The core's verbs with "się" tell the ReVo reader which plain verbs have that form.
    reflexive = {p[:-len(" się")] for p, _ in core if p.endswith(" się")}
    revo = revo_rows(args.revo, args.revo_dtd, counts, reflexive) if args.revo else []
    revo_stats = counts.pop("revo", None)
    polish_entries = []
    paths = source_paths(args)
    found = {}
    rows = build(paths, counts, polish_entries, found)
    synsets = wordnet_synsets(paths.get("wordnet")) if revo else {}
    if revo:
        revo = english_disagrees(revo, polish_entries, synsets, revo_stats)
    for name, count in counts.items():
        print(f"{name.replace('_', '-')}: {count} entries", file=sys.stderr)
    core_text = ""
    machine_pairs = {(r[0], r[1]) for r in rows}
    if args.core:
        with open(args.core, encoding="utf-8-sig") as f:
            core_text = f.read()
        rows = new_rows(rows, core_headwords(core))
        revo = [r for r in revo if (r.polish, r.esperanto) not in core]
    unconfirmed = []
    if revo:
        revo = confirm_revo(revo, polish_entries, found["esperanto"], synsets,
                            found["candidates"], machine_pairs, revo_stats)
        if not args.revo_all:
            unconfirmed = [r for r in revo if not r.confirmed]
            revo = [r for r in revo if r.confirmed]
    if revo_stats:
        print("revo, left out or mended: " + ", ".join(
            f"{name} {revo_stats[name]}" for name in revo_stats
            if name not in ("articles", "skipped")), file=sys.stderr)
    # The machine-made rows add only pairs that neither the core nor ReVo has.
    revo_pairs = {(r.polish, r.esperanto) for r in revo}
    rows = [r for r in rows if (r[0], r[1]) not in revo_pairs]

    with open(args.out, "w", encoding="utf-8") as out:
        if core_text:
            out.write(core_text if core_text.endswith("\n") else core_text + "\n")
        if revo:
            out.write("# From Reta Vortaro (ReVo), GPL-2.0; see the notice.\n")
            for r in revo:
                out.write(f"{r.polish}\t{r.esperanto}\t{r.comment}\n" if r.comment
                          else f"{r.polish}\t{r.esperanto}\n")
        out.write("# Machine-made from FreeDict, Apertium and WordNet data; see the notice.\n")
        for polish, esperanto, comment, _ in rows:
            out.write(f"{polish}\t{esperanto}\t{comment}\n" if comment
                      else f"{polish}\t{esperanto}\n")
    if args.report:
        with open(args.report, "w", encoding="utf-8") as report:
            if revo_stats:
                report.write(f"# revo: {revo_stats['articles']} articles, "
                             f"{revo_stats['skipped']} skipped\n")
            for name, count in counts.items():
                report.write(f"# {name.replace('_', '-')}: {count} entries\n")
            for r in revo:
                report.write(f"{r.polish}\t{r.esperanto}\t{r.comment}\trevo\t{r.where}\t"
                             f"{r.confirmed}\n")
            for row in rows:
                report.write("\t".join(row) + "\n")
            # What no second source confirms: not in the dictionary, listed for a reader.
            for r in unconfirmed:
                report.write(f"{r.polish}\t{r.esperanto}\t{r.comment}\trevo-unconfirmed\t"
                             f"{r.where}\t\n")
    core = " after the core" if args.core else ""
    if revo_stats:
        print(f"revo: {revo_stats['articles']} articles read, {revo_stats['skipped']} skipped "
              f"(bad XML or an unknown entity); {len(revo)} pairs{core}"
              + ("" if args.revo_all else
                 f" that a second source confirms ({len(unconfirmed)} more left out)"),
              file=sys.stderr)
    tiers = collections.Counter(row[3] for row in rows)
    summary = ", ".join(f"{name} {tiers[name]}" for name, _ in TIERS)
    print(f"{len(rows)} machine-made pairs{core} written to {args.out} ({summary})",
          file=sys.stderr)


if __name__ == "__main__":
    main()
