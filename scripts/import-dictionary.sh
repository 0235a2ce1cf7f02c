#!/usr/bin/env bash
# Builds the large machine-made dictionary from Debian's dictionary packages into
# build/bench-data/freedict (for the benchmarks) and verifies it; with an argument it also
# installs it into DIR/nv, replacing what is there only once the new files verify:
#   scripts/import-dictionary.sh [DIR]
# DIR may be the installed program's per-user folder (~/.local/share/tremvik).
set -euo pipefail
cd "$(dirname "$0")/.."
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
scripts/build.sh
mkdir -p build/bench-data
python3 tools/dictionary_import.py --out build/bench-data/freedict.tsv \
    --report build/bench-data/freedict-report.tsv
id="Tremvik 3.0 — słownik maszynowy / maŝine farita vortaro"
notice=tools/dictionary_notice.txt
cli=build/src/cli/tremvik-cli
"$cli" build build/bench-data/freedict.tsv --out build/bench-data/freedict --id "$id" \
    --notice-file "$notice"
"$cli" verify --data build/bench-data/freedict
if [ $# -ge 1 ]; then
    mkdir -p "$1"
    "$cli" build build/bench-data/freedict.tsv --out "$1/nv" --id "$id" --notice-file "$notice"
    "$cli" verify --data "$1/nv"
    echo "Installed into $1/nv."
fi
