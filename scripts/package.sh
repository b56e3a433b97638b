#!/usr/bin/env bash
# Builds the game's Debian package from the release preset (the game only, not its tests) and names it.
# Usage: scripts/package.sh [--check]
#   --check  then installs the package with dpkg (as root or with sudo), checks its desktop entry and
#            metainfo with desktop-file-validate and appstreamcli, plays the installed game headless from
#            outside the source tree, checks that the run wrote nothing under the install folders, and
#            removes the package again. CI runs it so.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
case ${1:-} in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: scripts/package.sh [--check]" >&2; exit 2 ;;
esac

RESCUE_BUILD_TARGET=rescue scripts/setup.sh release
out=build/release/package
rm -rf "$out"
cpack --config build/release/CPackConfig.cmake -B "$out" >/dev/null
deb=$(ls "$out"/*.deb)
echo "package: $deb"
((check)) || exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
name=$(dpkg-deb -f "$deb" Package)
echo "package: $(dpkg-deb -c "$deb" | grep -vc '/$') files; Depends: $(dpkg-deb -f "$deb" Depends)"

# A scratch copy of the tree first: appstreamcli checks that the metainfo, desktop entry and icon meet.
root=$(mktemp -d)
play=$(mktemp -d)
installed=0
# A failed check still removes what it installed.
trap '((installed)) && "${sudo[@]}" dpkg -r "$name" >/dev/null; rm -rf "$root" "$play"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$root"

"${sudo[@]}" dpkg -i "$deb" >/dev/null
installed=1
bin=$(dpkg -L "$name" | grep -E '/(games|bin)/[^/]+$' | head -n 1)
since=$(mktemp -p "$play")
sleep 1  # file times move in coarse steps: what the run writes must be newer than this mark
cp packaging/installed.script "$play/"
# A user with an empty home: saves must land there, and nothing under the install folders may change.
(cd "$play" && env -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$play" "$bin" --headless --script installed.script \
  --trace trace.jsonl --screenshot-dir shots 2>stderr) || { cat "$play/stderr" >&2; exit 1; }
grep -qF '"content: installed content in /usr/share/'"$name"'"' "$play/trace.jsonl" ||
  { echo "package: the installed game did not use its installed content" >&2; exit 1; }
compgen -G "$play/.local/share/*/prefs.db" >/dev/null ||
  { echo "package: the installed game kept no saved prefs in the user's data folder" >&2; exit 1; }
folders=$(dpkg -L "$name" | while read -r f; do if [[ -f $f ]]; then dirname "$f"; fi; done | sort -u)
written=$(xargs -d '\n' -I{} find {} -maxdepth 1 -newer "$since" <<<"$folders")
[[ -z $written ]] || { echo "package: the installed game wrote into its install folders: $written" >&2; exit 1; }
"${sudo[@]}" dpkg -V "$name"
"${sudo[@]}" dpkg -r "$name" >/dev/null
installed=0
if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
  echo "package: $name is still installed after dpkg -r" >&2
  exit 1
fi
echo "package: $deb validates, installs, plays its first scenes as $bin away from the source tree and removes"
