#!/usr/bin/env python3
"""Times tremvik-cli against the tools people use instead, as whole processes.

Full-text search: `tremvik-cli search pl all PHRASE` (load and verify included) against
`grep -F -i PHRASE` over a dump of the same entry texts. Prefix lookup:
`tremvik-cli lookup pl PREFIX` against `look -f PREFIX` over the sorted headwords. Word
lookup: `tremvik-cli lookup pl WORD` against `sdcv -n -e WORD` over a StarDict dictionary made
from the same entries with stardict-tools' tabfile (when sdcv and tabfile are installed).
Each pair runs --runs times, through hyperfine when it is installed (paired, with warm-up
runs), else timed here; the median wall time is reported, with the ratio tremvik / other
(below 1 means tremvik is faster). With --baseline, an earlier build of tremvik-cli runs the
same commands in a column of its own, for a before/after table from one run.

tremvik-cli keeps its verification stamps in a cache folder of this script's (the warm-up
runs make them), so the table shows the one-shot path through the stamp; "first run" rows
empty that folder before every run. "batch" times 1,000 lookups read from standard input
minus the same run with no input: the lookups after the load.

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


def median_seconds(command, runs, output):
    """Both tools write to a file: with its output on /dev/null GNU grep stops at the first
    match."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        with open(output, "wb") as out:
            subprocess.run(command, stdout=out, stderr=subprocess.DEVNULL, check=False,
                           shell=isinstance(command, str), env=environment(command))
        times.append(time.perf_counter() - start)
    return statistics.median(times)


class Tool(str):
    """A program's path with variables of its own environment."""

    def __new__(cls, path, env):
        tool = super().__new__(cls, path)
        tool.env = env
        return tool


class Command(list):
    """A command with the variables its tool sets."""
    env = {}

    def __add__(self, other):
        command = Command(list(self) + list(other))
        command.env = self.env
        return command


def tool(cli):
    """The start of a command that runs `cli` (a path or a Tool)."""
    command = Command([str(cli)])
    command.env = getattr(cli, "env", {})
    return command


def environment(command):
    return dict(os.environ, **getattr(command, "env", {}))


def with_env(command):
    """The command as one hyperfine can run: the tool's variables through env(1), which costs
    hyperfine's run of it about half a millisecond."""
    variables = getattr(command, "env", {})
    if not variables:
        return command
    return ["env"] + [f"{k}={v}" for k, v in variables.items()] + list(command)


def paired_medians(commands, runs, tmp, prepare=None):
    """Median seconds of each command, run in turn by hyperfine when it is there."""
    if not shutil.which("hyperfine"):
        medians = []
        for command in commands:
            if prepare:
                subprocess.run(prepare, shell=True, check=True)
            medians.append(median_seconds(command, runs, os.path.join(tmp, "output")))
        return medians
    report = os.path.join(tmp, "hyperfine.json")
    # Exit codes are not judged: grep and a search that find nothing end with 1. The output
    # goes to a file, not to hyperfine's /dev/null, where GNU grep stops at the first match.
    options = ["--ignore-failure", "--warmup", "3", "--runs", str(runs), "--export-json", report,
               "--output", os.path.join(tmp, "output")]
    if prepare:
        options += ["--prepare", prepare]
    commands = [c if isinstance(c, str) else with_env(c) for c in commands]
    shell = any(isinstance(c, str) for c in commands)
    names = [c if isinstance(c, str) else shlex.join(c) for c in commands]
    subprocess.run(["hyperfine"] + ([] if shell else ["--shell=none"]) + options + names,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(report, encoding="utf-8") as f:
        return [result["median"] for result in json.load(f)["results"]]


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
    parser.add_argument("--baseline", help="an earlier tremvik-cli, timed beside --cli")
    parser.add_argument("--data", required=True, help="a compiled dictionary folder")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--phrase", action="append", help="phrases to search (repeatable)")
    parser.add_argument("--prefix", action="append", help="prefixes to look up (repeatable)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        cache = os.path.join(tmp, "cache")
        os.environ["XDG_CACHE_HOME"] = cache
        # The baseline keeps its stamps and keys in a cache folder of its own: a build whose
        # keys file has another layout would otherwise replace the other's at every run.
        baseline_cache = os.path.join(tmp, "baseline-cache")
        clis = [args.cli] + ([Tool(args.baseline, {"XDG_CACHE_HOME": baseline_cache})]
                             if args.baseline else [])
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

        def table(title, peer_name, rows, prepare=None):
            heading = f"{title:<28}{'tremvik-cli':>12}"
            if args.baseline:
                heading += f"{'before':>10}"
            print(heading + f"{peer_name:>15}{'ratio':>8}" + (f"{'before':>8}" if args.baseline else ""))
            for label, ours, peer in rows:
                medians = paired_medians([ours(cli) for cli in clis] + ([peer] if peer else []),
                                         args.runs, tmp, prepare)
                line = f"{label!r:<28}{medians[0] * 1000:>10.1f}ms"
                if args.baseline:
                    line += f"{medians[1] * 1000:>8.1f}ms"
                if peer:
                    line += f"{medians[-1] * 1000:>13.1f}ms{medians[0] / medians[-1]:>8.2f}"
                    if args.baseline:
                        line += f"{medians[1] / medians[-1]:>8.2f}"
                print(line)
            print()

        table("search", "grep -F -i",
              [(p, lambda cli, p=p: tool(cli) + ["search", "pl", "all", "--data", args.data, "--", p],
                ["grep", "-F", "-i", "--", p, dump]) for p in phrases])
        table("lookup", "look -f",
              [(p, lambda cli, p=p: tool(cli) + ["lookup", "pl", "--data", args.data, "--", p],
                ["look", "-f", p, heads]) for p in prefixes])
        stardict = stardict_folder(texts, tmp)
        peer = (lambda w: ["sdcv", "-n", "-e", "--data-dir", stardict, w]) if stardict else None
        samples = [words[len(words) // 5], words[len(words) // 2], words[-1]]
        table("word", "sdcv -n -e" if peer else "",
              [(w, lambda cli, w=w: tool(cli) + ["lookup", "pl", "--data", args.data, "--", w],
                peer(w) if peer else None) for w in samples])
        table("first run (no stamp)", "sdcv -n -e" if peer else "",
              [(samples[1], lambda cli: tool(cli) + ["lookup", "pl", "--data", args.data,
                                                 "--", samples[1]], peer(samples[1]) if peer else None)],
              prepare=f"rm -rf {shlex.quote(cache)} {shlex.quote(baseline_cache)}")

        # 1,000 lookups in one batch, less the same run without input: the lookups alone.
        queries = os.path.join(tmp, "queries.txt")
        with open(queries, "w", encoding="utf-8") as f:
            f.write("\n".join(words[i * len(words) // 1000] for i in range(1000)) + "\n")
        empty = os.path.join(tmp, "empty.txt")
        open(empty, "w").close()
        print(f"{'batch of 1,000 lookups':<28}{'total':>12}{'no input':>12}{'lookups':>12}")
        for cli in clis:
            run = f"{shlex.join(with_env(tool(cli)))} lookup pl - --data {shlex.quote(args.data)} < "
            full, load = paired_medians([run + shlex.quote(queries), run + shlex.quote(empty)],
                                        args.runs, tmp)
            name = "tremvik-cli" if cli == args.cli else "before"
            print(f"{name:<28}{full * 1000:>10.1f}ms{load * 1000:>10.1f}ms"
                  f"{(full - load) * 1000:>10.1f}ms")


if __name__ == "__main__":
    sys.exit(main())
