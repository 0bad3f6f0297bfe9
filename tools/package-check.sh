#!/usr/bin/env bash
# Checks Tolvenira as a person installs it, from a finished build folder:
#
#   1. installs into a staging root (DESTDIR), moves the installed tree to
#      another prefix and hides the build folder; the moved copy's tour shows
#      the same pictures as the build's, its headless driver and its window run,
#      and without (part of) its bundle it fails loudly;
#   2. the menu entry and the metainfo pass desktop-file-validate and
#      appstreamcli validate, and the metainfo's screenshots are tour stops;
#      under Xvfb the window's class is the entry's StartupWMClass and the
#      window carries the icon (tools/window-identity.sh);
#   3. a packaging build (BUILD_TESTING off) needs neither GoogleTest nor
#      Google Benchmark;
#   4. `cpack -G DEB` makes the package, with the expected files and Depends,
#      and lintian finds no error or warning in it;
#   5. with --install-deb, as root: `apt-get install ./tolvenira_*.deb`, the
#      installed app runs headless, its window has the entry's class and the
#      icon, and the package is removed again.
#
#   tools/package-check.sh [BUILD_DIR] [--install-deb]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
install_deb=no
for arg in "$@"; do
  case $arg in
    --install-deb) install_deb=yes ;;
    -*) echo "usage: tools/package-check.sh [BUILD_DIR] [--install-deb]" >&2; exit 2 ;;
    *) build=$arg ;;
  esac
done
build=$(realpath "$build")
[[ -x $build/tolvenira ]] || { echo "package-check: no program in $build (build it first)" >&2; exit 1; }

id=org.tolvenira.Tolvenira
work=$(mktemp -d /tmp/tolvenira-package.XXXXXX)
hidden="$build.hidden-by-package-check"
restore() {
  if [[ -d $hidden ]]; then mv "$hidden" "$build"; fi
  rm -rf "$work"
}
trap restore EXIT

step() { echo "-- $*"; }
fail() { echo "package-check: $*" >&2; exit 1; }
has() { grep -qF -- "$2" "$1" || fail "expected \"$2\" in $(basename "$1"): $(head -c 2000 "$1")"; }

# Runs the program expecting a loud failure: status 1, a message naming $2 and $3.
fails_loudly() {
  local what=$1 folder=$2 missing=$3
  shift 3
  local rc=0
  "$@" >"$work/out" 2>"$work/err" || rc=$?
  [[ $rc -eq 1 ]] || fail "$what: status $rc, expected 1"
  has "$work/err" "$folder"
  has "$work/err" "$missing"
}

# The same pictures, byte for byte, in two tour folders.
same_tour() {
  local a=$1 b=$2 n=0
  for png in "$a"/*.png; do
    cmp -s "$png" "$b/$(basename "$png")" || fail "$(basename "$png") differs between $a and $b"
    n=$((n + 1))
  done
  [[ $n -gt 20 ]] || fail "the tour made only $n pictures"
}

export SDL_AUDIODRIVER=dummy

# ------------------------------------------------------------------ 1. install, move, run
step "install into a staging root and move it to another prefix"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --strip >/dev/null
mkdir -p "$work/moved"
mv "$work/stage/usr" "$work/moved/tolvenira"
root="$work/moved/tolvenira"
app="$root/bin/tolvenira"
expected=(
  bin/tolvenira
  share/tolvenira/cues.tsv share/tolvenira/icon.svg
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/tolvenira.1.gz
  share/doc/tolvenira/copyright share/doc/tolvenira/changelog.Debian.gz
  share/lintian/overrides/tolvenira
)
for size in 16 22 24 32 48 64 128 256 512; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for f in "${expected[@]}"; do [[ -f $root/$f ]] || fail "the install has no $f"; done
[[ $(find "$root/share/tolvenira/sounds" -name '*.ogg' | wc -l) -gt 200 ]] || fail "the install has too few sounds"
[[ $(find "$root/share/tolvenira/art" -name '*.svg' | wc -l) -gt 100 ]] || fail "the install has too few pictures"
[[ -z $(find "$root" -name '*.ttf') ]] || fail "the install carries font files; the font packages provide them"
for tree in "$build" "$PWD"; do
  if grep -qaF "$tree" "$app"; then fail "the installed program names $tree of the machine that built it"; fi
done

step "the build's own tour, for comparison"
"$build/tolvenira" --tour "$work/tour-build" >/dev/null

step "validate the menu entry and the metainfo"
desktop="$root/share/applications/$id.desktop"
desktop-file-validate "$desktop"
wmclass=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ $wmclass == "$id" ]] || fail "the menu entry's StartupWMClass is \"$wmclass\", not $id"
[[ $(sed -n 's/^Icon=//p' "$desktop") == "$id" ]] || fail "the menu entry's Icon is not $id"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"
grep -o 'screenshots/[a-z0-9-]*\.png' "$root/share/metainfo/$id.metainfo.xml" | sed 's|screenshots/||; s|\.png$||' |
  while read -r stop; do
    compgen -G "$work/tour-build/[0-9][0-9]-$stop.png" >/dev/null || fail "the metainfo's screenshot $stop is no tour stop"
  done

step "hide the build folder and run the moved copy"
mv "$build" "$hidden"
"$app" --version | grep -qx "tolvenira [0-9.]*" || fail "--version printed no version"
"$app" --tour "$work/tour-moved" >/dev/null
same_tour "$work/tour-build" "$work/tour-moved"
printf 'wait 6000\ndump\n' | "$app" --headless >"$work/dump"
has "$work/dump" '"current_label":"awal"'
if command -v xvfb-run >/dev/null; then
  timeout 60 xvfb-run -a "$app" --quit-at-menu >/dev/null || fail "the moved copy's window did not reach the main menu"
  timeout 60 xvfb-run -a tools/window-identity.sh "$app" "$wmclass" || fail "the moved copy's window is not the menu entry's"
fi
fails_loudly "no display" "xvfb-run" "--headless" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$app"

step "take parts of the moved copy's bundle away"
bundle="$root/share/tolvenira"
mv "$bundle/art" "$work/art"
fails_loudly "no pictures" "$bundle" "art/ (every picture)" "$app" --tour "$work/tour-broken"
mv "$work/art" "$bundle/art"
# sed, not head: head leaves early, and under pipefail sort's broken pipe would end the check silently.
some_sound=$(find "$bundle/sounds" -name '*.ogg' | sort | sed -n 1p)
mv "$some_sound" "$work/"
fails_loudly "one sound missing" "$bundle" "sounds/$(basename "$some_sound")" "$app" --headless
mv "$work/$(basename "$some_sound")" "$bundle/sounds/"
mv "$bundle" "$work/bundle"
fails_loudly "no bundle" "$bundle" "not found" "$app" --tour "$work/tour-broken"
fails_loudly "no bundle, given" "$work/nowhere" "not found" "$app" --assets "$work/nowhere" --headless
"$app" --assets "$work/bundle" --tour "$work/tour-given" >/dev/null
mv "$hidden" "$build"

# ------------------------------------------------------------------ 3. a packaging build
step "a packaging build needs neither GoogleTest nor Google Benchmark"
cmake -S . -B "$work/packaging-build" -G Ninja -DBUILD_TESTING=OFF -DTOLVENIRA_ASSETS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli >/dev/null

# ------------------------------------------------------------------ 4. the Debian package
step "cpack -G DEB"
rm -f "$build"/tolvenira_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tolvenira_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for f in "${expected[@]}"; do has "$work/contents" "./usr/$f"; done
if grep -q '\.ttf$' "$work/contents"; then fail "the package carries font files"; fi
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$work/depends"
for p in fonts-hosny-amiri fonts-sil-andika libc6 libstdc++6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 librsvg2-2 \
         libcairo2 libvorbisfile3 libpng16-16; do
  grep -qx "$p" "$work/depends" || fail "the package's Depends lack $p: $(dpkg-deb -f "$deb" Depends)"
done
step "lintian"
command -v lintian >/dev/null || fail "lintian is missing (apt-get install lintian)"
# Errors and warnings fail; the informational tags are shown (docs/packaging.md says why they stay).
lint=0
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || lint=$?
grep -v '^running with root privileges' "$work/lintian" || true
[[ $lint -eq 0 ]] || fail "lintian reports errors or warnings in $(basename "$deb") (status $lint)"
echo "package: $(basename "$deb"), $(du -h --apparent-size "$deb" | cut -f1)B," \
     "installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

# ------------------------------------------------------------------ 5. install the package
if [[ $install_deb == yes ]]; then
  if [[ $(id -u) -ne 0 ]] || ! command -v apt-get >/dev/null; then
    echo "-- not root or no apt-get: the package is not installed"
  else
    step "apt-get install the package and run the installed app"
    was_installed=no
    dpkg-query -W -f='${Status}' tolvenira 2>/dev/null | grep -q "install ok installed" && was_installed=yes
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=120 --no-install-recommends \
      "$deb" >/dev/null
    [[ $(command -v tolvenira) == /usr/bin/tolvenira ]] || fail "tolvenira is not on the PATH after installing"
    tolvenira --tour "$work/tour-installed" >/dev/null
    same_tour "$work/tour-build" "$work/tour-installed"
    printf 'wait 6000\ndump\n' | tolvenira --headless >"$work/dump"
    has "$work/dump" '"current_label":"awal"'
    installed_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")
    timeout 60 xvfb-run -a tools/window-identity.sh /usr/bin/tolvenira "$installed_class" ||
      fail "the installed app's window is not its menu entry's"
    if [[ $was_installed == no ]]; then
      DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=120 tolvenira >/dev/null
    fi
  fi
fi
echo "package-check: all checks passed"
