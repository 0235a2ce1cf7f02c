#!/usr/bin/env python3
"""How many main senses of polysemous words a dictionary source gives as rows.

    senses_coverage.py pl|eo [SENSES] [--source FILE] [--unmatched FILE] [--cli PATH]

SENSES (default tools/coverage-lists/senses-SIDE.tsv) lists, for each word, its main senses
as a mid-size bilingual dictionary gives them: `word<TAB>number<TAB>description<TAB>
equivalent | equivalent ...`. A sense counts as present when a row of that headword (on
side SIDE, letter case aside) translates it by one of the equivalents, or by a phrase that
holds one of them as a whole word; a row of a phrase headword that begins with the word
(`wyjść za mąż` for `wyjść`) counts too, as the window lists it right below the word. The
senses matched no row are written to --unmatched for
a person to judge: a row may give the sense with a synonym the list does not name.
"""

import argparse
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from check_dictionary import read_rows  # noqa: E402


def translations(source, side, cli=None):
    own, other = (0, 1) if side == "pl" else (1, 0)
    found = collections.defaultdict(list)
    for _, fields in read_rows(source, cli):
        headword, translation = fields[own].casefold(), fields[other].casefold()
        found[headword].append(translation)
        # A phrase headword (`wyjść za mąż`, `dać się`, `fari sin`) stands right below its
        # first word in the window's list: its rows give that word's sense too.
        first = headword.split(" ", 1)[0]
        if first != headword:
            found[first].append(translation)
    return found


def matches(equivalent, translation):
    equivalent = equivalent.casefold().strip()
    if equivalent == translation:
        return True
    return re.search(r"(?<!\w)" + re.escape(equivalent) + r"(?!\w)", translation) is not None


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("side", choices=("pl", "eo"))
    parser.add_argument("senses", nargs="?")
    parser.add_argument("--source", default=os.path.join(ROOT, "data", "tremvik.tsv"))
    parser.add_argument("--unmatched")
    parser.add_argument("--cli")
    args = parser.parse_args(argv)
    senses_path = args.senses or os.path.join(ROOT, "tools", "coverage-lists",
                                              f"senses-{args.side}.tsv")
    rows = translations(args.source, args.side, args.cli)
    total = present = 0
    unmatched = []
    with open(senses_path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            word, number, description, equivalents = line.rstrip("\n").split("\t")
            total += 1
            given = rows.get(word.casefold(), [])
            if any(matches(e, t) for e in equivalents.split("|") for t in given):
                present += 1
            else:
                unmatched.append((word, number, description, equivalents, given))
    print(f"{args.side}: {present} of {total} main senses matched a row "
          f"({100.0 * present / total:.1f} %)")
    if args.unmatched:
        with open(args.unmatched, "w", encoding="utf-8") as out:
            for word, number, description, equivalents, given in unmatched:
                out.write(f"{word}\t{number}\t{description}\t{equivalents}\t"
                          f"{' | '.join(given) or '(no headword)'}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
