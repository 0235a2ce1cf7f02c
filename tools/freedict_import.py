#!/usr/bin/env python3
"""Builds a Polish-Esperanto dictionary source from Debian's FreeDict packages.

dict-freedict-pol-eng and dict-freedict-epo-eng (dictd format under /usr/share/dictd) are
joined through their English glosses: a Polish sense whose English gloss is the first
meaning of an Esperanto word gives the pair. FreeDict's domain labels such as
"(botanika, botaniczny)" become subject-field abbreviations ("bot.") where one fits.
The output is the tab-separated source that `tremvik-cli build` compiles.

    tools/freedict_import.py --out freedict.tsv
    build/src/cli/tremvik-cli build freedict.tsv --out nv-freedict --id "..."
"""

import argparse
import base64
import collections
import gzip
import re
import sys

DICTD = "/usr/share/dictd"
B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

# First word of a FreeDict label -> our abbreviation.
DOMAINS = {
    "anatomia": "anat.", "architektura": "archit.", "budownictwo": "arch.",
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
    "meteorologia": "met.", "mineralogia": "min.", "mitologia": "mit.",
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

MAX_CANDIDATES = 3      # Esperanto words kept per Polish sense
MAX_GLOSS_WORDS = 3     # longer English glosses are descriptions, not translations


def b64(text):
    value = 0
    for c in text:
        value = value * 64 + B64.index(c)
    return value


def entries(name):
    """(headword, body lines) of every entry of a dictd dictionary."""
    with gzip.open(f"{DICTD}/{name}.dict.dz", "rb") as f:
        data = f.read()
    with open(f"{DICTD}/{name}.index", encoding="utf-8") as index:
        for line in index:
            head, offset, length = line.rstrip("\n").split("\t")
            if head.startswith("00database") or head.startswith("00-database"):
                continue
            text = data[b64(offset):b64(offset) + b64(length)].decode("utf-8", "replace")
            lines = text.split("\n")
            yield head, lines[1:]


def clean_word(word):
    word = re.sub(r"\s+", " ", word).strip()
    if not word or len(word) > 40 or any(ord(c) < 32 for c in word) or "\t" in word:
        return None
    return word


def glosses(text):
    out = []
    for part in re.split(r"[,;]", text):
        part = re.sub(r"\(.*?\)", "", part).strip().lower()
        part = re.sub(r"^to ", "", part)
        if part and len(part.split()) <= MAX_GLOSS_WORDS and re.fullmatch(r"[a-z' -]+", part):
            out.append(part)
    return out


def polish_senses(body):
    """(English glosses, comment) of each sense of a Polish entry."""
    senses = []
    current = None
    for line in body:
        if not line.strip():
            continue
        numbered = re.match(r"^(\d+)\.\s+(.*)$", line)
        if current is None or numbered:
            text = numbered.group(2) if numbered else line
            text = re.sub(r"\s+\d+\.$", "", text)
            current = {"glosses": glosses(text), "labels": []}
            senses.append(current)
        elif re.fullmatch(r"\s*\d+\.", line):
            continue
        elif not current["labels"]:
            rest = line
            labels = []
            while rest.startswith("("):
                close = rest.find(")")
                if close < 0:
                    break
                labels.append(rest[1:close].split(",")[0].strip())
                rest = rest[close + 1:].lstrip()
            current["labels"] = labels
    result = []
    for sense in senses:
        abbreviations = []
        free = []
        for label in sense["labels"]:
            if label in DOMAINS and DOMAINS[label] not in abbreviations:
                abbreviations.append(DOMAINS[label])
            elif label in USAGE and USAGE[label] not in free:
                free.append(USAGE[label])
        result.append((sense["glosses"], " ".join(abbreviations + free)))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", required=True, help="the source file to write")
    args = parser.parse_args()

# English gloss -> Esperanto words that have it as a meaning, first meanings first.
    by_gloss = collections.defaultdict(list)
    for head, body in entries("freedict-epo-eng"):
        word = clean_word(head)
        if not word or word.startswith("-") or word.endswith("-"):
            continue
        meanings = glosses(" ".join(line.strip() for line in body if line.strip()))
        for rank, gloss in enumerate(meanings[:4]):
            by_gloss[gloss].append((rank, len(meanings), word))

    rows = set()
    for head, body in entries("freedict-pol-eng"):
        polish = clean_word(head)
        if not polish or polish.startswith("-") or len(polish) < 2 or len(polish.split()) > 3:
            continue
        for english, comment in polish_senses(body):
            candidates = []
# The sense's first English gloss only: later ones drift from the meaning.
            for gloss in english[:1]:
                if len(gloss) < 3:
                    continue
                for rank, count, esperanto in by_gloss.get(gloss, []):
                    candidates.append((rank, count, esperanto))
# The gloss must be the Esperanto word's first meaning, or its second of few.
            candidates = [c for c in candidates if c[0] == 0 or (c[0] == 1 and c[1] <= 3)]
            candidates.sort()
            seen = []
            for _, _, esperanto in candidates:
                if esperanto not in seen:
                    seen.append(esperanto)
            for esperanto in seen[:MAX_CANDIDATES]:
                rows.add((polish, esperanto, comment))

    with open(args.out, "w", encoding="utf-8") as out:
        out.write("# Machine-made from FreeDict pol-eng and epo-eng, joined through English.\n")
        for polish, esperanto, comment in sorted(rows):
            out.write(f"{polish}\t{esperanto}\t{comment}\n" if comment else f"{polish}\t{esperanto}\n")
    print(f"{len(rows)} pairs written to {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
