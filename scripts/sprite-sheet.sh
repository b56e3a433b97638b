#!/usr/bin/env bash
# Draws a contact sheet of sprites at one common scale, so their sizes and style
# can be compared side by side. A preview aid only: the game does not need it.
# Needs rsvg-convert (Debian package librsvg2-bin).
# Usage: scripts/sprite-sheet.sh [-s SCALE] [-w WIDTH] [-o OUT.png] [SPRITE.svg...]
#   SCALE  canvas units to sheet pixels (default 0.3); WIDTH sheet width (default 1800)
#   Without sprite arguments it shows every file in content/sprites.
set -euo pipefail
cd "$(dirname "$0")/.."

scale=0.3
width=1800
out=sprite-sheet.png
while getopts "s:w:o:" opt; do
  case $opt in
    s) scale=$OPTARG ;;
    w) width=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,7p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
(($#)) || set -- content/sprites/*.svg

command -v rsvg-convert >/dev/null || { echo "sprite-sheet: install librsvg2-bin for rsvg-convert" >&2; exit 1; }

sheet=$(mktemp --suffix=.svg)
trap 'rm -f "$sheet"' EXIT

body=""
x=10 y=10 rowHeight=0
for file in "$@"; do
  box=$(grep -o 'viewBox="[^"]*"' "$file" | head -1 | tr -d '"' | cut -d= -f2)
  read -r _ _ w h <<<"$box"
  cw=$(awk -v a="$w" -v s="$scale" 'BEGIN { printf "%d", a * s + 0.5 }')
  ch=$(awk -v a="$h" -v s="$scale" 'BEGIN { printf "%d", a * s + 0.5 }')
  cell=$((cw > 200 ? cw : 200))
  if ((x + cell > width && x > 10)); then
    x=10
    y=$((y + rowHeight + 40))
    rowHeight=0
  fi
  ((ch > rowHeight)) && rowHeight=$ch
  name=$(basename "$file" .svg)
  inner=$(sed -e '1,/<svg/{/<svg/d}' -e '/^<\/svg>/d' -e 's/<?xml[^>]*>//' "$file")
  body+="<rect x=\"$x\" y=\"$y\" width=\"$cw\" height=\"$ch\" fill=\"none\" stroke=\"#c8c8d0\" stroke-dasharray=\"4 4\"/>"
  body+="<svg x=\"$x\" y=\"$y\" width=\"$cw\" height=\"$ch\" viewBox=\"$box\">$inner</svg>"
  body+="<text x=\"$x\" y=\"$((y + ch + 18))\" font-family=\"sans-serif\" font-size=\"14\" fill=\"#333\">$name (${w}x${h})</text>"
  x=$((x + cell + 20))
done
total=$((y + rowHeight + 40))

{
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"$width\" height=\"$total\">"
  echo "<rect width=\"100%\" height=\"100%\" fill=\"#eef0f4\"/>"
  echo "$body"
  echo "</svg>"
} >"$sheet"
rsvg-convert "$sheet" -o "$out"
echo "sprite-sheet: wrote $out ($# sprites, scale $scale)"
