#!/usr/bin/env python3
"""Checks a dictionary source: its format, its comments and the spelling of every word.

    check_dictionary.py [SOURCE] [--exceptions FILE]

Every Polish word must be accepted by Hunspell's Polish dictionary and every Esperanto
word by its Esperanto one (Debian's hunspell, hunspell-pl and myspell-eo). The Esperanto
spelling list holds roots and common words, not the compounds the language builds freely,
so an Esperanto word it rejects is also accepted when it splits into accepted words and
the affixes of the language (`dormoĉambro` = dormo + ĉambro, `malbonega` = mal + bona +
eg). Words neither accepts must stand in the exceptions file with a reason; an Esperanto
root missing from the spelling list stands there once, with a hyphen (`psikolog-`), and
then serves every word built on it (`psikologo`, `psikologino`, `psikologia`).

The rows are read by the program's own rules: `tremvik-cli check-source --rows --comments`
splits the lines as `build` does and reports every line `build` would refuse (fields, UTF-8,
control characters, empty words) and every comment whose markers and subject abbreviations
are not the program's or do not stand where the entry list recognises them. Also checked
here: no blank at either end of a word or two blanks in a row, no row repeated, no pair
given twice with different comments, no comment field that is empty without meaning
something.

Prints one line per problem (FILE:LINE: text) and exits 1 when there is any. The tool is
`build/src/cli/tremvik-cli` of the source tree, or the one --cli or $TREMVIK_CLI names.
"""

import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Affixes of Esperanto word building. A prefix stands before a word; a suffix between
# a root and its ending.
EO_PREFIXES = ("mal", "re", "ek", "ge", "dis", "mis", "bo", "pra", "eks", "fi", "vic",
               "ne", "for", "sen", "ĉef", "kontraŭ", "pri", "sub", "super", "tra", "trans",
               "inter", "antaŭ", "post", "ĉirkaŭ", "el", "en", "al", "de", "kun", "sur",
               "sam", "mem", "ali", "duon", "kvazaŭ", "pseŭdo", "retro", "mini", "ne")
EO_SUFFIXES = ("aĉ", "ad", "aĵ", "an", "ar", "ebl", "ec", "eg", "ej", "em", "end", "er",
               "estr", "et", "id", "ig", "iĝ", "il", "in", "ind", "ing", "ism", "ist",
               "obl", "on", "op", "uj", "ul", "um", "ant", "int", "ont", "at", "it", "ot",
               "ĉj", "nj", "iv", "ik", "ier", "ism")
# The endings of Esperanto words, and each inflected ending with the one of its dictionary
# form (`ojn` -> `o`), as the program inflects them: asked of `tremvik-cli forms-of` by
# load_esperanto_endings before a check.
EO_ENDINGS = ()
INFLECTIONS = ()
# One word of each kind whose table gives every ending: a noun, an adjective, an adverb and
# a verb (the participles are words of their own, built with suffixes).
ENDING_SAMPLES = ("vorto", "bona", "bone", "fari")
MIN_ROOT = 2  # shortest root of a compound's first part, as in `ŝuŝnuro`
MIN_TAIL = 3  # shortest last part of a compound (a root and its ending, as in `mezaĝo`)


def default_cli():
    return os.environ.get("TREMVIK_CLI") or os.path.join(ROOT, "build", "src", "cli",
                                                          "tremvik-cli")


def load_esperanto_endings(cli=None):
    """Sets EO_ENDINGS and INFLECTIONS from the inflection tables the program gives the
    words of ENDING_SAMPLES."""
    global EO_ENDINGS, INFLECTIONS
    cli = cli or default_cli()
    try:
        run = subprocess.run([cli, "forms-of", "eo", "-"], capture_output=True, text=True,
                             input="".join(w + "\n" for w in ENDING_SAMPLES))
    except OSError as error:
        raise SystemExit(f"cannot run {cli}: {error.strerror}; build it, or give --cli")
    tables = [group.split("\n") for group in run.stdout.strip("\n").split("\n\n")]
    if run.returncode != 0 or len(tables) != len(ENDING_SAMPLES):
        raise SystemExit(f"{cli} forms-of eo: no table for each of {ENDING_SAMPLES}"
                         f"{': ' + run.stderr.strip() if run.stderr.strip() else ''}")
    endings, inflections = [], []
    for sample, lines in zip(ENDING_SAMPLES, tables):
        stem, base = sample[:-1], sample[-1]
        for line in lines:
            tag, form = line.split("\t")
            if tag.startswith("part:") or not form.startswith(stem):
                continue
            ending = form[len(stem):]
            endings.append(ending)
            if ending != base:
                inflections.append((ending, base))
    EO_ENDINGS = tuple(dict.fromkeys(endings))
    # The longest first, so that `ojn` is taken off before `on`.
    INFLECTIONS = tuple(sorted(dict.fromkeys(inflections), key=lambda p: -len(p[0])))


def checked_rows(path, cli=None):
    """(rows, problems) of a source as the program reads it: (line number, fields) of every
    row, and (line number, text) of every line it refuses or comment it cannot read."""
    cli = cli or default_cli()
    try:
        run = subprocess.run([cli, "check-source", "--rows", "--comments", "--", path],
                             capture_output=True, text=True)
    except OSError as error:
        raise SystemExit(f"cannot run {cli}: {error.strerror}; build it, or give --cli")
    rows = []
    for line in run.stdout.splitlines():
        number, _, fields = line.partition("\t")
        rows.append((int(number), fields.split("\t")))
    problems = []
    prefix = path + ":"
    for line in run.stderr.splitlines():
        where, _, text = line[len(prefix):].partition(": ") if line.startswith(prefix) else ("", "", "")
        if not where.isdigit():
            raise SystemExit(f"{cli} check-source: {line}")
        problems.append((int(where), text))
    return rows, problems


def read_rows(path, cli=None):
    """(line number, fields) of every row, as the program reads the source."""
    return checked_rows(path, cli)[0]


def row_problems(fields):
    """What the program accepts but a careful writer would not write."""
    problems = []
    for name, text in zip(("Polish word", "Esperanto word"), fields[:2]):
        if text != text.strip() or "  " in text:
            problems.append(f"{name} has a blank at an end or two blanks in a row")
    comments = fields[2:]
    if comments and not any(comments):
        problems.append("empty comment field")
    elif len(comments) == 2 and comments[0] == comments[1]:
        problems.append("the Esperanto comment repeats the Polish one")
    return problems


def words_of(text):
    return [w for w in re.split(r"[\s,;!?()„”\"…]+", text) if w and not w.isdigit()]


def rejected_by_hunspell(words, dictionary):
    """The words of `words` that Hunspell's `dictionary` does not accept."""
    words = sorted(set(words))
    if not words:
        return set()
    result = subprocess.run(["hunspell", "-d", dictionary, "-l"], input="\n".join(words),
                            capture_output=True, text=True, check=True)
    return set(result.stdout.split())


def esperanto_splits(word):
    """Ways to read `word` as pieces: (prefix, rest), (root, rest) with an optional
    linking -o-, and (root + suffix + ending). Each is a list of words to look up, the
    last of which may itself be split once more."""
    lower = word.lower()
    splits = []
    for prefix in EO_PREFIXES:
        if lower.startswith(prefix) and len(lower) - len(prefix) >= 3:
            splits.append(("prefix", prefix, lower[len(prefix):]))
    for cut in range(MIN_ROOT, len(lower) - MIN_TAIL + 1):
        root, rest = lower[:cut], lower[cut:]
        splits.append(("root", root, rest))
        if rest.startswith("o") and len(rest) > MIN_TAIL:
            splits.append(("root", root, rest[1:]))
    for suffix in EO_SUFFIXES:
        for ending in EO_ENDINGS:
            tail = suffix + ending
            if lower.endswith(tail) and len(lower) - len(tail) >= MIN_ROOT:
                splits.append(("suffix", lower[:-len(tail)], ending))
    return splits


def root_forms(root, bare=True):
    """Words that show `root` is one: its o/a/i/e words (also as a name: `Irlando` for
    `irland-`), and a root of three or more letters standing alone (`tri`, `for`); a short
    one alone (`da`) would let errors through as compounds."""
    forms = [root + e for e in ("o", "a", "i", "e")]
    forms += [f.capitalize() for f in forms]
    return forms + [root] if bare and len(root) >= 3 else forms


def dictionary_form(word):
    """`word` without the plural, accusative or tense ending: `fritoj` -> `frito`."""
    for inflected, ending in INFLECTIONS:
        if word.endswith(inflected) and len(word) > len(inflected) + 1:
            return word[:-len(inflected)] + ending
    return word


class EsperantoSpelling:
    """Hunspell's Esperanto list, extended by word building."""

    def __init__(self, dictionary="eo", roots=()):
        self.dictionary = dictionary
        self.known = {}
        for root in roots:
            for form in root_forms(root.lower()):
                self.known[form] = True

    def _look_up(self, words):
        new = {w for w in words if w not in self.known}
        rejected = rejected_by_hunspell(new, self.dictionary)
        for w in new:
            self.known[w] = w not in rejected

    def _pieces(self, word, depth):
        word = dictionary_form(word)
        pieces = {word} | set(root_forms(word[:-1], bare=False))
        if depth == 0:
            return pieces
        for kind, left, right in esperanto_splits(word):
            if kind == "suffix":
                pieces.update(root_forms(left))
            else:
                if kind == "root":
                    pieces.update(root_forms(left))
                pieces.update(self._pieces(right, depth - 1) if depth > 1 else {right})
        return pieces

    def _accepted(self, word, depth):
        if self.known.get(word) or self.known.get(word.lower()):
            return True
        base = dictionary_form(word)
        if base != word:
            return self._accepted(base, depth)
        if any(self.known.get(f) for f in root_forms(word[:-1], bare=False)):
            return True  # another ending of a known word: `irlanda` beside `Irlando`
        if depth == 0:
            return False
        for kind, left, right in esperanto_splits(word):
            if kind == "suffix":
                if any(self.known.get(f) for f in root_forms(left)):
                    return True
                if self._accepted(left + "o", depth - 1):
                    return True
            elif kind == "prefix":
                if self._accepted(right, depth - 1):
                    return True
            elif any(self.known.get(f) for f in root_forms(left)) and \
                    self._accepted(right, depth - 1):
                return True
        return False

    def rejected(self, words, depth=2):
        words = set(words)
        self._look_up(words | {w.lower() for w in words})
        doubtful = {w for w in words if not self.known[w] and not self.known[w.lower()]}
        pieces = set()
        for w in doubtful:
            pieces.add(dictionary_form(w.lower()))
            pieces |= self._pieces(dictionary_form(w.lower()), depth)
        for w in list(pieces):
            for kind, left, _ in esperanto_splits(w):
                if kind == "suffix":
                    pieces.update(root_forms(left))
                    pieces.add(left + "o")
        self._look_up(pieces)
        return {w for w in doubtful if not self._accepted(w.lower(), depth)}


def read_exceptions(path):
    """{(language, word): reason} from lines `language<TAB>word<TAB>reason`."""
    exceptions = {}
    if not path or not os.path.exists(path):
        return exceptions
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 3 or fields[0] not in ("pl", "eo") or not fields[2].strip():
                raise SystemExit(f"{path}:{number}: expected pl|eo<TAB>word<TAB>reason")
            exceptions[(fields[0], fields[1])] = fields[2]
    return exceptions


def check(source, exceptions_path, cli=None):
    rows, problems = checked_rows(source, cli)
    load_esperanto_endings(cli)
    seen_rows, seen_pairs = {}, {}
    for number, fields in rows:
        for problem in row_problems(fields):
            problems.append((number, problem))
        key, pair = tuple(fields), tuple(fields[:2])
        if key in seen_rows:
            problems.append((number, f"repeats line {seen_rows[key]}"))
        elif pair in seen_pairs:
            problems.append((number, f"pair given before, line {seen_pairs[pair]}"))
        seen_rows.setdefault(key, number)
        seen_pairs.setdefault(pair, number)

    exceptions = read_exceptions(exceptions_path)
    where = defaultdict(list)
    for number, fields in rows:
        if len(fields) < 2:
            continue
        for language, text in (("pl", fields[0]), ("eo", fields[1])):
            for word in words_of(text):
                where[(language, word)].append(number)
    polish = {w for (lang, w) in where if lang == "pl"}
    esperanto = {w for (lang, w) in where if lang == "eo"}
    roots = {word[:-1] for (lang, word) in exceptions if lang == "eo" and word.endswith("-")}
    rejected = [("pl", w) for w in rejected_by_hunspell(polish, "pl_PL")]
    plain_rejected = EsperantoSpelling().rejected(esperanto)
    rejected += [("eo", w) for w in EsperantoSpelling(roots=roots).rejected(plain_rejected)]
    for language, word in rejected:
        if (language, word) not in exceptions:
            name = "Polish" if language == "pl" else "Esperanto"
            problems.append((where[(language, word)][0],
                             f"{name} spelling: '{word}' (fix it, or list it with a reason)"))
    used = set(where) | {("eo", root + "-") for root in roots
                         if any(root.lower() in w.lower() for w in plain_rejected)}
    needed = set(rejected) | {("eo", w) for w in plain_rejected} | \
        {key for key in used if key[1].endswith("-")}
    for key in exceptions:
        if key not in used:
            problems.append((0, f"exception '{key[1]}' ({key[0]}) is not used any more"))
        elif key not in needed:
            problems.append((0, f"exception '{key[1]}' ({key[0]}) is accepted without it"))
    return sorted(problems)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source", nargs="?", default=os.path.join(ROOT, "data", "tremvik.tsv"))
    parser.add_argument("--exceptions",
                        default=os.path.join(ROOT, "data", "spelling-exceptions.tsv"))
    parser.add_argument("--cli", help="the tremvik-cli whose rules read the source")
    args = parser.parse_args(argv)
    problems = check(args.source, args.exceptions, args.cli)
    for number, text in problems:
        print(f"{args.source}:{number}: {text}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
