#!/usr/bin/env python3
"""Times tremvik-cli against the tools people use instead, as whole processes.

Full-text search: `tremvik-cli search pl all PHRASE` (load and verify included) against
`grep -F -i -c PHRASE` over a dump of the same entry texts. Prefix lookup:
`tremvik-cli lookup pl PREFIX` against `look -f PREFIX` over the sorted headwords. Word
lookup: `tremvik-cli lookup pl WORD` against `sdcv -n -e WORD` over a StarDict dictionary made
from the same entries with stardict-tools' tabfile (when sdcv and tabfile are installed).
Each pair runs --runs times, through hyperfine when it is installed (paired, with warm-up
runs), else timed here; the median wall time is reported, with the ratio tremvik / other
(below 1 means tremvik is faster).

    apt-get install sdcv stardict-tools hyperfine   # optional peers and timer
    bench/compare_tools.py --cli build/src/cli/tremvik-cli --data build/bench-data/generated-500000
"""

import argparse
import json
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TABFILE = "/usr/lib/stardict-tools/tabfile"


def median_seconds(command, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def paired_medians(ours, other, runs, tmp):
    """Median seconds of two commands, run alternately by hyperfine when it is there."""
    if not shutil.which("hyperfine"):
        return median_seconds(ours, runs), median_seconds(other, runs)
    report = os.path.join(tmp, "hyperfine.json")
    # Exit codes are not judged: grep -c and a search that finds nothing end with 1.
    subprocess.run(["hyperfine", "--shell=none", "--ignore-failure", "--warmup", "3",
                    "--runs", str(runs),
                    "--export-json", report, shlex.join(ours), shlex.join(other)],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(report, encoding="utf-8") as f:
        results = json.load(f)["results"]
    return results[0]["median"], results[1]["median"]


def stardict_folder(texts, tmp):
    """The entries as a StarDict dictionary, one article per headword; None without tabfile."""
    if not (os.path.exists(TABFILE) and shutil.which("sdcv")):
        return None
    articles = {}
    for text in texts:
        head, _, rest = text.partition(" : ")
        articles.setdefault(head, []).append(rest)
    source = os.path.join(tmp, "tremvik.txt")
    with open(source, "w", encoding="utf-8") as f:
        for head, parts in articles.items():
            f.write(head + "\t" + "; ".join(parts) + "\n")
    subprocess.run([TABFILE, source], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    folder = os.path.join(tmp, "stardict")
    os.makedirs(folder)
    for ending in (".ifo", ".idx", ".dict.dz"):
        os.rename(os.path.join(tmp, "tremvik" + ending), os.path.join(folder, "tremvik" + ending))
    return folder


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
        timer = "hyperfine, paired" if shutil.which("hyperfine") else "timed here"
        print(f"{len(texts)} entries, {os.path.getsize(dump)} bytes of text, "
              f"median of {args.runs} runs ({timer})\n")
        print(f"{'search':<26}{'tremvik-cli':>12}{'grep -F -i -c':>15}{'ratio':>8}")
        for phrase in phrases:
            ours, grep = paired_medians(
                [args.cli, "search", "pl", "all", "--data", args.data, "--", phrase],
                ["grep", "-F", "-i", "-c", "--", phrase, dump], args.runs, tmp)
            print(f"{phrase!r:<26}{ours * 1000:>10.1f}ms{grep * 1000:>13.1f}ms{ours / grep:>8.2f}")
        print(f"\n{'lookup':<26}{'tremvik-cli':>12}{'look -f':>15}{'ratio':>8}")
        for prefix in prefixes:
            ours, look = paired_medians(
                [args.cli, "lookup", "pl", "--data", args.data, "--", prefix],
                ["look", "-f", prefix, heads], args.runs, tmp)
            print(f"{prefix!r:<26}{ours * 1000:>10.1f}ms{look * 1000:>13.1f}ms{ours / look:>8.2f}")
        stardict = stardict_folder(texts, tmp)
        if stardict:
            print(f"\n{'word':<26}{'tremvik-cli':>12}{'sdcv -n -e':>15}{'ratio':>8}")
            for word in [words[len(words) // 5], words[len(words) // 2], words[-1]]:
                ours, sdcv = paired_medians(
                    [args.cli, "lookup", "pl", "--data", args.data, "--", word],
                    ["sdcv", "-n", "-e", "--data-dir", stardict, word], args.runs, tmp)
                print(f"{word!r:<26}{ours * 1000:>10.1f}ms{sdcv * 1000:>13.1f}ms{ours / sdcv:>8.2f}")


if __name__ == "__main__":
    sys.exit(main())
