#!/usr/bin/env bash
# Starts the app on the current X display, waits for its window and checks
# what the desktop ties to the menu entry: the window's class (WM_CLASS) is
# the entry's StartupWMClass, and the window carries its icon (_NET_WM_ICON).
# Then ends the app. Run it on a virtual display:
#
#   xvfb-run -a tools/window-identity.sh PROGRAM WM_CLASS [SECONDS]
#
# SECONDS (default 30) bounds the wait for the window, for a loaded machine.
set -euo pipefail
program=$1 want=$2 limit=${3:-30}
for tool in xwininfo xprop; do
  command -v $tool >/dev/null || { echo "window-identity: needs $tool (apt-get install x11-utils)" >&2; exit 2; }
done
storage=$(mktemp -d /tmp/tolvenira-window.XXXXXX)

# The class comes from the program itself, not from the environment.
env -u SDL_VIDEO_X11_WMCLASS -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  "$program" --storage "$storage" >"$storage/out" 2>&1 &
pid=$!
finish() {
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
  rm -rf "$storage"
}
trap finish EXIT

# The app's window: the one whose _NET_WM_PID is the app, once it has its class and icon
# (the first eight bytes of _NET_WM_ICON are the first icon's width and height).
window="" class="" icons=""
deadline=$((SECONDS + limit))
while [[ -z $window ]]; do
  kill -0 "$pid" 2>/dev/null || { echo "window-identity: the app ended before showing a window:" >&2; cat "$storage/out" >&2; exit 1; }
  ((SECONDS < deadline)) || { echo "window-identity: no window of the app within $limit s" >&2; exit 1; }
  for w in $(xwininfo -root -tree 2>/dev/null | grep -o '^ *0x[0-9a-f]*'); do
    [[ $(xprop -id "$w" _NET_WM_PID 2>/dev/null) == *"= $pid" ]] || continue
    # A window can go between the listing and the reading (SDL may make the
    # window again for its renderer): a failed read is "not yet".
    class=$(xprop -id "$w" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = //p' || true)
    icons=$(xprop -id "$w" -len 8 _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' || true)
    if [[ -n $class && -n $icons ]]; then window=$w; break; fi
  done
  [[ -n $window ]] || sleep 0.1
done

echo "window $window: WM_CLASS $class; _NET_WM_ICON $(echo $icons)"
# WM_CLASS holds the instance and the class; the desktop matches StartupWMClass against either.
[[ $class == "\"$want\", \"$want\"" ]] || { echo "window-identity: WM_CLASS is $class, the menu entry says $want" >&2; exit 1; }
big=$(echo "$icons" | awk '{ gsub(/[()]/, ""); if ($2 >= 48 && $4 >= 48) n++ } END { print n + 0 }')
((big > 0)) || { echo "window-identity: the window's icon is only $icons" >&2; exit 1; }
