#!/usr/bin/env python3
"""Times a one-shot `tremvik-cli lookup pl WORD` against the floor of any such process
(bench/floor.c: a dynamically linked C program that opens a file, maps it and writes one
line) and, when it is installed, `sdcv -n -e WORD` over a StarDict folder made of the same
entries. In rounds: each round runs every command once, in turn, all writing to a file.
Prints the median and the minimum of each and the ratios to the floor.

    bench/lookup_rounds.py --data DIR [--baseline BEFORE/tremvik-cli] [--stardict SDDIR] \\
        [--rounds 61] [--word żadyę]

The tools keep their stamps in cache folders of this script's, made by warm-up runs.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default="build/src/cli/tremvik-cli")
    parser.add_argument("--baseline")
    parser.add_argument("--data", required=True)
    parser.add_argument("--stardict", help="a StarDict folder of the same entries, for sdcv")
    parser.add_argument("--rounds", type=int, default=61)
    parser.add_argument("--word", default="żadyę")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        floor = os.path.join(tmp, "floor")
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "floor.c")
        subprocess.run(["cc", "-O2", "-o", floor, source], check=True)
        commands = []
        for name, cli in [("tremvik-cli", args.cli), ("before", args.baseline)]:
            if cli:
                env = dict(os.environ, XDG_CACHE_HOME=os.path.join(tmp, name))
                commands.append((name, [cli, "lookup", "pl", "--data", args.data, "--",
                                        args.word], env))
        if args.stardict and shutil.which("sdcv"):
            commands.append(("sdcv", ["sdcv", "-n", "-e", "--data-dir", args.stardict,
                                      args.word], dict(os.environ)))
        commands.append(("floor", [floor, os.path.join(args.data, "dpl.txt")], dict(os.environ)))
        output = os.path.join(tmp, "output")
        times = {name: [] for name, _, _ in commands}
        for round_ in range(args.rounds + 3):  # three rounds of warm-up make the stamps
            order = commands if round_ % 2 == 0 else commands[::-1]
            for name, command, env in order:
                start = time.perf_counter()
                with open(output, "wb") as out:
                    subprocess.run(command, stdout=out, stderr=subprocess.DEVNULL, env=env,
                                   check=False)
                if round_ >= 3:
                    times[name].append(time.perf_counter() - start)
        base = statistics.median(times["floor"])
        for name, _, _ in commands:
            median = statistics.median(times[name])
            print(f"{name:<12}{median * 1000:>8.3f} ms median{min(times[name]) * 1000:>8.3f} ms min"
                  f"{median / base:>7.2f} × the floor")


if __name__ == "__main__":
    sys.exit(main())
