#!/usr/bin/env bash
# What physics costs a frame on the handheld: the armel build under qemu on
# an ARM926, headless, with the time of a device that holds 60 frames a
# second (bench/frame_clock.c: every frame one sixtieth of a second later,
# however slowly the emulator runs), so a game that steps its world per
# sixtieth of a second steps it once a frame, as on the device. Under the
# emulator's own clock each frame takes seconds, and such a game catches up
# with as many steps a frame as it allows.
#   bench/armel_physics.sh game [GAME] [FIRST] [LAST] [TOP]
#       a game (default examples/physics), counted and printed as
#       bench/armel_profile.sh does (by thread, library and function),
#       frames FIRST+1 to LAST (default 20 40, and the top 25 functions)
#   bench/armel_physics.sh bodies [FIRST] [LAST] [SCENE]... (default 60 80)
#       instructions per frame, all threads, of bench/physics_game's scenes
#       (its header says what they hold): each scene, and it less the same
#       world without bodies at the same iterations; with no SCENE given,
#       every kind and state of body, 60 of them, at 8 and 3 iterations
# Needs build-armel with its kivo executable, bench/libkivo_frame_limit.so
# and bench/libkivo_frame_clock.so (tools/test.sh --armel builds them).
# Counting is armel_profile.sh's; runs of the bodies go four at a time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode=${1:-}
shift || true

source "$root/bench/armel_common.sh"
clock="$build/bench/libkivo_frame_clock.so"
if [ ! -e "$clock" ]; then
	echo "$0: $clock is missing; build the armel executable first (tools/test.sh --armel)" >&2
	exit 1
fi

# Runs the game to frame $2 with the device's time and the frame limiter,
# its log read by the block counter with the further arguments; the game's
# output is dropped and its errors still show.
run_counted() {
	local game=$1 frames=$2
	shift 2
	{ XDG_DATA_HOME="$work/data-$RANDOM$RANDOM" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
		qemu-arm-static -cpu arm926 -L "$sysroot" -d in_asm,nochain,exec,strace -D /dev/fd/3 \
		-E LD_PRELOAD="$clock:$limiter" -E KIVO_BENCH_FRAMES="$frames" -E KIVO_BENCH_MAPS="$work/maps" \
		-E KIVO_BENCH_SCENE="${scene:-}" "$build/kivo" "$game" 3>&1 1>/dev/null 2>&4 |
		"$work/block_count" frames "$@"; } 4>&2
}

case "$mode" in
game)
	game=${1:-$root/examples/physics}
	first=${2:-20}
	last=${3:-40}
	top=${4:-25}
	run_counted "$game" "$last" "$first" "$last" >"$work/counts"
	if [ ! -s "$work/maps" ]; then
		echo "$0: the run ended before frame $last" >&2
		exit 1
	fi
	echo "$game on armel (ARM926 under qemu), 60 frames a second of device time, frames $((first + 1)) to $last"
	python3 "$root/bench/armel_symbols.py" "$work/maps" "$work/counts" $((last - first)) "$top"
	;;
bodies)
	first=${1:-60}
	last=${2:-80}
	shift 2 || shift $#
	scenes=("$@")
	if [ ${#scenes[@]} -eq 0 ]; then
		for kind in circle box polygon; do
			for state in resting awake moving; do
				scenes+=("$kind $state 60 8 3")
			done
		done
	fi
	scenes=("box resting 0" "box resting 0 8 3" "${scenes[@]}")
	# The mean per frame of every thread over frames first+1 to last.
	measure() {
		scene=$1 run_counted "$root/bench/physics_game" "$last" |
			awk -v first="$first" -v last="$last" '$1 == "frame" && $2 > first && $2 <= last { sum += $4 }
				END { printf "%.3f\n", sum / (last - first) / 1e6 }'
	}
	running=0
	for i in "${!scenes[@]}"; do
		measure "${scenes[$i]}" >"$work/scene-$i" &
		running=$((running + 1))
		if [ "$running" -eq 4 ]; then
			wait -n
			running=$((running - 1))
		fi
	done
	wait
	echo "bench/physics_game on armel (ARM926 under qemu), M instructions per frame, frames $((first + 1)) to $last"
	none=$(cat "$work/scene-0")
	none83=$(cat "$work/scene-1")
	for i in "${!scenes[@]}"; do
		base=$none
		case "${scenes[$i]}" in *" 8 3") base=$none83 ;; esac
		awk -v scene="${scenes[$i]}" -v m="$(cat "$work/scene-$i")" -v base="$base" \
			'BEGIN { printf "%-24s %8.3f   bodies %8.3f\n", scene, m, m - base }'
	done
	;;
*)
	echo "usage: $0 game [game] [first] [last] [top] | bodies [first] [last] [scene...]" >&2
	exit 2
	;;
esac
