#!/usr/bin/env python3
"""Times `tremvik-cli search pl all PHRASE` against `grep -F -i PHRASE` over a dump of the same
entry texts, in rounds: each round runs every command once, in turn (the order turned round
every other round), all writing to a file, so that a busy machine weighs on each alike.
Prints the median and the minimum of each command and the ratios to grep.

    bench/search_rounds.py --data DIR [--baseline BEFORE/tremvik-cli] [--rounds 15] \\
        [--phrase zool. --phrase '(P/' ...]

The tools keep their stamps and keys in cache folders of this script's, made by warm-up runs.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def timed(command, env, output):
    start = time.perf_counter()
    with open(output, "wb") as out:
        subprocess.run(command, stdout=out, stderr=subprocess.DEVNULL, env=env, check=False)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default="build/src/cli/tremvik-cli")
    parser.add_argument("--baseline", help="an earlier tremvik-cli, timed beside --cli")
    parser.add_argument("--data", required=True, help="a compiled dictionary folder")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--phrase", action="append", help="phrases to search (repeatable)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        output = os.path.join(tmp, "output")
        tools = [("tremvik-cli", args.cli)] + ([("before", args.baseline)] if args.baseline else [])
        envs = {name: dict(os.environ, XDG_CACHE_HOME=os.path.join(tmp, name)) for name, _ in tools}
        listing = subprocess.run([args.cli, "search", "pl", "all", "--data", args.data, ":"],
                                 capture_output=True, text=True, check=True,
                                 env=envs["tremvik-cli"]).stdout
        dump = os.path.join(tmp, "entries.txt")
        with open(dump, "w", encoding="utf-8") as f:
            f.write("".join(line.split("\t", 1)[1] + "\n" for line in listing.splitlines()))
        print(f"{args.data}: {os.path.getsize(dump)} bytes of text, {args.rounds} rounds")
        names = [name for name, _ in tools] + ["grep"]
        print(f"{'phrase':<10}" + "".join(f"{n + ' med/min':>22}" for n in names) +
              "".join(f"{n + '/grep':>18}" for n, _ in tools))
        for phrase in args.phrase or ["zool.", "(P/", "ka", "qqqq"]:
            commands = [([path, "search", "pl", "all", "--data", args.data, "--", phrase],
                         envs[name]) for name, path in tools]
            commands.append((["grep", "-F", "-i", "--", phrase, dump], os.environ))
            for command, env in commands:  # warm-up: stamps, keys files, the file cache
                for _ in range(2):
                    timed(command, env, output)
            times = [[] for _ in commands]
            for r in range(args.rounds):
                order = list(range(len(commands)))
                if r % 2:
                    order.reverse()
                for i in order:
                    times[i].append(timed(*commands[i], output))
            med = [statistics.median(t) * 1000 for t in times]
            low = [min(t) * 1000 for t in times]
            line = f"{phrase:<10}" + "".join(f"{m:>13.2f}/{l:<8.2f}" for m, l in zip(med, low))
            line += "".join(f"{med[i] / med[-1]:>10.2f}/{low[i] / low[-1]:<7.2f}"
                            for i in range(len(tools)))
            print(line, flush=True)


if __name__ == "__main__":
    sys.exit(main())
