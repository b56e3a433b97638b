#!/usr/bin/env bash
# Runs one driver script headless through the game binary: run_script.sh BINARY SCRIPT [ARG...]
# Header lines at the top of a script (comments to the driver) set up and judge the run:
#   #! --content DIR --scene NAME   arguments for the binary (DIR relative to the script)
#   #! exit N                       the exit code the run must end with (default 0)
#   #! stderr TEXT                  standard error must contain TEXT
#   #! trace TEXT                   the trace (run with --trace -) must contain TEXT
# Arguments after SCRIPT go to the binary too (a screen size, --set storm-seed=3). Every run fails when the game logged
# a hint hand whose motion misses what it names (a "hints: " log line).
set -euo pipefail
bin=$1
script=$2
shift 2
dir=$(dirname "$script")
data=$(mktemp -d)
out=$(mktemp)
err=$(mktemp)
trap 'rm -rf "$data" "$out" "$err"' EXIT
args=(--headless --script "$script" --data-dir "$data" --screenshot-dir "$data/shots" --trace - "$@")
expected_exit=0
stderr_wants=()
trace_wants=()
while IFS= read -r line && [[ $line == "#!"* ]]; do
  rest=${line#\#!}
  rest=${rest# }
  case $rest in
    "exit "*) expected_exit=${rest#exit } ;;
    "stderr "*) stderr_wants+=("${rest#stderr }") ;;
    "trace "*) trace_wants+=("${rest#trace }") ;;
    *)
      read -r -a extra <<<"$rest"
      for i in "${!extra[@]}"; do
        [[ ${extra[$i]} == --content ]] && extra[$((i + 1))]="$dir/${extra[$((i + 1))]}"
      done
      args+=("${extra[@]}")
      ;;
  esac
done <"$script"

status=0
"$bin" "${args[@]}" >"$out" 2>"$err" || status=$?
failed=0
if [[ $status != "$expected_exit" ]]; then
  echo "run_script: $script exited $status, expected $expected_exit" >&2
  failed=1
fi
for want in "${stderr_wants[@]}"; do
  grep -qF -- "$want" "$err" || { echo "run_script: stderr lacks: $want" >&2; failed=1; }
done
if grep -F -- '"msg":"hints: ' "$out" >&2; then
  echo "run_script: a hint hand's motion misses its target" >&2
  failed=1
fi
for want in "${trace_wants[@]}"; do
  grep -qF -- "$want" "$out" || { echo "run_script: trace lacks: $want" >&2; failed=1; }
done
if ((failed)); then
  echo "--- stderr" >&2
  cat "$err" >&2
  echo "--- trace (last lines)" >&2
  tail -n 20 "$out" >&2
  exit 1
fi
