#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the sanitize preset, clang) and runs each for a bounded time, two at
# a time, on a corpus of the shipped files. Exits non-zero on a finding (kept in build/fuzz/findings).
# Usage: scripts/fuzz.sh [SECONDS]   (60 per harness by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
# clang's sanitizer runtime names functions and lines in its reports only through llvm-symbolizer.
symbolizer=$(command -v llvm-symbolizer-16 llvm-symbolizer-14 | head -n 1 || true)
[[ -n ${ASAN_SYMBOLIZER_PATH:-} || -z $symbolizer ]] || export ASAN_SYMBOLIZER_PATH=$symbolizer
scripts/setup.sh sanitize

out=build/fuzz
rm -rf "$out/seeds" "$out/findings"
mkdir -p "$out/findings"
seed() {  # seed NAME FILE... : the shipped files a harness starts from
  local name=$1
  shift
  mkdir -p "$out/seeds/$name" "$out/corpus/$name"
  for file; do cp "$file" "$out/seeds/$name/${file//\//_}"; done
}
seed scene content/scenes/*.json content/templates/*.json
seed script $(find tests -name '*.script')
seed sound content/sounds/*.json
seed config content/config.json content/build.json tests/platform/content/fixtures/config.json

run() {  # run NAME: the harness's executions and findings end its log, its exit status is kept
  local name=$1 rc=0
  "build/sanitize/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name-" "$out/corpus/$name" "$out/seeds/$name" >"$out/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$out/$name.rc"
}
for pair in "scene script" "sound config"; do
  for name in $pair; do run "$name" & done
  wait
done
failed=0
for name in scene script sound config; do
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || echo 0)
  found=$(find "$out/findings" -name "$name-*" | wc -l)
  echo "fuzz: $name: $runs executions, $found findings"
  if [[ $(cat "$out/$name.rc") != 0 ]]; then
    failed=$((failed + 1))
    grep -m1 -A30 -E 'ERROR|runtime error|deadly|terminate' "$out/$name.log" || tail -30 "$out/$name.log"
  fi
done
echo "fuzz: $((4 - failed)) passed, $failed failed"
((failed == 0))
