#!/usr/bin/env python3
"""Draws the random sample of inflection tables that a person judges by hand.

    tools/sample_tables.py build/src/cli/tremvik-cli data/tremvik.tsv --seed 3535 --count 100

Draws COUNT of the source's one-word Polish headwords whose table has a noun, a verb or an
adjective reading, and prints each one's whole table as it is shown in the window, one
form a line: headword, label, form (tab-separated). The same source, index and seed give
the same sample.
"""

import argparse
import random
import subprocess

PARTS = ("subst:", "adj:", "verb:", "ger:", "pact:", "ppas:", "pcon", "pant")


def tables(tool, headwords, labels):
    """Each headword's (first field, form) lines, from one batch run of forms-of."""
    command = [tool, "forms-of", "pl", "-"] + (["--labels"] if labels else [])
    run = subprocess.run(command, input="".join(w + "\n" for w in headwords),
                         capture_output=True, text=True, check=False)
    # Each answer ends with an empty line; a headword without a table has only that.
    answers, answer = [], []
    for line in run.stdout.split("\n")[:-1]:
        if line:
            answer.append(tuple(line.split("\t", 1)))
        else:
            answers.append(answer)
            answer = []
    if len(answers) != len(headwords):
        raise SystemExit(f"forms-of answered {len(answers)} of {len(headwords)} headwords")
    return answers


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("tool", help="tremvik-cli")
    parser.add_argument("source", help="the dictionary source, data/tremvik.tsv")
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--count", type=int, default=100)
    args = parser.parse_args()
    headwords = []
    with open(args.source, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            word = line.split("\t", 1)[0]
            if " " not in word and word not in headwords:
                headwords.append(word)
    tagged = tables(args.tool, headwords, labels=False)
    candidates = [word for word, lines in zip(headwords, tagged)
                  if any(tag.startswith(PARTS) for tag, _ in lines)]
    sample = random.Random(args.seed).sample(candidates, args.count)
    for word, lines in zip(sample, tables(args.tool, sample, labels=True)):
        for label, form in lines:
            print(word, label, form, sep="\t")


if __name__ == "__main__":
    main()
