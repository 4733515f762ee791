# Input recorded from real key presses and pointer motion (under Xvfb, sent
# with xdotool) replays headless to the same frames: the same last frame,
# byte for byte, and the same things printed. Once with each frame timed as
# it ran, once with a fixed dt. The recorded runs also show that real
# pointer motion reaches kivo.mousemoved and that held keys read as held.
set -u

for tool in Xvfb xdotool; do
	if ! command -v "$tool" > /dev/null; then
		echo "$tool is missing (tools/setup.sh installs it)"
		exit 1
	fi
done

source "$TESTLIB"

# record <name> [options]: records a run of the game played under Xvfb:
# Kivo in the background, the player's keys and pointer sent to its window.
record() {
	local name=$1 window kivo
	shift
	unset SDL_VIDEODRIVER
	SDL_AUDIODRIVER=dummy timeout 120 $KIVO_RUN "$KIVO" --frames 20000 --scale 1 --record "$name.rec" \
		--screenshot "$name.bmp" "$@" "$GAME" > "$name.txt" 2> "$name.err" &
	kivo=$!
	if ! window=$(xvfb_window); then
		echo "no window appeared"
		kill "$kivo"
	fi
	sleep 0.3
	# Keys go to the window (there is no window manager to give it the
	# focus); buttons to where the pointer is, over the window.
	{
		xdotool mousemove --window "$window" 40 50
		xdotool keydown --window "$window" Right
		sleep 0.4
		xdotool keyup --window "$window" Right
		xdotool key --window "$window" space
		xdotool mousemove --window "$window" 100 120
		xdotool keydown --window "$window" Down
		xdotool mousedown 1
		sleep 0.2
		xdotool mousemove --window "$window" 130 100
		sleep 0.2
		xdotool mouseup 1
		xdotool keyup --window "$window" Down
		xdotool key --window "$window" space space
		sleep 0.2
		xdotool key --window "$window" q
	} 2> /dev/null
	wait "$kivo"
}

failed=0
for run in "measured|--seed 11" "fixed|--seed 12 --fixed-dt 1/60"; do
	name=${run%%|*}
	read -r -a options <<< "${run#*|}"
	with_xvfb record "$name" "${options[@]}"
	status=$?
	if [ "$status" -ne 0 ] || [ ! -s "$name.bmp" ]; then
		echo "$name: the recorded run failed (status $status)"
		cat "$name.txt" "$name.err"
		failed=1
		continue
	fi
	for wanted in "keypressed right 0, held true" "mousemoved 40 50" "mousepressed 100 120 l" "keypressed q"; do
		if ! grep -q "^$wanted" "$name.txt"; then
			echo "$name: the recorded run never printed '$wanted':"
			cat "$name.txt"
			failed=1
		fi
	done

	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 $KIVO_RUN "$KIVO" --headless --fast \
		--replay "$name.rec" --screenshot "$name-replayed.bmp" "$GAME" > "$name-replayed.txt" 2> "$name-replayed.err"
	status=$?
	if [ "$status" -ne 0 ]; then
		echo "$name: the replay exited with status $status"
		cat "$name-replayed.err"
		failed=1
	fi
	if ! diff -u "$name.txt" "$name-replayed.txt"; then
		echo "$name: the replay printed other things than the recorded run (above: - recorded, + replayed)"
		failed=1
	fi
	if ! cmp "$name.bmp" "$name-replayed.bmp"; then
		echo "$name: the replay's last frame differs from the recorded run's"
		failed=1
	fi
done
exit "$failed"
