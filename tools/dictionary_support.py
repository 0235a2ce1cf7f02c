#!/usr/bin/env python3
"""Which rows of a hand-written source the machine-readable dictionaries support.

    dictionary_support.py [SOURCE] [--unsupported FILE] [source options of the importer]

A row is supported when the importer's sources link its two words (a shared English
gloss, Apertium, or a French or Spanish pivot; see dictionary_import.py). The sources only
flag rows for a second reading by hand: they are incomplete, so most rows they do not
support are right, and nothing of them is copied into the source. Prints the share of
supported rows, by kind of link, and writes the others to FILE for that reading.
"""

import argparse
import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import dictionary_import as importer  # noqa: E402
from check_dictionary import read_rows  # noqa: E402


def links(polish_entries, evidence):
    """{(polish, esperanto): {kinds of link}} over every candidate the sources give."""
    found = collections.defaultdict(set)
    for (pi, _, esperanto), ev in evidence.items():
        kinds = found[(polish_entries[pi].headword.casefold(), esperanto.casefold())]
        if ev.english:
            kinds.add("english")
        if ev.apertium_eo_en or ev.apertium_en_eo:
            kinds.add("apertium")
        if ev.pivots or ev.word_pivots:
            kinds.add("pivot")
    return found


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source", nargs="?",
                        default=os.path.join(os.path.dirname(HERE), "data", "tremvik.tsv"))
    parser.add_argument("--unsupported", help="write the rows without support here")
    importer.add_source_arguments(parser)
    args = parser.parse_args(argv)

    found = links(*importer.gather_evidence(importer.source_paths(args)))
    total, kinds, unsupported = 0, collections.Counter(), []
    for number, fields in read_rows(args.source):
        total += 1
        link = found.get((fields[0].casefold(), fields[1].casefold()))
        if link:
            kinds["any"] += 1
            kinds.update(link)
        else:
            unsupported.append((number, fields))
    share = 100.0 * kinds["any"] / total if total else 0.0
    detail = ", ".join(f"{k} {kinds[k]}" for k in ("english", "apertium", "pivot"))
    print(f"{total} rows, {kinds['any']} supported ({share:.1f} %): {detail}")
    if args.unsupported:
        with open(args.unsupported, "w", encoding="utf-8") as out:
            for number, fields in unsupported:
                out.write(f"{number}\t" + "\t".join(fields) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
