#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) with the compile commands of the debug build;
# fails on any finding. Scope: all (every source the debug build compiles: engine, game, app,
# tests), engine (the engine, the game folders and app, not tests) or platform (the engine alone).
# Usage: scripts/tidy.sh [JOBS] [all|engine|platform]   (after scripts/setup.sh debug)
# CI runs the default, platform: the whole tree costs about three times its CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc 2>/dev/null || echo 2)}
scope=${2:-platform}
case $scope in
  all) folders="platform|frame|menus|garage|petrol|missions|ads|app|tests" ;;
  engine) folders="platform|frame|menus|garage|petrol|missions|ads|app" ;;
  platform) folders="platform" ;;
  *) echo "tidy: unknown scope '$scope' (all, engine or platform)" >&2; exit 2 ;;
esac
# The game's files force-include gcc's precompiled header, which clang cannot read: tidy sees them
# without it, as the sanitize build compiles them.
mkdir -p build/debug/tidy
sed -E 's/ -include [^ ]*cmake_pch\.hxx//g; s/ -Winvalid-pch//g' build/debug/compile_commands.json \
  >build/debug/tidy/compile_commands.json
run-clang-tidy -p build/debug/tidy -j "$jobs" -quiet "^$(pwd)/($folders)/"
