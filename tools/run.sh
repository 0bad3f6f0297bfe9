#!/usr/bin/env bash
# Sets up, builds and starts the app (in a window; --fullscreen for full screen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec ./build/tolvenira "$@"
