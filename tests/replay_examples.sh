#!/usr/bin/env bash
# Records a session of one example game played under Xvfb (keys and the
# mouse sent with xdotool), replays the recording headless, and checks
# that the replay's last frame is the recorded run's, byte for byte.
#   replay_examples.sh <kivo executable> <example folder> [emulator command...]
# Each run starts with a fresh save folder, so both start from the same
# saved state.
set -u

KIVO=$(realpath "$1")
GAME=$(realpath "$2")
KIVO_RUN="${*:3}"
export KIVO KIVO_RUN GAME
source "$(dirname "$(realpath "$0")")/lib.sh"

for tool in Xvfb xdotool; do
	if ! command -v "$tool" > /dev/null; then
		echo "$tool is missing (tools/setup.sh installs it)"
		exit 1
	fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir recorded replayed

# A session: the game in the background under Xvfb, the player's keys and
# pointer sent to its window. Keys go to the window (there is no window
# manager to give it the focus), buttons to where the pointer is.
play() {
	local window kivo
	unset SDL_VIDEODRIVER
	XDG_DATA_HOME="$work/recorded" SDL_AUDIODRIVER=dummy timeout 120 $KIVO_RUN "$KIVO" --frames 240 --scale 1 \
		--record run.rec --screenshot recorded.bmp "$GAME" > recorded.txt 2>&1 &
	kivo=$!
	if ! window=$(xvfb_window); then
		echo "no window appeared"
		kill "$kivo"
	fi
	sleep 0.5
	{
		xdotool mousemove --window "$window" 160 120
		xdotool key --window "$window" Return
		sleep 0.3
		xdotool keydown --window "$window" Right
		xdotool mousemove --window "$window" 200 150
		sleep 0.3
		xdotool keyup --window "$window" Right
		xdotool keydown --window "$window" Left
		xdotool mousedown 1
		xdotool mousemove --window "$window" 120 100
		sleep 0.3
		xdotool mousemove --window "$window" 60 200
		xdotool mouseup 1
		xdotool keyup --window "$window" Left
		xdotool key --window "$window" space Down Up Return 1 2
		sleep 0.3
		xdotool mousedown 3
		xdotool mousemove --window "$window" 250 40
		xdotool mouseup 3
		xdotool key --window "$window" space
	} 2> /dev/null
	wait "$kivo"
}

with_xvfb play
status=$?
if [ "$status" -ne 0 ]; then
	echo "the recorded run failed (status $status)"
	cat recorded.txt
	exit 1
fi

XDG_DATA_HOME="$work/replayed" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 $KIVO_RUN "$KIVO" \
	--headless --fast --replay run.rec --screenshot replayed.bmp "$GAME" > replayed.txt 2>&1
status=$?
if [ "$status" -ne 0 ]; then
	echo "the replay failed (status $status)"
	cat replayed.txt
	exit 1
fi
if ! cmp recorded.bmp replayed.bmp; then
	echo "the replay's last frame differs from the recorded run's"
	grep -v '^frame' run.rec | head -40
	exit 1
fi
events=$(grep -cv '^frame' run.rec)
echo "$(basename "$GAME"): the replay of $(grep -c '^frame' run.rec) frames and $((events - 4)) events drew the recorded last frame"
