#!/usr/bin/env python3
"""How much of everyday vocabulary a dictionary source covers.

    coverage.py [SOURCE] [--top N ...] [--missing K]
    coverage.py [SOURCE] --list pl|eo FILE [--top N ...] [--missing K]

With --list, FILE is a ranked word list (one lemma a line, most frequent first; lines
starting with `#` are skipped), and the share of its first N words that are headwords of
that side is printed. Without it, the text is Zamenhof's Proverbaro from Debian's
`fortunes-eo` (/usr/share/games/fortunes/eo): its words written in small letters are reduced
to lemmas by the regular endings of Esperanto, counted, and the N most frequent lemmas are
looked up among the Esperanto headwords (letter case ignored). A lemma counts as found when
it, or another reading of the same word (`kien` as `kie` or `kien`), is a headword.
"""

import argparse
import collections
import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import check_dictionary  # noqa: E402
from check_dictionary import read_rows  # noqa: E402
FORTUNES = "/usr/share/games/fortunes"
WORD = re.compile(r"[^\W\d_]+(?:-[^\W\d_]+)*")


def fortune_text(folder):
    texts = []
    for path in sorted(glob.glob(os.path.join(FORTUNES, folder, "*"))):
        # The texts themselves (UTF-8); beside them their indexes and empty `.u8` links.
        if path.endswith((".dat", ".u8")) or os.path.isdir(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            texts.append(f.read())
    if not texts:
        raise SystemExit(f"no texts in {FORTUNES}/{folder}: apt-get install fortunes-{folder}")
    return "\n".join(texts)


def headwords(source):
    words = set()
    for _, fields in read_rows(source):
        if len(fields) >= 2:
            polish = fields[0].casefold()
            words.add(("pl", polish))
            # A reflexive verb is found under its plain lemma too: typing `bać`
            # selects `bać się`.
            if polish.endswith(" się"):
                words.add(("pl", polish[:-len(" się")]))
            words.add(("eo", fields[1].casefold()))
    return words


def word_counts(text):
    """Counts of the words written in small letters: names and most foreign words drop out,
    and so do a few words at the start of sentences."""
    return collections.Counter(w for w in WORD.findall(text) if w == w.lower())


ESPERANTO_UNCHANGED = {"kaj", "aŭ", "sed", "ke", "ĉu", "se", "ne", "jes", "la", "al", "de",
                       "en", "el", "kun", "por", "pri", "sur", "sub", "tra", "per", "pro",
                       "ĝis", "post", "antaŭ", "dum", "sen", "super", "inter", "kontraŭ",
                       "ĉe", "je", "da", "plus", "minus", "tamen", "ankaŭ", "eĉ", "nur",
                       "jam", "ankoraŭ", "ĉi", "tro", "tre", "pli", "plej", "for", "jen",
                       "nun", "hodiaŭ", "morgaŭ", "hieraŭ", "baldaŭ", "preskaŭ", "apenaŭ",
                       "kvazaŭ", "ju", "des", "ol", "do", "ja", "nu", "ho", "ve", "ĉar",
                       "kvankam", "dank", "adiaŭ", "almenaŭ", "ambaŭ", "ĉirkaŭ", "anstataŭ",
                       "malgraŭ", "laŭ", "krom", "kiel", "tiel", "ĉiel", "neniel", "iel",
                       "unu", "du", "tri", "kvar", "kvin", "ses", "sep", "ok", "naŭ", "dek",
                       "cent", "mil"}


def esperanto_candidates(form):
    """Lemmas `form` may be an inflection of, most likely first."""
    if form in ESPERANTO_UNCHANGED:
        return [form]
    # The accusative and plural of any word (pronouns and correlatives too: `nin`, `tiujn`),
    # then the program's own endings of verbs and the rest (check_dictionary, from
    # `tremvik-cli forms-of`).
    candidates = [form[:-len(ending)] for ending in ("jn", "j", "n")
                  if form.endswith(ending) and len(form) > len(ending) + 1]
    candidates += [form[:-len(inflected)] + ending
                   for inflected, ending in check_dictionary.INFLECTIONS
                   if form.endswith(inflected) and len(form) > len(inflected) + 1
                   and form[:-len(inflected)] + ending not in candidates]
    candidates.append(form)
    return candidates


def esperanto_lemmas(text):
    counts = word_counts(text)
    return {f: esperanto_candidates(f) for f in counts}, counts


def ranked_lemmas(stems, counts):
    """Lemmas by the summed frequency of their forms; a form counts for its first stem."""
    totals = collections.Counter()
    alternatives = collections.defaultdict(set)
    for form, candidates in stems.items():
        totals[candidates[0]] += counts[form]
        alternatives[candidates[0]].update(candidates)
    return totals.most_common(), alternatives


def coverage(source, tops, missing):
    known = headwords(source)
    report = {}
    for language, folder, analyse in (("eo", "eo", esperanto_lemmas),):
        ranked, alternatives = ranked_lemmas(*analyse(fortune_text(folder)))
        found = [any((language, c) in known for c in alternatives[lemma] | {lemma})
                 for lemma, _ in ranked]
        for top in tops:
            share = 100.0 * sum(found[:top]) / min(top, len(found))
            report[(language, top)] = share
            print(f"{language} top {top}: {share:.1f} % found")
        if missing:
            absent = [lemma for (lemma, _), ok in zip(ranked, found) if not ok][:missing]
            print(f"{language} missing: {' '.join(absent)}")
    return report


def list_coverage(source, language, path, tops, missing):
    known = headwords(source)
    with open(path, encoding="utf-8") as f:
        words = [w.strip() for w in f if w.strip() and not w.startswith("#")]
    found = [(language, w.casefold()) in known for w in words]
    for top in tops:
        share = 100.0 * sum(found[:top]) / min(top, len(found))
        print(f"{language} {os.path.basename(path)} top {min(top, len(found))}: {share:.1f} % found")
    if missing:
        absent = [w for w, ok in zip(words, found) if not ok][:missing]
        print(f"{language} missing: {' '.join(absent)}")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source", nargs="?", default=os.path.join(ROOT, "data", "tremvik.tsv"))
    parser.add_argument("--top", type=int, action="append",
                        help="size of a frequency list (repeatable; default 400, 1000, 5000)")
    parser.add_argument("--missing", type=int, default=0,
                        help="print the K most frequent lemmas not found")
    parser.add_argument("--list", nargs=2, metavar=("SIDE", "FILE"),
                        help="measure a ranked word list of side pl or eo instead")
    parser.add_argument("--cli", help="the tremvik-cli whose rules read the source")
    args = parser.parse_args(argv)
    check_dictionary.load_esperanto_endings(args.cli)
    tops = args.top or [400, 1000, 5000]
    if args.list:
        list_coverage(args.source, args.list[0], args.list[1], tops, args.missing)
    else:
        coverage(args.source, tops, args.missing)
    return 0


if __name__ == "__main__":
    sys.exit(main())
