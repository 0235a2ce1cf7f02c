#!/usr/bin/env bash
# Builds everything and runs the benchmarks (generated dictionaries are cached in build/bench-data).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
exec ./bench/tremvik-bench "$@"
