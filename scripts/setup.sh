#!/usr/bin/env bash
# Installs the Debian packages the game needs (when missing), configures and builds.
# Usage: scripts/setup.sh [PRESET]   (debug by default; release, sanitize, bench)
# RESCUE_WERROR=ON in the environment turns warnings into errors (CI does); RESCUE_DEBUG_FLAGS replaces
# the Debug build type's flags (-g), e.g. -g1 for line tables only (CI's debug build); RESCUE_BUILD_TARGET
# builds that one target instead of all (scripts/package.sh: the game without its tests).
# Safe to run again: it installs only what is missing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}

packages=(
  g++ cmake ninja-build pkg-config clang-tidy lld
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-sil-andika fonts-dejavu-core
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  dpkg-dev file desktop-file-utils appstream
)

# The sanitize preset builds with clang and its sanitizer and libFuzzer runtimes (tests and fuzz harnesses).
if [[ $preset == sanitize ]]; then packages+=(clang-16 libclang-rt-16-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then
    sudo=()
  elif command -v sudo >/dev/null; then
    sudo=(sudo)
  else
    echo "setup: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" ${RESCUE_WERROR:+"-DRESCUE_WERROR=$RESCUE_WERROR"} \
  ${RESCUE_DEBUG_FLAGS:+"-DCMAKE_CXX_FLAGS_DEBUG=$RESCUE_DEBUG_FLAGS"} >/dev/null
cmake --build --preset "$preset" -j "$jobs" ${RESCUE_BUILD_TARGET:+--target "$RESCUE_BUILD_TARGET"}
