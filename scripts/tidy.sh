#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) with the compile commands of the debug build;
# fails on any finding. Scope: all (every source the debug build compiles: engine, game, app,
# tests) or engine (platform/ and the game folders, not tests).
# Usage: scripts/tidy.sh [JOBS] [all|engine]   (after scripts/setup.sh debug; all by default)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc 2>/dev/null || echo 2)}
scope=${2:-all}
case $scope in
  all) folders="platform|frame|menus|garage|petrol|missions|ads|app|tests|bench|fuzz" ;;
  engine) folders="platform|frame|menus|garage|petrol|missions|ads|app" ;;
  *) echo "tidy: unknown scope '$scope' (all or engine)" >&2; exit 2 ;;
esac
run-clang-tidy -p build/debug -j "$jobs" -quiet "^$(pwd)/($folders)/"
