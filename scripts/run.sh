#!/usr/bin/env bash
# Installs what is missing, builds, compiles the bundled dictionary into nv/ and starts
# Tremvik in this folder (the program reads its dictionaries from nv/ below it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build/src/cli/tremvik-cli build data/tremvik.tsv --out nv --notice-file data/notice.txt \
    --id "Tremvik 3.0 — słownik polsko-esperancki / pola-esperanta vortaro"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Built. No display is set (DISPLAY or WAYLAND_DISPLAY): start build/src/app/tremvik from a desktop session in this folder." >&2
    exit 1
fi
exec build/src/app/tremvik
