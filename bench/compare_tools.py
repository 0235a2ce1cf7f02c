#!/usr/bin/env python3
"""Times tremvik-cli against the tools people use instead, as whole processes.

Full-text search: `tremvik-cli search pl all PHRASE` (load and verify included) against
`grep -F -i -c PHRASE` over a dump of the same entry texts. Prefix lookup:
`tremvik-cli lookup pl PREFIX` against `look -f PREFIX` over the sorted headwords.
Each command runs --runs times; the median wall time is reported, with the ratio
tremvik / other (below 1 means tremvik is faster).

    bench/compare_tools.py --cli build/src/cli/tremvik-cli --data build/bench-data/generated-500000
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def median_seconds(command, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default="build/src/cli/tremvik-cli")
    parser.add_argument("--data", required=True, help="a compiled dictionary folder")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--phrase", action="append", help="phrases to search (repeatable)")
    parser.add_argument("--prefix", action="append", help="prefixes to look up (repeatable)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        # The same content for both sides: every Polish entry's display text, and the
        # Polish headwords sorted for look.
        dump = os.path.join(tmp, "entries.txt")
        heads = os.path.join(tmp, "headwords.txt")
        listing = subprocess.run([args.cli, "search", "pl", "all", "--data", args.data, ":"],
                                 capture_output=True, text=True, check=True).stdout
        texts = [line.split("\t", 1)[1] for line in listing.splitlines()]
        with open(dump, "w", encoding="utf-8") as f:
            f.write("\n".join(texts) + "\n")
        env = dict(os.environ, LC_ALL="C.UTF-8")
        words = sorted({t.split(" : ", 1)[0] for t in texts})
        with open(heads, "w", encoding="utf-8") as f:
            f.write("\n".join(words) + "\n")
        subprocess.run(["sort", "-f", "-o", heads, heads], env=env, check=True)

        phrases = args.phrase or ["zool.", "(P/", "ka", "qqqq"]
        prefixes = args.prefix or [words[len(words) // 3][:3], words[len(words) * 2 // 3][:5], "zz"]
        print(f"{len(texts)} entries, {os.path.getsize(dump)} bytes of text, median of {args.runs} runs\n")
        print(f"{'search':<26}{'tremvik-cli':>12}{'grep -F -i -c':>15}{'ratio':>8}")
        for phrase in phrases:
            ours = median_seconds([args.cli, "search", "pl", "all", "--data", args.data, "--", phrase], args.runs)
            grep = median_seconds(["grep", "-F", "-i", "-c", "--", phrase, dump], args.runs)
            print(f"{phrase!r:<26}{ours * 1000:>10.1f}ms{grep * 1000:>13.1f}ms{ours / grep:>8.2f}")
        print(f"\n{'lookup':<26}{'tremvik-cli':>12}{'look -f':>15}{'ratio':>8}")
        for prefix in prefixes:
            ours = median_seconds([args.cli, "lookup", "pl", "--data", args.data, "--", prefix], args.runs)
            look = median_seconds(["look", "-f", prefix, heads], args.runs)
            print(f"{prefix!r:<26}{ours * 1000:>10.1f}ms{look * 1000:>13.1f}ms{ours / look:>8.2f}")


if __name__ == "__main__":
    sys.exit(main())
