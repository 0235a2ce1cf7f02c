#!/usr/bin/env python3
"""Draws the random sample of dictionary rows that a person judges by hand.

    tools/sample_dictionary.py build/bench-data/freedict-report.tsv --seed 2026 --count 150
    tools/sample_dictionary.py data/tremvik.tsv --seed 20261216 --count 200
    tools/sample_dictionary.py data/tremvik.tsv --new-since OLD.tsv --seed 29 --count 200
    tools/sample_dictionary.py data/tremvik.tsv --first-rows eo --seed 29 --count 100

Prints numbered rows: Polish, Esperanto, comment and, for an importer's report, the
evidence tier. With --new-since, only the rows that OLD.tsv (an earlier state of the
source) does not have, as they stand now. With --first-rows SIDE, headwords of that side
with two or more rows instead, each with its translations in the order the dictionary
shows them, the first being what a lookup selects. The same file and seed give the same
sample.
"""

import argparse
import collections
import random


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f
                if line.strip() and not line.startswith("#")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("report", help="the --report file of tools/dictionary_import.py, "
                        "or a dictionary source")
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--count", type=int, default=150)
    parser.add_argument("--new-since", metavar="OLD", help="only rows OLD does not have")
    parser.add_argument("--first-rows", choices=("pl", "eo"),
                        help="headwords of this side with two or more rows")
    args = parser.parse_args()
    rows = read_rows(args.report)
    if args.new_since:
        old = {tuple(r) for r in read_rows(args.new_since)}
        rows = [r for r in rows if tuple(r) not in old]
    if args.first_rows:
        own, other = (0, 1) if args.first_rows == "pl" else (1, 0)
        shown = collections.OrderedDict()
        for r in rows:
            shown.setdefault(r[own], []).append(r[other])
        several = [(head, translations) for head, translations in shown.items()
                   if len(translations) >= 2]
        chosen = random.Random(args.seed).sample(several, min(args.count, len(several)))
        for number, (head, translations) in enumerate(chosen, 1):
            print(number, head, " | ".join(translations), sep="\t")
        return
    for number, row in enumerate(random.Random(args.seed).sample(rows, args.count), 1):
        print(number, *row, sep="\t")


if __name__ == "__main__":
    main()
