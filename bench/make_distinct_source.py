#!/usr/bin/env python3
"""Writes a dictionary source of about SIZE megabytes whose every row has a Polish and an
Esperanto text of its own (no text repeats on either side): the worst case of `build`'s
memory, which keeps each distinct text once.

    python3 bench/make_distinct_source.py OUT.tsv [SIZE_MB] [SEED]
"""
import random
import sys


def main():
    out = sys.argv[1]
    megabytes = float(sys.argv[2]) if len(sys.argv) > 2 else 200
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    letters = "abcdefghijklmnoprstuwyz"
    target = int(megabytes * 1_000_000)
    written = 0
    row = 0
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("# generated rows, every text distinct\n")
        while written < target:
            # A random stem and the row's number in letters make each text unique.
            tag, n = [], row
            while True:
                tag.append(letters[n % len(letters)])
                n //= len(letters)
                if n == 0:
                    break
            suffix = "".join(tag)
            pl = "".join(rng.choice(letters) for _ in range(rng.randint(4, 9))) + "q" + suffix
            eo = "".join(rng.choice(letters) for _ in range(rng.randint(4, 9))) + "x" + suffix
            line = f"{pl}\t{eo}\n"
            f.write(line)
            written += len(line)
            row += 1
    print(f"{out}: {row} rows, {written} bytes")


if __name__ == "__main__":
    main()
