#!/usr/bin/env bash
# Makes docs/screenshots/workbench-overlay.png: examples/sprites with the
# stats overlay, as a window under Xvfb shows it (the overlay is drawn for
# the flip only, so no screenshot of the game's own holds it). A copy of the
# example presses F10 as it starts; the picture is taken three seconds on.
#   tools/make_workbench_screenshot.sh [kivo executable]    (default: build/kivo)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kivo=$(realpath "${1:-$root/build/kivo}")
work=$(mktemp -d)
number=$((1000 + RANDOM % 20000))
Xvfb ":$number" -screen 0 320x240x24 -nolisten tcp -noreset 2> "$work/xvfb.txt" &
xvfb=$!
trap 'kill $xvfb 2> /dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
	[ -S "/tmp/.X11-unix/X$number" ] && break
	sleep 0.1
done

cp -r "$root/examples/sprites" "$work/sprites"
cat >> "$work/sprites/main.lua" <<'LUA'
local load = kivo.load
function kivo.load(...)
	kivo.event.push("kp", "f10", 0)
	if load then load(...) end
end
LUA
XDG_DATA_HOME="$work/data" DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$kivo" "$work/sprites" > /dev/null &
game=$!
sleep 3
/usr/bin/python3 -c "
import sys
from PIL import ImageGrab
ImageGrab.grab(xdisplay=sys.argv[1]).convert('RGB').save(sys.argv[2])
" ":$number" "$root/docs/screenshots/workbench-overlay.png"
kill -TERM $game
wait $game || true
