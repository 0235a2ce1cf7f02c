#!/usr/bin/env python3
"""Reads the Polish translations of Reta Vortaro (ReVo) from its XML article files.

    tools/revo_import.py REVO-FOLDER [--dtd FOLDER] [--out rows.tsv]

REVO-FOLDER is a copy of ReVo's sources (https://github.com/revuloj/revo-fonto: the articles
in revo/*.xml) or its revo/ folder itself; the entities of the articles are read from the DTD
files of the Voko tools (https://github.com/revuloj/voko-grundo: dtd/vokoxml.dtd and the
files it includes), found beside the sources unless --dtd names the folder. Python 3 and its
standard library only.

Each Polish translation (`<trd lng="pl">`, or a `<trd>` of `<trdgrp lng="pl">`) gives a row
with the full Esperanto word of its derivation (the article's root put in for each `<tld/>`,
`<tld lit="X"/>` changing its first letter, `<tld var="v"/>` a variant root) or, inside an
example, of the example's `<ind>` phrase. The row's comment gets the program's marker for
the verb's transitivity, the program's abbreviations for ReVo's subject fields and for the
figurative style, a Polish note for the other style labels, and the translation's own
explanations (`<klr>`). An article that is not well-formed XML or uses an entity the DTDs do
not define is skipped with a warning; it never stops the import.
"""

import argparse
import dataclasses
import glob
import html
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

# ReVo's subject fields (cfg/fakoj.xml of the Voko tools) -> the program's abbreviations,
# where one of ours means the same field. The others give no label.
SUBJECTS = {
    "AGR": "roln.", "ANA": "anat.", "ARKI": "archit.", "AST": "ast.", "AUT": "mot.",
    "AVI": "lotn.", "BAK": "biol.", "BELA": "szt.", "BELE": "lit.", "BIB": "rel.",
    "BIO": "biol.", "BOT": "bot.", "BUD": "rel.", "EKOL": "ekol.", "EKON": "gosp.",
    "ELE": "el.", "ELET": "el.", "FER": "kolej.", "FIL": "fil.", "FIZ": "fiz.",
    "FIZL": "biol.", "FON": "lingw.", "FOT": "fot.", "GEOG": "geogr.", "GEOL": "geol.",
    "GRA": "lingw.", "HER": "her.", "HIN": "rel.", "HIS": "hist.", "HOR": "roln.",
    "ISL": "rel.", "JUR": "prawn.", "KAT": "rel.", "KEM": "chem.", "KIR": "med.",
    "KOMP": "inf.", "KON": "archit.", "KRI": "rel.", "KUI": "kulin.", "LIN": "lingw.",
    "MAR": "mar.", "MAS": "tech.", "MAT": "mat.", "MED": "med.", "MET": "met.",
    "MIL": "woj.", "MIN": "min.", "MIT": "mit.", "MUZ": "muz.", "PAL": "paleon.",
    "PED": "ed.", "POE": "lit.", "POL": "pol.", "REL": "rel.", "RET": "inf.",
    "SCI": "nauk.", "SHI": "mar.", "SPO": "sport.", "TEK": "tech.", "TEL": "tel.",
    "TIP": "druk.", "ZOO": "zool.",
}
# ReVo's style labels (cfg/stiloj.xml): an abbreviation of ours, or a Polish note. FRAZ
# (a set phrase), KOMUNE (common usage) and FAK (specialist usage) say nothing a reader of
# the row needs.
STYLE_ABBREVIATIONS = {"FIG": "przen.", "FAM": "pot."}
STYLE_NOTES = {"ARK": "przestarzale", "RAR": "rzadko", "EVI": "niezalecane",
               "POE": "poetycko", "VULG": "wulgarnie", "NEO": "neologizm"}
TRANSITIVITY = {"tr": "P", "ntr": "NP"}
CONTROL = re.compile("[\x00-\x1f\x7f-\x9f]")    # no field of a dictionary source has them

PREDEFINED = {"amp", "lt", "gt", "quot", "apos"}
UNITS = {"art", "subart", "drv", "subdrv", "snc", "subsnc"}
# A translation inside these belongs to a definition or a picture, not to the headword.
NOT_THE_HEADWORD = {"dif", "bld", "rim", "klr"}
# Characters no translation of a headword has; a text with them is notation or a
# description that the markup does not split.
UNUSABLE = re.compile(r"[()\[\];:=<>{}|*~…/\d]|\.\.")
# An Esperanto headword written as a list, with a placeholder or as an affix (whose Polish
# "translations" are descriptions) gives no rows.
# A note whose bracket ReVo left open (or closed without opening).
UNBALANCED = re.compile(r"^[^(]*\)|\([^)]*$|^[^\[]*\]|\[[^\]]*$")
UNUSABLE_HEADWORD = re.compile(r"[,()\[\];:=<>{}|*~…/\d]|\.\.|^-|-$")


class RevoError(Exception):
    """The ReVo folder or its DTDs cannot be used at all."""


class ArticleError(Exception):
    """One article that cannot be read."""


@dataclasses.dataclass
class Row:
    polish: str
    esperanto: str
    comment: str
    where: str          # article file and the mark of its sense, for the report
    level: str = ""     # where the translation stands: drv, snc, subsnc, ekz ...
    position: int = 0   # its place among the Polish translations of that element
    siblings: int = 1   # how many Polish translations that element has
    senses: int = 0     # the senses of its derivation
    english: tuple = () # the English translations of that element and of its derivation
    inflected: bool = False  # a one-word Polish text that Hunspell has only as a form of
                             # other stems (`amin` of amina), not as a stem of its own
    confirmed: str = "" # which second source agrees (see dictionary_import.confirm_revo)


# --- the DTDs' entities ----------------------------------------------------------------

ENTITY = re.compile(r"""<!ENTITY\s+(%\s+)?([^\s%"']+)\s+(?:(SYSTEM|PUBLIC\s+(?:"[^"]*"|'[^']*'))\s+)?"""
                    r"""(?:"([^"]*)"|'([^']*)')\s*>""", re.S)
CHARACTER = re.compile(r"&#(x[0-9a-fA-F]+|[0-9]+);")
REFERENCE = re.compile(r"&([^;&\s<]+);")


def character(match):
    code = match.group(1)
    return chr(int(code[1:], 16) if code[0] == "x" else int(code))


def read_dtd(path, definitions, seen):
    """Collects the general entities of a DTD file and of the files its parameter entities
    include (found by name in the same folder, as ReVo's `../dtd/` paths mean)."""
    if path in seen:
        return
    seen.add(path)
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"<!--.*?-->", "", f.read(), flags=re.S)
    for match in ENTITY.finditer(text):
        parameter, name, external = match.group(1), match.group(2), match.group(3)
        value = match.group(4) if match.group(4) is not None else match.group(5)
        if parameter and external:
            included = os.path.join(os.path.dirname(path), os.path.basename(value))
            if os.path.isfile(included):
                read_dtd(included, definitions, seen)
        elif not parameter and not external:
            definitions.setdefault(name, value)   # the first definition counts, as in XML


def load_entities(dtd_folder):
    """{entity name: its text} from ReVo's vokoxml.dtd and the files it includes; an entity
    whose value refers to an undefined one is left out."""
    main = os.path.join(dtd_folder, "vokoxml.dtd")
    if not os.path.isfile(main):
        raise RevoError(f"{main} is not there")
    definitions = {}
    read_dtd(main, definitions, set())
    resolved = {}

    def resolve(name, depth=0):
        if name in resolved:
            return resolved[name]
        if name not in definitions or depth > 20:
            return None
        value = CHARACTER.sub(character, definitions[name])
        parts, position = [], 0
        for match in REFERENCE.finditer(value):
            inner = resolve(match.group(1), depth + 1)
            if inner is None:
                return None
            parts += [value[position:match.start()], inner]
            position = match.end()
        resolved[name] = "".join(parts) + value[position:]
        return resolved[name]

    for name in definitions:
        if name not in PREDEFINED:
            resolve(name)
    return {k: v for k, v in resolved.items() if k not in PREDEFINED}


# --- reading one article ----------------------------------------------------------------

DOCTYPE = re.compile(r"<!DOCTYPE\s[^\[>]*(\[.*?\]\s*)?>", re.S)
PROTECTED = re.compile(r"<!--.*?-->|<!\[CDATA\[.*?\]\]>|&([^;&\s<]+);", re.S)


def parse_article(path, entities):
    """The article's root element, its entities put in as text."""
    try:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8")
    except UnicodeDecodeError as error:
        raise ArticleError(f"is not UTF-8 ({error})") from None
    text = DOCTYPE.sub("", text, count=1)

    def put_in(match):
        name = match.group(1)
        if name is None or name in PREDEFINED or name.startswith("#"):
            return match.group(0)
        if name not in entities:
            raise ArticleError(f"uses the unknown entity &{name};")
        return html.escape(entities[name], quote=False)

    text = PROTECTED.sub(put_in, text)
    try:
        return ET.fromstring(text)
    except ET.ParseError as error:
        raise ArticleError(f"is not well-formed XML ({error})") from None


def spaced(text):
    return re.sub(r"\s+", " ", text).strip()


def headword_text(element, roots, skip=("fnt", "var", "ofc", "uzo", "gra", "klr")):
    """The word of a <kap> or <ind>: its text with the root put in for each <tld/>."""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "tld":
            root = roots.get(child.get("var"), roots.get(None, ""))
            letter = child.get("lit")
            parts.append(letter + root[1:] if letter and root else root)
        elif child.tag not in skip:
            parts.append(headword_text(child, roots, skip))
        parts.append(child.tail or "")
    return spaced("".join(parts)).strip(" ,;:")


# Polish notes of ReVo's translations -> an abbreviation of ours (the program's own ones
# pass as they are) or our wording of the note.
ABBREVIATIONS = set(SUBJECTS.values()) | {"pot.", "przen."}
NOTE_WORDING = {"przest.": "przestarzale", "dawn.": "dawniej", "rzadkie": "rzadko",
                "wulg.": "wulgarnie", "zdrob.": "zdrobniale", "zdrobnienie": "zdrobniale",
                "obraźl.": "obraźliwie", "region.": "regionalnie"}
# Words that name a verb's or a preposition's object rather than translate anything.
OBJECT_WORDS = {"ktoś", "kogoś", "komuś", "kimś", "coś", "czegoś", "czemuś", "czymś"}


def explanation(klr):
    """(words that belong to the translation, a note): a <klr> in brackets, or one with
    other than letters, is a note; one of letters only is shown as part of the translation
    (`<klr>dać</klr> dymisję`), unless it only names the object (`kogoś, czegoś`)."""
    text = spaced("".join(klr.itertext()))
    bracketed = re.fullmatch(r"[(\[{]\s*(.*?)\s*[)\]}]", text)
    if bracketed:
        return "", bracketed.group(1).strip(" ,;:")
    words = re.findall(r"\w+", text)
    if re.fullmatch(r"[^\W\d_]+(?:[ '-][^\W\d_]+)*", text) and not OBJECT_WORDS & set(words):
        return text, ""
    return "", text.strip(" ,;:")


def translation_text(trd):
    """(the translation, [its notes]): <ind> is part of the words, <klr> a note or shown
    words (see explanation()); <ofc>, <pr> and <baz> are ReVo's own marks."""
    words, notes = [trd.text or ""], []
    for child in trd:
        if child.tag == "klr":
            shown, note = explanation(child)
            words.append(f" {shown} " if shown else " ")
            if note:
                notes.append(note)
        elif child.tag in ("ind", "mll"):
            words.append("".join(child.itertext()))
        words.append(child.tail or "")
    return spaced("".join(words)).strip(" ,;:"), notes


@dataclasses.dataclass
class Marks:
    subjects: tuple = ()
    styles: tuple = ()
    transitivity: str = ""

    def with_element(self, element):
        """The marks of an element's own <uzo> and <gra><vspec> children added."""
        subjects, styles, transitivity = list(self.subjects), list(self.styles), self.transitivity
        for child in element:
            if child.tag == "uzo":
                code = spaced(child.text or "")
                kind = child.get("tip")
                if kind == "fak" and code not in subjects:
                    subjects.append(code)
                elif kind == "stl" and code not in styles:
                    styles.append(code)
            elif child.tag == "gra":
                for spec in child.iter("vspec"):
                    found = TRANSITIVITY.get(spaced(spec.text or ""))
                    if found:
                        transitivity = found
        return Marks(tuple(subjects), tuple(styles), transitivity)

    def comment(self, esperanto, notes):
        parts = []
        if self.transitivity and re.search(r"i(?: sin)?$", esperanto):
            parts.append(self.transitivity)
        abbreviations = [SUBJECTS[c] for c in self.subjects if c in SUBJECTS]
        abbreviations += [STYLE_ABBREVIATIONS[c] for c in self.styles
                          if c in STYLE_ABBREVIATIONS]
        free = [STYLE_NOTES[c] for c in self.styles if c in STYLE_NOTES]
        for note in notes:
            if note in ABBREVIATIONS:
                abbreviations.append(note)
            else:
                free.append(NOTE_WORDING.get(note, note))
        parts += dict.fromkeys(abbreviations)
        if free:
            parts.append(", ".join(dict.fromkeys(free)))
        return " ".join(parts)


def translations(element, language):
    """The <trd> elements in `language` that are direct translations of element (its own
    <trd lng=...> children and the <trd> of its <trdgrp lng=...> children), in order."""
    found = []
    for child in element:
        if child.tag == "trd" and child.get("lng") == language:
            found.append(child)
        elif child.tag == "trdgrp":
            group = child.get("lng")
            found += [trd for trd in child.iter("trd")
                      if trd.get("lng", group) == language]
    return found


def polish_translations(element):
    return translations(element, "pl")


def english_words(element):
    return tuple(spaced("".join(trd.itertext())) for trd in translations(element, "en"))


class Article:
    def __init__(self, root, name, stats):
        self.name, self.stats = name, stats
        art = root if root.tag == "art" else root.find("art")
        if art is None:
            raise ArticleError("has no <art>")
        kap = art.find("kap")
        self.roots = {}
        if kap is not None:
            for rad in kap.iter("rad"):
                self.roots.setdefault(rad.get("var"), spaced(rad.text or ""))
        if None not in self.roots:
            raise ArticleError("has no root (<rad>)")
        self.word = headword_text(kap, self.roots).replace("/", "") if kap is not None else ""
        self.rows = []
        self.drv = None
        self.unit(art, [self.word] if self.word else [], Marks())

    def headwords(self, kap):
        words = [headword_text(kap, self.roots)]
        for var in kap.findall("var"):
            for inner in var.findall("kap"):
                words.append(headword_text(inner, self.roots))
        return [w for w in dict.fromkeys(words) if w]

    def emit(self, element, headwords, marks, mark, out):
        trds = polish_translations(element)
        drv = self.drv if self.drv is not None else element
        english = tuple(dict.fromkeys(english_words(element) + english_words(drv)))
        senses = len(drv.findall("snc"))
        for position, trd in enumerate(trds):
            polish, notes = translation_text(trd)
            if not polish:
                self.stats["no word"] += 1
                continue
            if UNUSABLE.search(polish) or CONTROL.search(polish) or len(polish.split()) > 6:
                self.stats["unusable"] += 1
                continue
            if any(UNBALANCED.search(note) for note in notes):
                self.stats["broken note"] += 1    # ReVo's bracket left open: a garbled note
                continue
            for esperanto in headwords:
                if UNUSABLE_HEADWORD.search(esperanto) or CONTROL.search(esperanto):
                    self.stats["unusable"] += 1
                    continue
                if (esperanto[0].isupper() and polish[0].islower()
                        and esperanto[0].lower() + esperanto[1:] in headwords):
                    # `Aŭgusto, aŭgusto`: a common word pairs with the small-letter form
                    self.stats["capital headword"] += 1
                    continue
                out.append(Row(polish, esperanto, marks.comment(esperanto, notes),
                               f"{self.name} {mark}".strip(), element.tag, position,
                               len(trds), senses, english))

    def unit(self, element, headwords, marks):
        """(rows, example rows) of an article, derivation or sense: its own translations,
        then those of its senses in order; the rows of its examples' phrases apart. A
        derivation's examples follow all its senses."""
        marks = marks.with_element(element)
        if element.tag == "drv":
            self.drv = element
            kap = element.find("kap")
            headwords = self.headwords(kap) if kap is not None else []
        mark = element.get("mrk", "")
        rows, examples = [], []
        if headwords:
            self.emit(element, headwords, marks, mark, rows)
        else:
            self.stats["no headword"] += len(polish_translations(element))
        for child in element:
            if child.tag in UNITS:
                inner, inner_examples = self.unit(child, headwords, marks)
                rows += inner
                examples += inner_examples
            elif child.tag not in ("trd", "trdgrp", "kap"):
                examples += self.examples(child, marks, mark)
        if element.tag == "drv":
            self.drv = None
        if element.tag in ("drv", "art", "subart"):
            self.rows += rows + examples
            return [], []
        return rows, examples

    def examples(self, element, marks, mark):
        """The rows of the examples (<ekz>) below element, outside the senses: an example
        with an <ind> phrase gives it as the headword of its translations."""
        rows = []
        if element.tag == "ekz":
            ind = element.find("ind")
            trds = polish_translations(element)
            if ind is not None:
                phrase = headword_text(ind, self.roots)
                if phrase:
                    self.emit(element, [phrase], marks.with_element(element), mark, rows)
            elif trds:
                self.stats["no headword"] += len(trds)
            return rows
        if element.tag in UNITS:
            return rows
        if element.tag in NOT_THE_HEADWORD:
            self.stats["not the headword's"] += len(polish_translations(element))
        for child in element:
            rows += self.examples(child, marks, mark)
        return rows


# --- screening the rows -----------------------------------------------------------------

POLISH_DICTIONARY = "/usr/share/hunspell/pl_PL"    # Debian's hunspell-pl
PREPOSITIONS = {"bez", "dla", "do", "jak", "na", "nad", "o", "od", "po", "pod", "przed",
                "przez", "przy", "u", "w", "we", "z", "za", "ze"}
WORD = re.compile(r"[^\W\d_]+")


class PolishWords:
    """Hunspell's Polish dictionary: which words it accepts as a word or a form (asked of
    `hunspell -l` in one batch), and which of its stems are written in small letters."""

    def __init__(self, base):
        self.base = base
        encoding = "utf-8"
        with open(base + ".aff", "rb") as f:
            for line in f:
                if line.startswith(b"SET "):
                    encoding = line.split()[1].decode("ascii").lower().replace("iso8859",
                                                                               "iso8859_")
                    break
        with open(base + ".dic", encoding=encoding, errors="replace") as f:
            self.stems = {line.split("/")[0].strip() for line in f}

    @staticmethod
    def find(base=POLISH_DICTIONARY):
        """(PolishWords, "") or (None, why it cannot be used)."""
        if not base:
            return None, "no Polish dictionary asked for"
        if not (os.path.isfile(base + ".dic") and os.path.isfile(base + ".aff")):
            return None, f"{base}.dic is not there (Debian's hunspell-pl)"
        if not shutil.which("hunspell"):
            return None, "the hunspell program is not there (Debian's hunspell)"
        return PolishWords(base), ""

    def unknown(self, words):
        """The words that Hunspell does not accept."""
        words = sorted(set(words))
        run = subprocess.run(["hunspell", "-i", "utf-8", "-d", self.base, "-l"],
                             input="\n".join(words), capture_output=True, text=True,
                             encoding="utf-8", check=True)
        return set(run.stdout.split())


def small_letter(word):
    return word[:1].lower() + word[1:]


def modern_spelling(esperanto):
    """The word with ĥ written k, as modern Esperanto writes most of them (ĥemio: kemio)."""
    return esperanto.replace("ĥ", "k").replace("Ĥ", "K")


def screen(rows, stats, polish_words=None, reflexive=()):
    """The rows with ReVo's own slips caught, each counted in stats[rule]:
    - spelling: a Polish text none of whose words Hunspell knows (`kurchan`, Latin or
      Romanian put under pl) is dropped;
    - small letter: a one-word Polish text in a capital against a small-letter Esperanto
      word, where the dictionary has the word only in small letters, is written small
      (`Toponimia` : toponimio);
    - się: a plain Polish verb against an Esperanto `-iĝi` gets its `się` where ReVo gives
      that verb with `się` elsewhere or `reflexive` names it (`wyprostować` : elrektiĝi);
    - phrase for an adjective: a Polish phrase of three or more words opening with a
      preposition against one Esperanto adjective is a description, and is dropped
      (`w jednej formie` : unuforma);
    - old spelling: a row whose Esperanto word has ĥ is dropped where ReVo gives the same
      Polish for the word spelt with k, the modern form (anarchia : anarĥio beside anarchia :
      anarkio). Without that evidence the ĥ stays: ĥoro (chór) spelt with k is koro (serce).
    A kept one-word Polish text that the dictionary has only as an inflected form is marked
    (row.inflected), for the second-source check. Without polish_words the first two are
    not applied and nothing is marked."""
    unknown = set()
    if polish_words:
        unknown = polish_words.unknown(w for r in rows for w in WORD.findall(r.polish))
    reflexive = set(reflexive) | {r.polish[:-len(" się")] for r in rows
                                  if r.polish.endswith(" się")}
    pairs = {(r.polish, r.esperanto) for r in rows}
    kept = []
    for r in rows:
        modern = modern_spelling(r.esperanto)
        if modern != r.esperanto and (r.polish, modern) in pairs:
            stats["old spelling"] += 1
            continue
        words = WORD.findall(r.polish)
        if polish_words and words and all(w in unknown for w in words):
            stats["spelling"] += 1
            continue
        if (polish_words and len(words) == 1 and r.polish == words[0] and r.polish[0].isupper()
                and r.esperanto[0].islower() and r.polish not in polish_words.stems
                and small_letter(r.polish) in polish_words.stems):
            r = dataclasses.replace(r, polish=small_letter(r.polish))
            stats["small letter"] += 1
        if (polish_words and len(words) == 1 and r.polish == words[0]
                and r.polish not in polish_words.stems
                and small_letter(r.polish) not in polish_words.stems):
            r = dataclasses.replace(r, inflected=True)
        if (r.esperanto.endswith("iĝi") and " " not in r.polish and r.polish.endswith("ć")
                and r.polish in reflexive):
            if (r.polish + " się", r.esperanto) in pairs:
                stats["się"] += 1
                continue
            r = dataclasses.replace(r, polish=r.polish + " się")
            stats["się"] += 1
        if (re.fullmatch(r"[\w-]+a", r.esperanto) and len(words) >= 3
                and words[0] in PREPOSITIONS):
            stats["phrase for an adjective"] += 1
            continue
        kept.append(r)
    return kept


# --- the folder -----------------------------------------------------------------------

def article_files(folder):
    """ReVo's article files: FOLDER/revo/*.xml, or FOLDER/*.xml for the revo/ folder."""
    for candidate in (os.path.join(folder, "revo"), folder):
        files = sorted(glob.glob(os.path.join(candidate, "*.xml")))
        if files:
            return files
    return []


def dtd_candidates(folder):
    folder = os.path.abspath(folder)
    parent = os.path.dirname(folder)
    return [os.path.join(folder, "dtd"), os.path.join(parent, "dtd"),
            os.path.join(parent, "voko-grundo", "dtd"),
            os.path.join(os.path.dirname(parent), "voko-grundo", "dtd")]


def find_dtd(folder, dtd=None):
    if dtd:
        if not os.path.isfile(os.path.join(dtd, "vokoxml.dtd")):
            raise RevoError(f"the DTD folder {dtd} has no vokoxml.dtd")
        return dtd
    for candidate in dtd_candidates(folder):
        if os.path.isfile(os.path.join(candidate, "vokoxml.dtd")):
            return candidate
    raise RevoError("no ReVo DTDs (vokoxml.dtd) beside " + folder + ": looked in "
                    + ", ".join(dtd_candidates(folder)) + "; get them with git clone "
                    "https://github.com/revuloj/voko-grundo and give its dtd folder with "
                    "--revo-dtd")


def check_folder(folder, dtd=None):
    """The article files and the DTD folder of a ReVo copy; a RevoError that says what is
    wrong when there are none."""
    if not os.path.isdir(folder):
        raise RevoError(f"the ReVo folder {folder} is not there")
    files = article_files(folder)
    if not files:
        raise RevoError(f"the ReVo folder {folder} holds no article files (revo/*.xml)")
    return files, find_dtd(folder, dtd)


def read_revo(folder, dtd=None, warn=None, limit=20, polish_dictionary=POLISH_DICTIONARY,
              reflexive=()):
    """([Row] of every article in order, {what: count}); warn(text) hears of each skipped
    article (the first `limit` of them by name), and of a Polish dictionary that is not
    there (the rows are then not checked against it). `reflexive`: further Polish verbs
    known to have a form with "się"."""
    files, dtd = check_folder(folder, dtd)
    entities = load_entities(dtd)
    stats = {"articles": 0, "skipped": 0, "no word": 0, "unusable": 0, "no headword": 0,
             "not the headword's": 0, "broken note": 0, "capital headword": 0, "spelling": 0,
             "small letter": 0, "się": 0, "phrase for an adjective": 0,
             "old spelling": 0}
    rows, seen = [], set()
    for path in files:
        name = os.path.basename(path)
        try:
            article = Article(parse_article(path, entities), name, stats)
        except ArticleError as error:
            stats["skipped"] += 1
            if warn and stats["skipped"] <= limit:
                warn(f"revo: skipped {name}: it {error}")
            continue
        except OSError as error:
            stats["skipped"] += 1
            if warn and stats["skipped"] <= limit:
                warn(f"revo: skipped {name}: {error.strerror}")
            continue
        stats["articles"] += 1
        rows += article.rows
    if warn and stats["skipped"] > limit:
        warn(f"revo: {stats['skipped'] - limit} more articles skipped")
    polish_words, why = PolishWords.find(polish_dictionary)
    if polish_dictionary and not polish_words and warn:
        warn(f"revo: the Polish spelling is not checked: {why}")
    rows = [r for r in screen(rows, stats, polish_words, reflexive)
            if (r.polish, r.esperanto) not in seen and not seen.add((r.polish, r.esperanto))]
    if not rows:
        raise RevoError(f"the ReVo folder {folder} gives no Polish translations "
                        f"({stats['articles']} articles read, {stats['skipped']} skipped)")
    return rows, stats


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder", help="a copy of ReVo's sources, or its revo/ folder")
    parser.add_argument("--dtd", help="the folder of ReVo's DTDs (vokoxml.dtd)")
    parser.add_argument("--out", help="write the rows here (default: standard output)")
    args = parser.parse_args(argv)
    try:
        rows, stats = read_revo(args.folder, args.dtd,
                                lambda text: print(text, file=sys.stderr))
    except RevoError as error:
        print(f"revo_import: {error}", file=sys.stderr)
        return 1
    out = open(args.out, "w", encoding="utf-8") if args.out else sys.stdout
    for row in rows:
        out.write(f"{row.polish}\t{row.esperanto}\t{row.comment}\t{row.where}\n")
    if args.out:
        out.close()
    print(f"revo: {stats['articles']} articles read, {stats['skipped']} skipped, "
          f"{len(rows)} pairs", file=sys.stderr)
    print("revo: " + ", ".join(f"{name} {count}" for name, count in stats.items()
                               if name not in ("articles", "skipped")), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
