#!/usr/bin/env bash
# Builds the large machine-made dictionary from Debian's dictionary packages into
# build/bench-data/freedict (for the benchmarks, with its source freedict.tsv and the
# importer's report freedict-report.tsv beside it); with an argument it also installs it
# into DIR/nv, replacing what is there only once the new files verify:
#   scripts/import-dictionary.sh [--revo REVO] [DIR]
# With --revo, Reta Vortaro's Polish translations from REVO (a clone of
# https://github.com/revuloj/revo-fonto, with https://github.com/revuloj/voko-grundo beside
# it for the DTDs) follow the core, and the copy for the benchmarks is build/bench-data/revo.
# DIR may be the installed program's per-user folder (~/.local/share/tremvik). The work is
# done by tools/tremvik-import, the command the package installs, on this tree's tool.
set -euo pipefail
cd "$(dirname "$0")/.."
revo=()
name=freedict
if [ "${1:-}" = --revo ]; then
    if [ $# -lt 2 ]; then
        echo "usage: scripts/import-dictionary.sh [--revo REVO] [DIR]" >&2
        exit 2
    fi
    revo=(--revo "$2")
    name=revo
    shift 2
fi
if [ $# -gt 1 ]; then
    echo "usage: scripts/import-dictionary.sh [--revo REVO] [DIR]" >&2
    exit 2
fi
sources=(
    dict-freedict-pol-eng dict-freedict-eng-pol dict-freedict-epo-eng
    dict-freedict-pol-fra dict-freedict-pol-spa dict-freedict-fra-pol
    apertium-eo-en apertium-eo-fr apertium-eo-es lttoolbox wordnet-base python3
)
missing=()
for p in "${sources[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
scripts/install-deps.sh
# The import needs the command-line tool only, not the program or its tests.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target tremvik-cli tremvik-cli-full
mkdir -p build/bench-data
tools/tremvik-import --cli build/src/cli/tremvik-cli --core data/tremvik.tsv "${revo[@]}" \
    --source "build/bench-data/$name.tsv" --report "build/bench-data/$name-report.tsv" \
    --data "build/bench-data/$name" -- "$@"
