#!/usr/bin/env bash
# Builds the large machine-made dictionary from Debian's FreeDict packages into
# build/bench-data/freedict (for the benchmarks) and, with an argument, into DIR/nv too:
#   scripts/import-freedict.sh [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
for p in dict-freedict-pol-eng dict-freedict-epo-eng python3; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        apt-get update -qq && apt-get install -y -qq --no-install-recommends \
            dict-freedict-pol-eng dict-freedict-epo-eng python3
        break
    fi
done
scripts/install-deps.sh
scripts/build.sh
mkdir -p build/bench-data
python3 tools/freedict_import.py --out build/bench-data/freedict.tsv
id="Tremvik 3.0 — słownik maszynowy z FreeDict / maŝine farita vortaro el FreeDict"
notice=tools/freedict_notice.txt
build/src/cli/tremvik-cli build build/bench-data/freedict.tsv --out build/bench-data/freedict \
    --id "$id" --notice-file "$notice"
build/src/cli/tremvik-cli verify --data build/bench-data/freedict
if [ $# -ge 1 ]; then
    mkdir -p "$1"
    build/src/cli/tremvik-cli build build/bench-data/freedict.tsv --out "$1/nv" --id "$id" \
        --notice-file "$notice"
    echo "Installed into $1/nv: start Tremvik with $1 as its working directory."
fi
