# F10, pushed as a key event, shows the overlay in the window's top left
# corner (under Xvfb, looked at from outside), whatever colour the game
# draws in; the game still gets the key, and its own screenshots never hold
# the overlay. With t.workbench = false the corner keeps the game's colour.
source "$TESTLIB"
failed=0
python=/usr/bin/python3

# A display of the screen's size: the centred window covers it all. (24
# bits deep: Pillow reads no other; SDL converts the 16-bit screen.) The
# number is picked at random among high ones, clear of the displays other
# programs take first; a taken one makes Xvfb end at once. It must not
# reset when the first game closes, or the second cannot connect.
xvfb=
for _ in $(seq 20); do
	number=$((1000 + RANDOM % 20000))
	Xvfb ":$number" -screen 0 320x240x24 -nolisten tcp -noreset 2> xvfb.txt &
	xvfb=$!
	for _ in $(seq 100); do
		[ -S "/tmp/.X11-unix/X$number" ] && break
		kill -0 $xvfb 2> /dev/null || break
		sleep 0.1
	done
	kill -0 $xvfb 2> /dev/null && [ -S "/tmp/.X11-unix/X$number" ] && break
	xvfb=
done
if [ -z "$xvfb" ]; then
	echo "Xvfb did not start"
	cat xvfb.txt
	exit 1
fi
trap 'kill $xvfb 2> /dev/null' EXIT
display=":$number"

# Runs the game in a window, looks at the corner once it is ready, ends it,
# and prints its exit status and output, then the number of corner pixels (of 60 x 20)
# that are not the game's colour (as the window shows it far from the
# corner) and of those that are white (as the window shows white).
corner() {
	DISPLAY=$display SDL_VIDEODRIVER=x11 timeout 60 $KIVO_RUN "$KIVO" "$GAME" "$1" > out.txt 2> err.txt &
	local game=$!
	for _ in $(seq 600); do
		grep -q '^ready$' out.txt && break
		sleep 0.05
	done
	sleep 0.3
	$python - "$display" <<'PY'
import sys
from PIL import ImageGrab
shot = ImageGrab.grab(xdisplay=sys.argv[1]).convert("RGB")
pixels = [shot.getpixel((x, y)) for x in range(60) for y in range(20)]
background = shot.getpixel((300, 220))
print("changed", sum(p != background for p in pixels), "white", sum(min(p) >= 240 for p in pixels))
PY
	# Asked to quit once looked at: a signal is a quit event.
	kill -TERM $game
	wait $game
	echo "status $?"
	cat out.txt
}

corner on > on.txt
if ! grep -qx 'status 0' on.txt || ! grep -qx 'key f10' on.txt || ! grep -qx 'screenshot	206	101	49	255' on.txt \
	|| ! awk '$1 == "changed" && $2 > 1000 && $4 > 30 { ok = 1 } END { exit !ok }' on.txt; then
	echo "on: no overlay in the corner"
	cat on.txt err.txt
	failed=1
fi
corner off > off.txt
if ! grep -qx 'status 0' off.txt || ! grep -qx 'key f10' off.txt || ! grep -qx 'changed 0 white 0' off.txt; then
	echo "off: the corner changed"
	cat off.txt err.txt
	failed=1
fi
exit "$failed"
