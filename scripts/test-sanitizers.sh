#!/usr/bin/env bash
# Builds the whole test suite with the address and undefined-behaviour sanitizers into
# build-sanitize/ and runs it; the first error stops the test that met it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREMVIK_SANITIZE=ON \
      -DTREMVIK_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
