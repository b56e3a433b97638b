#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite.
# Usage: scripts/test.sh [PRESET]   (debug by default; sanitize for address and UB checks)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
# clang's sanitizer runtime names functions and lines in its reports only through llvm-symbolizer.
symbolizer=$(command -v llvm-symbolizer-16 llvm-symbolizer-14 | head -n 1 || true)
[[ -n ${ASAN_SYMBOLIZER_PATH:-} || -z $symbolizer ]] || export ASAN_SYMBOLIZER_PATH=$symbolizer
scripts/setup.sh "$preset"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --preset "$preset" -j "$jobs"
