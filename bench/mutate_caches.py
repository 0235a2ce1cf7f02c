#!/usr/bin/env python3
"""Damages tremvik-cli's cache files of a data folder and checks every answer.

Copies FOLDER, lets tremvik-cli make its verification stamp and both keys files, then RUNS
times restores them, damages one (a flipped bit or a zeroed 4 KiB page, chosen by SEED) and
runs one of a fixed set of lookups and searches. An answer with the right exit code but other
output than the undamaged caches gave is wrong; the count of those is the figure.

    bench/mutate_caches.py build/src/cli/tremvik-cli build/bundled/nv 1000 7
"""
import os, random, shutil, subprocess, sys, tempfile, glob
cli, data, runs, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
rng = random.Random(seed)
tmp = tempfile.mkdtemp()
folder = os.path.join(tmp, 'nv'); shutil.copytree(data, folder)
import time; time.sleep(3)  # files changed within 2 s are not stamped
env = dict(os.environ, XDG_CACHE_HOME=os.path.join(tmp, 'cache'))
queries = [['search', 'pl', 'all', '--', p] for p in ['dom', 'a', 'kot', 'zool.', 'ś']] + \
          [['search', 'eo', 'all', '--shift', '--', 'o a'], ['search', 'eo', 'all', '--', 'hund']] + \
          [['lookup', 'pl', w] for w in ['pies', 'żyto', 'dom', 'zz']] + [['lookup', 'eo', 'hundo']]
def run(q):
    r = subprocess.run([cli, q[0], '--data', folder] + q[1:], capture_output=True, env=env)
    return r.returncode, r.stdout
# warm: stamp and keys for both sides
for _ in range(3):
    for q in queries: run(q)
expected = {tuple(q): run(q) for q in queries}
caches = sorted(glob.glob(os.path.join(tmp, 'cache', '**', '*'), recursive=True))
caches = [c for c in caches if os.path.isfile(c)]
pristine = {c: open(c, 'rb').read() for c in caches}
print('cache files:', [os.path.basename(c)[-12:] + f' {len(pristine[c])}B' for c in caches])
wrong = failed = 0
for i in range(runs):
    for c, b in pristine.items():
        with open(c, 'wb') as f: f.write(b)
    c = rng.choice(caches); b = bytearray(pristine[c])
    if rng.random() < 0.5:
        at = rng.randrange(len(b)); b[at] ^= 1 << rng.randrange(8); kind = 'flip'
    else:
        at = rng.randrange(0, len(b), 4096); b[at:at + 4096] = bytes(len(b[at:at + 4096])); kind = 'page'
    with open(c, 'wb') as f: f.write(b)
    q = rng.choice(queries)
    code, out = run(q)
    exp = expected[tuple(q)]
    if code != exp[0]:
        failed += 1
    elif out != exp[1]:
        wrong += 1
        print('WRONG', kind, os.path.basename(c), at, q)
print(f'{runs} mutation runs: {wrong} wrong answers, {failed} runs with another exit code')
shutil.rmtree(tmp)
