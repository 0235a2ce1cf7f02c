#!/usr/bin/env python3
"""Both doors of the command line answer alike: tremvik-cli (the quick front end, which
execs the full tool for what it does not answer) and tremvik-cli-full run on the same
arguments and environment, each row several times in turn in one cache, print the same and
end with the same exit code. Also: the front end runs only the full tool of its own
installation, and names the path it tried when that fails.

    doors_agree.py FRONT_END FULL_TOOL GOLDEN_FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

BOM = "\ufeff"


def run(tool, args, env, cwd, stdin=None, errors=False):
    """The exit code and output; with `errors` the standard error too."""
    done = subprocess.run([tool] + args, env=env, cwd=cwd, capture_output=True, input=stdin)
    return (done.returncode, done.stdout) + ((done.stderr,) if errors else ())


def main():
    front, full, golden = (os.path.abspath(a) for a in sys.argv[1:4])
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        shutil.copytree(golden, data)
        bom_data = os.path.join(tmp, BOM + "data")
        shutil.copytree(golden, bom_data)
        time.sleep(0.15)  # files changed within the settle window are never stamped
        work = os.path.join(tmp, "work")
        os.makedirs(work)
        home = os.path.join(tmp, "home")
        os.makedirs(home)
        # The settle window as this test build's seam shortens it.
        base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8",
                "TREMVIK_TEST_STAMP_SETTLE_MS": "100"}
        absolute = dict(base, HOME=home, XDG_CACHE_HOME=os.path.join(tmp, "cache"))
        relative = dict(base, HOME=home, XDG_CACHE_HOME="relative-cache")
        no_home = dict(base)
        rows = [
            ("lookup", ["lookup", "pl", "ka", "--data", data], absolute),
            ("BOM in the text", ["lookup", "pl", BOM + "ka", "--data", data], absolute),
            ("BOM in the text, search", ["search", "pl", "all", BOM + "a", "--data", data], absolute),
            ("BOM in --data", ["lookup", "eo", "ŝ", "--data", bom_data], absolute),
            ("BOM in --data=", ["search", "eo", "all", "--data=" + bom_data, "a"], absolute),
            ("relative XDG_CACHE_HOME", ["lookup", "pl", "ka", "--data", data], relative),
            ("relative XDG_CACHE_HOME, search", ["search", "pl", "all", "a", "--data", data], relative),
            ("absolute XDG_CACHE_HOME, search", ["search", "eo", "all", "a", "--data", data], absolute),
            ("no HOME, no XDG_CACHE_HOME", ["lookup", "pl", "ka", "--data", data], no_home),
            ("no HOME, search", ["search", "pl", "all", "a", "--data", data], no_home),
            ("text after --", ["lookup", "pl", "--data", data, "--", "-a"], absolute),
            ("phrase after --", ["search", "pl", "all", "--data", data, "--", "-a"], absolute),
            ("--data after -- is text", ["lookup", "pl", "--", "--data", data], absolute),
            ("options anywhere", ["search", "--alt", "pl", "--ctrl", "all", "a e", "--shift",
                                  "--data", data], absolute),
            ("the last --data counts", ["lookup", "--data", "nowhere", "pl", "ka", "--data", data],
             absolute),
            ("bad UTF-8", ["lookup", "pl", b"k\xc3", "--data", data], absolute),
            ("bad UTF-8 in --data", ["lookup", "pl", "ka", "--data", data.encode() + b"\xc3"],
             absolute),
            ("unknown option", ["lookup", "pl", "ka", "--fast", "--data", data], absolute),
            ("flag with a value", ["search", "pl", "all", "--alt=1", "a", "--data", data], absolute),
            ("negative number", ["lookup", "pl", "-3", "--data", data], absolute),
            ("missing folder", ["lookup", "pl", "ka", "--data", os.path.join(tmp, "none")], absolute),
            ("help", ["lookup", "--help"], absolute),
            ("search first", ["search", "pl", "first", "a", "--data", data], absolute),
        ]
        # forms and forms-of, which the front end answers itself: output, exit code and
        # messages alike.
        batch = ("domu\r\n" + BOM + "kotami\n").encode() + b"\xc3\n\n" + (
            "a" * 300 + "\nzaba\ndomoj\ncxu\ndomo kato\nkatojn").encode()
        forms = [
            ("forms", ["forms", "pl", "domu", "--data", data]),
            ("forms, eo", ["forms", "eo", "katojn", "--data", data]),
            ("forms, none", ["forms", "eo", "qqq", "--data", data]),
            ("forms, BOM in the text", ["forms", "pl", BOM + "kot", "--data", data]),
            ("forms, group of words", ["forms", "eo", "domo kato", "--data", data]),
            ("forms, text after --", ["forms", "pl", "--data", data, "--", "-a"]),
            ("forms, negative number", ["forms", "pl", "-3", "--data", data]),
            ("forms, bad UTF-8", ["forms", "pl", b"k\xc3", "--data", data]),
            ("forms, no such side", ["forms", "de", "ka", "--data", data]),
            ("forms, missing folder", ["forms", "eo", "ka", "--data", os.path.join(tmp, "none")]),
            ("forms, help", ["forms", "--help"]),
            ("forms-of", ["forms-of", "pl", "kot"]),
            ("forms-of, labels", ["forms-of", "--labels", "eo", "domo"]),
            ("forms-of, none", ["forms-of", "pl", "w ogóle"]),
            ("forms-of, blanks around", ["forms-of", "eo", " kato "]),
        ]
        with_input = [
            ("forms batch", ["forms", "pl", "-", "--data", data], batch),
            ("forms batch, eo", ["forms", "eo", "-", "--data", data], batch),
            ("forms batch, no input", ["forms", "pl", "-", "--data", data], b""),
            ("forms-of batch", ["forms-of", "pl", "-", "--labels"], batch),
            ("forms-of batch, eo", ["forms-of", "eo", "-"], batch),
        ]
        checks = [(name, args, absolute, None, True) for name, args in forms]
        checks += [(name, args, absolute, stdin, True) for name, args, stdin in with_input]
        checks += [(name, args, env, None, False) for name, args, env in rows]
        for name, args, env, stdin, errors in checks:
            # Front end and full tool in turn, twice: before and after the caches are made.
            answers = [run(tool, args, env, work, stdin, errors) for tool in (front, full, front, full)]
            if len(set(answers)) != 1:
                failures.append(f"{name}: {[(code, out[:200]) for code, out in answers]}")
        if os.listdir(work):
            failures.append(f"files below the working directory: {os.listdir(work)}")
        if not os.path.isdir(os.path.join(tmp, "cache", "tremvik-cli", "verified")):
            failures.append("no stamps in the absolute XDG_CACHE_HOME")
        if not os.path.isdir(os.path.join(home, ".cache", "tremvik-cli", "verified")):
            failures.append("a relative XDG_CACHE_HOME did not fall back to HOME/.cache")

        # The front end alone: it names the full tool it looked for, beside its own file's
        # installed layout, and runs no other.
        alone = os.path.join(tmp, "alone", "bin")
        os.makedirs(alone)
        shutil.copy2(front, alone)
        done = subprocess.run([os.path.join(alone, os.path.basename(front)), "show", "pl", "0"],
                              env=absolute, cwd=work, capture_output=True, text=True)
        expected = os.path.join(tmp, "alone", "libexec", "tremvik", "tremvik-cli-full")
        if done.returncode != 1 or f"cannot start {expected}:" not in done.stderr:
            failures.append(f"front end alone: {done.returncode} {done.stderr!r}")
        # ... and answers forms of a stamped folder in its own process, as the full tool does.
        alone_forms = run(os.path.join(alone, os.path.basename(front)),
                          ["forms", "pl", "zaba", "--data", data], absolute, work, errors=True)
        full_forms = run(full, ["forms", "pl", "zaba", "--data", data], absolute, work, errors=True)
        if alone_forms != full_forms or not alone_forms[1]:
            failures.append(f"front end alone, forms: {alone_forms} against {full_forms}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(checks)} rows, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
