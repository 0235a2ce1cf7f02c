#!/usr/bin/env python3
"""How many running words of a text reach a headword, as the window would take them.

    text_reach.py pl|eo [TEXT ...] [--cli PATH] [--data DIR] [--missing FILE] [--landed FILE]
                  [--sample N --seed S --sample-out FILE]

Each word of the texts (default: Debian's `fortunes-pl` or `fortunes-eo`) is asked of the
command-line tool: it reaches a headword when the lookup selects a headword equal to it
(letter case aside) or when `forms` offers one. Running words are counted, not distinct
ones. Names are set aside: a word written with a capital whose small-letter form never
occurs in the texts, and that reaches nothing. `--missing` writes the words that reach
nothing (small letters, with their counts, most frequent first); `--landed` writes every
distinct word with the headword it lands on (its own, else the first offer), for judging a
sample in context. `--sample` draws N running words (names aside) at random and writes
each with the words around it, the headword it lands on and that headword's first row, as a
person judges whether the row the window shows translates the word as used.
"""

import argparse
import collections
import glob
import os
import random
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FORTUNES = "/usr/share/games/fortunes"
WORD = re.compile(r"[^\W\d_]+(?:['’][^\W\d_]+)?")


def fortune_files(side):
    folder = os.path.join(FORTUNES, side)
    files = [p for p in sorted(glob.glob(os.path.join(folder, "*")))
             if not p.endswith((".dat", ".u8")) and os.path.isfile(p)]
    if not files:
        raise SystemExit(f"no texts in {folder}: apt-get install fortunes-{side}")
    return files


def running_words(paths):
    words = []
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            words += WORD.findall(f.read())
    return words


def first_rows(cli, data, side, headwords):
    """The display text of the row a lookup of each headword selects."""
    headwords = sorted(headwords)
    looked = batch(cli, data, "lookup", side, headwords)
    return {h: (rows[0].split("\t", 1)[1] if rows else "") for h, rows in zip(headwords, looked)}


def write_sample(path, words, answers, is_name, count, seed, rows_of):
    """`count` running words drawn with `seed`, each in its context, with where it lands."""
    places = [i for i, w in enumerate(words) if not is_name(w)]
    chosen = sorted(random.Random(seed).sample(places, min(count, len(places))))
    landed = {}
    for i in chosen:
        own, offers = answers[words[i]]
        landed[i] = own or (offers[0] if offers else "")
    rows = rows_of({h for h in landed.values() if h})
    with open(path, "w", encoding="utf-8") as f:
        f.write("# number\tword\tcontext\tlands on\tthe row shown\n")
        for n, i in enumerate(chosen, 1):
            context = " ".join(words[max(0, i - 8):i] + [f"[{words[i]}]"] + words[i + 1:i + 9])
            head = landed[i]
            f.write(f"{n}\t{words[i]}\t{context}\t{head or '(nothing)'}\t"
                    f"{rows.get(head, '') if head else ''}\n")


def batch(cli, data, command, side, queries):
    """The output lines of one batch run, grouped by query: each answer ends with an empty
    line."""
    run = subprocess.run([cli, command, side, "-", "--data", data],
                         input="".join(q + "\n" for q in queries), capture_output=True,
                         text=True)
    groups, current = [], []
    for line in run.stdout.split("\n")[:-1]:
        if line == "":
            groups.append(current)
            current = []
        else:
            current.append(line)
    if current or len(groups) != len(queries):
        raise SystemExit(f"{command} {side} -: {len(groups)} answers to {len(queries)} queries;"
                         " this tool needs a tremvik-cli whose batch answers end with an empty "
                         f"line\n{run.stderr}")
    return groups


def headword_of(line):
    """The headword of a lookup line `ROW<TAB>HEADWORD : TRANSLATION (COMMENT)`."""
    text = line.split("\t", 1)[1]
    return text.split(" : ", 1)[0]


def landings(cli, data, side, forms):
    """For each distinct word: (its own headword or None, the offers)."""
    forms = sorted(forms)
    looked = batch(cli, data, "lookup", side, forms)
    offered = batch(cli, data, "forms", side, forms)
    result = {}
    for form, lookup, offers in zip(forms, looked, offered):
        own = None
        if lookup and headword_of(lookup[0]).casefold() == form.casefold():
            own = headword_of(lookup[0])
        result[form] = (own, [o.split("\t")[1] for o in offers])
    return result


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("side", choices=("pl", "eo"))
    parser.add_argument("texts", nargs="*")
    parser.add_argument("--cli", default=os.path.join(ROOT, "build", "src", "cli", "tremvik-cli"))
    parser.add_argument("--data", default=os.path.join(ROOT, "build", "bundled", "nv"))
    parser.add_argument("--missing", help="write the words that reach nothing here")
    parser.add_argument("--landed", help="write each word and the headword it lands on here")
    parser.add_argument("--sample", type=int, help="draw this many running words for judging")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--sample-out", help="where the drawn words go")
    args = parser.parse_args(argv)

    words = running_words(args.texts or fortune_files(args.side))
    counts = collections.Counter(words)
    small = {w for w in counts if w == w.lower()}
    answers = landings(args.cli, args.data, args.side, counts)

    reached = names = total = 0
    missing = collections.Counter()
    for form, count in counts.items():
        own, offers = answers[form]
        if own or offers:
            reached += count
            total += count
        elif form != form.lower() and form.lower() not in small:
            names += count
        else:
            total += count
            missing[form.lower()] += count
    share = 100.0 * reached / total if total else 0.0
    print(f"{args.side}: {len(words)} running words, {names} set aside as names; "
          f"{reached} of {total} reach a headword: {share:.1f} %")
    if args.missing:
        with open(args.missing, "w", encoding="utf-8") as f:
            for form, count in missing.most_common():
                f.write(f"{count}\t{form}\n")
    if args.sample:
        if not args.sample_out:
            parser.error("--sample needs --sample-out")

        def is_name(form):
            own, offers = answers[form]
            return not (own or offers) and form != form.lower() and form.lower() not in small

        write_sample(args.sample_out, words, answers, is_name, args.sample, args.seed,
                     lambda heads: first_rows(args.cli, args.data, args.side, heads))
    if args.landed:
        with open(args.landed, "w", encoding="utf-8") as f:
            for form, count in counts.most_common():
                own, offers = answers[form]
                f.write(f"{count}\t{form}\t{own or (offers[0] if offers else '')}\t"
                        f"{'headword' if own else 'offer' if offers else 'nothing'}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
