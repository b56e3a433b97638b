#!/usr/bin/env bash
# Sets everything up, builds and starts the game. Extra arguments go to the game.
# Without a display it plays the opening headless and writes screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release

bin=build/release/rescue
args=()
script=scripts/first-scenes.script
# Until the game's scenes are in the build list, the engine demo stands in for the game.
if ! grep -q '"scenes": *\[ *"' content/build.json; then
  echo "play: the game's scenes are not in content/build.json yet; playing the engine demo instead"
  bin=build/release/tests/demo/rescue_demo
  args=(--content tests/demo/content)
  script=tests/demo/demo.script
fi

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec "$bin" "${args[@]}" "$@"
fi

shots=$PWD/shots/play
rm -rf "$shots"
mkdir -p "$shots"
echo "play: no display here, so the game runs headless through its opening; screenshots go to $shots"
"$bin" --headless "${args[@]}" --script "$script" --screenshot-dir "$shots" --data-dir "$(mktemp -d)" "$@"
echo "play: the game ran; screenshots in $shots:"
ls "$shots"
