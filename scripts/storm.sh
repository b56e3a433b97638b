#!/usr/bin/env bash
# Plays every finisher of tests/finish/ (or the named ones) after seeded storms of random touches, in
# parallel over the cores, and lists the seeds whose finisher could not finish, with the command that
# replays one. Exits 1 when a seed failed.
# Usage: scripts/storm.sh SEEDS [NAME...]   SEEDS: a count (1..N) or a range FIRST-LAST; NAME: Level1, Pump ...
# The binary is build/debug/rescue (built when missing), or $RESCUE_BIN; $STORM_ARGS go to it as well
# (STORM_ARGS="--size 1440x1080" storms a 4:3 screen).
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 1 ]] || { sed -n '2,6p' "$0" >&2; exit 2; }
case $1 in
  *-*) first=${1%-*} last=${1#*-} ;;
  *) first=1 last=$1 ;;
esac
[[ $first =~ ^[0-9]+$ && $last =~ ^[0-9]+$ && $first -ge 1 ]] || { echo "storm.sh: bad seeds $1" >&2; exit 2; }
shift
bin=${RESCUE_BIN:-build/debug/rescue}
if [[ ! -x $bin ]]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug -j"$(nproc)" --target rescue >/dev/null
fi
finishers=()
if [[ $# -eq 0 ]]; then
  finishers=(tests/finish/*.script)
else
  for name; do
    [[ -f tests/finish/$name.script ]] || { echo "storm.sh: no finisher tests/finish/$name.script" >&2; exit 2; }
    finishers+=("tests/finish/$name.script")
  done
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for script in "${finishers[@]}"; do
  for ((seed = first; seed <= last; ++seed)); do echo "$script $seed"; done
done | xargs -P "$(nproc)" -n 2 sh -c '
  log="$1/$(basename "$4" .script).$5.log"
  tests/run_script.sh "$2" "$4" $3 --set storm-seed="$5" >"$log" 2>&1 && rm -f "$log"
' storm "$out" "$bin" "${STORM_ARGS:-}" || true

runs=$(( ${#finishers[@]} * (last - first + 1) ))
failed=0
for log in "$out"/*.log; do
  [[ -e $log ]] || continue
  failed=$((failed + 1))
  file=$(basename "$log" .log)
  name=${file%.*} seed=${file##*.}
  echo "FAILED $name seed $seed: $(grep -m1 -E '\.script:[0-9]+:' "$log" || tail -n 1 "$log")"
  echo "  replay: tests/run_script.sh $bin tests/finish/$name.script ${STORM_ARGS:+$STORM_ARGS }--set storm-seed=$seed"
done
echo "storm.sh: $((runs - failed)) of $runs storms finished (seeds $first-$last)"
((failed == 0))
