#!/usr/bin/env bash
# Runs one driver script headless through the game binary: run_script.sh BINARY SCRIPT
set -euo pipefail
bin=$1
script=$2
dir=$(dirname "$script")
args=(--headless --script "$script" --data-dir "$(mktemp -d)")
# A script may name its content folder and scene in a header line: "#! --content DIR --scene NAME"
header=$(head -n 1 "$script")
if [[ $header == "#!"* ]]; then
  read -r -a extra <<<"${header#\#!}"
  for i in "${!extra[@]}"; do
    [[ ${extra[$i]} == --content ]] && extra[$((i + 1))]="$dir/${extra[$((i + 1))]}"
  done
  args+=("${extra[@]}")
fi
exec "$bin" "${args[@]}"
