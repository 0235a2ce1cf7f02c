#!/usr/bin/env python3
"""A second look at the bundled dictionary through Reta Vortaro (ReVo): which rows of the core
ReVo's Polish translations support, and which core headwords ReVo translates first by
another word than the core's first row.

    tools/revo_support.py REVO [--revo-dtd DIR] [--core data/tremvik.tsv]
                          [--unsupported FILE] [--differ FILE]

A row is supported when ReVo pairs the same two words (letter case aside). For an Esperanto
headword of both, ReVo's first translation is the first Polish word of its article's first
sense that has one; it differs when that is not the core's first row's Polish word. The
Polish side is compared the same way, though ReVo's order there (article by article) says
less. Only figures and word lists are written, for a reader to judge; nothing of ReVo goes
into the core. Not part of the test suite: it needs ReVo's sources.
"""

import argparse
import collections
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import revo_import  # noqa: E402
from dictionary_import import core_rows  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def first_translations(pairs, side):
    """{headword (case folded): its first translation} in the order of pairs."""
    first = {}
    for pair in pairs:
        first.setdefault(pair[side].casefold(), pair[1 - side])
    return first


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("revo", help="a copy of ReVo's sources (see revo_import.py)")
    parser.add_argument("--revo-dtd", help="the folder of ReVo's DTDs")
    parser.add_argument("--core", default=os.path.join(ROOT, "data", "tremvik.tsv"))
    parser.add_argument("--unsupported", help="write the core rows ReVo does not support")
    parser.add_argument("--differ", help="write the headwords whose first translations "
                        "differ: side, headword, the core's, ReVo's")
    args = parser.parse_args(argv)
    try:
        revo, _ = revo_import.read_revo(args.revo, args.revo_dtd)
    except revo_import.RevoError as error:
        print(f"revo_support: {error}", file=sys.stderr)
        return 1
    core = core_rows(args.core)
    revo_pairs = [(r.polish, r.esperanto) for r in revo]
    known = {(p.casefold(), e.casefold()) for p, e in revo_pairs}
    supported = [row for row in core if (row[0].casefold(), row[1].casefold()) in known]
    print(f"core rows: {len(core)}; supported by ReVo: {len(supported)} "
          f"({100.0 * len(supported) / len(core):.1f} %)")

    differ = []
    for side, name in ((1, "eo"), (0, "pl")):
        ours, theirs = first_translations(core, side), first_translations(revo_pairs, side)
        both = [h for h in ours if h in theirs]
        other = [(name, h, ours[h], theirs[h]) for h in both
                 if ours[h].casefold() != theirs[h].casefold()]
        # A different first word that the core still has among the headword's rows is an
        # order question; one the core lacks is a sense or a word the core may miss.
        rows_of = collections.defaultdict(set)
        for row in core:
            rows_of[row[side].casefold()].add(row[1 - side].casefold())
        lacking = sum(1 for _, h, _, t in other if t.casefold() not in rows_of[h])
        print(f"{name} headwords of the core: {len(ours)}; ReVo translates {len(both)}; its "
              f"first translation differs from the core's first row for {len(other)} "
              f"({100.0 * len(other) / len(both):.1f} %), {lacking} of them a word the "
              "core does not give that headword")
        differ += other
    if args.unsupported:
        with open(args.unsupported, "w", encoding="utf-8") as f:
            for row in core:
                if (row[0].casefold(), row[1].casefold()) not in known:
                    f.write("\t".join(row) + "\n")
    if args.differ:
        with open(args.differ, "w", encoding="utf-8") as f:
            for row in differ:
                f.write("\t".join(row) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
