#!/usr/bin/env python3
"""Draws the random sample of dictionary rows that a person judges by hand.

    tools/sample_dictionary.py build/bench-data/freedict-report.tsv --seed 2026 --count 150
    tools/sample_dictionary.py data/tremvik.tsv --seed 20261216 --count 200

Prints numbered rows: Polish, Esperanto, comment and, for an importer's report, the
evidence tier. The same file and seed give the same sample.
"""

import argparse
import random


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("report", help="the --report file of tools/dictionary_import.py, "
                        "or a dictionary source")
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--count", type=int, default=150)
    args = parser.parse_args()
    with open(args.report, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f
                if line.strip() and not line.startswith("#")]
    for number, row in enumerate(random.Random(args.seed).sample(rows, args.count), 1):
        print(number, *row, sep="\t")


if __name__ == "__main__":
    main()
