#!/usr/bin/env bash
# Sets everything up, builds and starts the game. Extra arguments go to the game.
# Without a display it plays the opening scenes headless and writes screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
bin=build/release/rescue

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec "$bin" "$@"
fi

shots=$PWD/shots/play
mkdir -p "$shots"
echo "play: no display here, so the game runs headless through its first scenes; screenshots go to $shots"
"$bin" --headless --script scripts/first-scenes.script --screenshot-dir "$shots" --data-dir "$(mktemp -d)" "$@"
echo "play: done; screenshots in $shots:"
ls "$shots"
