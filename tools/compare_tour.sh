#!/usr/bin/env bash
# Compares two tour folders picture by picture (ImageMagick's `compare`):
# prints, for every stop, the pixels that differ by more than the fuzz and
# writes a picture of the differences beside the second folder.
#   tools/compare_tour.sh BEFORE_DIR AFTER_DIR [FUZZ%]
set -euo pipefail
before=$1 after=$2 fuzz=${3:-5%}
command -v compare >/dev/null || { echo "needs ImageMagick (apt-get install imagemagick)" >&2; exit 2; }
mkdir -p "$after/diff"
for a in "$before"/*.png; do
    name=$(basename "$a")
    b="$after/$name"
    if [ ! -f "$b" ]; then echo "$name: missing after"; continue; fi
    n=$(compare -metric AE -fuzz "$fuzz" "$a" "$b" "$after/diff/$name" 2>&1 >/dev/null || true)
    echo "$name: $n pixels differ"
done
