#!/usr/bin/env bash
# Installs what building, running and testing Tolvenira needs on Debian 12:
# the compiler and build tools (with clang and its fuzzer for the script
# parser fuzz test), SDL2 and its companions, the voice and sound
# tools of the asset build, the fonts, a virtual display for the screenshot
# tests with the X tools that read a window's class and icon (and Mesa's
# software GL for the window's partial presents under it), the checkers
# of the menu entry, the metainfo and the Debian package (lintian),
# the Node packages of the verse check and of the browser tests, and the web
# edition's toolchain (Emscripten, acorn for its optimiser, stb_vorbis) with
# the Chromium its tests drive.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev librsvg2-dev librsvg2-bin libcairo2-dev libvorbis-dev libpng-dev libharfbuzz-dev
  espeak-ng libespeak-ng-dev sox libsox-fmt-all vorbis-tools
  clang libclang-rt-14-dev
  fonts-hosny-amiri fonts-sil-andika fonts-sil-scheherazade
  xvfb xauth x11-utils libgl1-mesa-dri
  desktop-file-utils appstream dpkg-dev file lintian
  nodejs npm
  emscripten node-acorn libstb-dev chromium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A machine with its own Node.js (node on PATH) needs no Debian one.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]+"${filtered[@]}"}")
fi
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [[ ! -d node_modules/quran-json || ! -d node_modules/puppeteer-core ]]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
