# The window under Xvfb, as a game maker at a desktop sees it: as large as
# --scale, the game's t.screen.scale or, by default, the display allows
# (Xvfb's 1280x1024 takes 4 times 320x240), while the game sees its 320x240
# screen: the same screenshot at every scale, mouse positions in screen
# pixels, the pointer put where the game says, and the keyboard as the
# handheld's joystick. A watched game restarts in the same window. The
# handheld's build shows every screen at scale 1.
source "$TESTLIB"
failed=0
here=$(dirname "$TESTLIB")

exec 3> display.txt
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 2> xvfb.err &
xvfb=$!
exec 3>&-
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do
	[ -s display.txt ] && break
	sleep 0.1
done
if ! [ -s display.txt ]; then
	echo "Xvfb did not start"
	cat xvfb.err
	exit 1
fi
export DISPLAY=":$(cat display.txt)"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# The scale a run asks for, as this build shows it.
scaled() {
	if [ -n "$KIVO_RUN" ]; then echo 1; else echo "$1"; fi
}

# Waits for a line matching the pattern in the file.
wait_line() {
	for _ in $(seq 100); do
		grep -q "$2" "$1" && return 0
		sleep 0.1
	done
	echo "no line '$2' in $1:"
	cat "$1"
	return 1
}

# The game's window as "width height left top id", once it is there.
window() {
	local info
	for _ in $(seq 100); do
		info=$(xwininfo -name "Kivo scale test" 2> /dev/null) && break
		sleep 0.1
	done
	awk '/Width:/ { w = $2 } /Height:/ { h = $2 } /Absolute upper-left X:/ { x = $4 }
		/Absolute upper-left Y:/ { y = $4 } /Window id:/ { id = $4 } END { print w, h, x, y, id }' <<< "$info"
}

# start <name> <arguments...>: runs the game in the background, its output
# in <name>.out, its last frame in <name>.bmp.
start() {
	local name=$1
	shift
	$KIVO_RUN "$KIVO" --screenshot "$name.bmp" "$@" > "$name.out" 2> "$name.err" &
	game=$!
}

# finish <name>: escape ends the game, which must exit with status 0.
finish() {
	python3 "$here/xinput.py" press=Escape release=Escape
	wait "$game"
	local status=$?
	if [ "$status" -ne 0 ]; then
		echo "$1: exit status $status"
		cat "$1.out" "$1.err"
		failed=1
	fi
}

# Each case: its name, the scale expected, the options (- for none) and the
# game's own scale (- for none).
while IFS='|' read -r name scale options own; do
	[ "$options" = - ] && options=""
	start "$name" $options "$GAME" "$own"
	wait_line "$name.out" "^ready" || failed=1
	read -r width height left top _ <<< "$(window)"
	scale=$(scaled "$scale")
	if [ "$width x $height" != "$((320 * scale)) x $((240 * scale))" ]; then
		echo "$name: a window of $width x $height, expected scale $scale"
		failed=1
	fi
	# A click where the pointer was put, one inside screen pixel (100, 50),
	# and the joystick's button A from its key.
	python3 "$here/xinput.py" click=1 sleep=0.2 move=$((left + 100 * scale + scale / 2)),$((top + 50 * scale)) \
		click=1 press=z sleep=0.1 release=z
	wait_line "$name.out" "^joystickreleased" || failed=1
	finish "$name"
	printf 'screen\t320\t240\npushed\t30\t40\tl\nready\nmousepressed\t70\t60\tl\t70\t60\nmousepressed\t100\t50\tl\t100\t50\njoystickpressed\t0\t0\njoystickreleased\t0\t0\n' > expected.out
	if ! diff -u expected.out "$name.out"; then
		echo "$name: the game saw other input"
		failed=1
	fi
	if [ "$name" != plain ] && ! cmp -s plain.bmp "$name.bmp"; then
		echo "$name: the screenshot differs from the one at scale 1"
		failed=1
	fi
done <<'CASES'
plain|1|--scale 1|-
option|2|--scale 2|-
game|3|-|3
option_over_game|1|--scale 1|3
display|4|-|-
CASES

# A restart keeps the window: the same X window, as large as before.
cp -r "$GAME" watched
start watched --watch --scale 2 watched -
wait_line watched.out "^ready" || failed=1
before=$(window)
echo 'x = 1' > watched/extra.lua
wait_line watched.out "^Restarted: extra.lua changed" || failed=1
sleep 0.5
after=$(window)
if [ "$before" != "$after" ] || [ -z "$before" ]; then
	echo "restart: the window was '$before', then '$after'"
	failed=1
fi
finish watched
exit "$failed"
