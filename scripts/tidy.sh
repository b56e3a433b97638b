#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the engine's sources, with the compile
# commands of the debug build; fails on any finding.
# Usage: scripts/tidy.sh [JOBS]   (after scripts/setup.sh debug)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc 2>/dev/null || echo 2)}
run-clang-tidy -p build/debug -j "$jobs" -quiet "^$(pwd)/platform/"
