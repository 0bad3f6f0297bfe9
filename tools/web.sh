#!/usr/bin/env bash
# The web edition: builds the site into build-web/site (static files only) and
# serves it on http://127.0.0.1:8080/.
#   bash tools/web.sh               build, then serve until stopped
#   bash tools/web.sh --build-only  only build
# The bundle (voices, pictures, faces) comes from the desktop build in build/;
# the WebAssembly from Debian's emscripten in build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
for a in "$@"; do
  case $a in
    --build-only) build_only=1 ;;
    *) echo "usage: bash tools/web.sh [--build-only]" >&2; exit 2 ;;
  esac
done

if ! command -v emcmake >/dev/null; then
  echo "The web edition needs Emscripten. Install it with: apt-get install emscripten node-acorn libstb-dev" >&2
  exit 1
fi
# Emscripten's JavaScript optimiser needs acorn, which Debian installs for its own Node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target tolvenira_assets tolvenira tolvenira_export   # the program draws the manifest's screenshots; the exporter names each file's part

if [[ ! -f build-web/build.ninja ]]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build-web -j"$(nproc)"
node tools/web-site.mjs --module build-web --bundle build/assets --program build/tolvenira --out build-web/site

if ((build_only)); then exit 0; fi
exec node tools/serve-site.mjs build-web/site 8080
