#!/usr/bin/env bash
# The stats overlay's estimate of a frame's instructions on the handheld,
# measured and checked on the armel build under qemu on an ARM926:
#   bench/frame_cost.sh fit            the per-operation costs, as the table
#                                      of src/modules/graphics/sdl/FrameCost.cpp
#   bench/frame_cost.sh check [jobs]   for every example and bench/sprites_game,
#                                      the estimate against the instructions
#                                      counted, frames 21 to 40 (runs at once,
#                                      default 4)
# Needs build-armel with its kivo executable and
# bench/libkivo_frame_limit.so (tools/test.sh --armel builds both).
#
# Each run writes the engine's counts of every frame (--stats) while
# bench/block_count.c counts the main thread's instructions of every frame,
# as bench/armel_examples.sh does: the frame limiter's close(-1000) after
# each flip ends a frame in both. The run ends with --frames, so the stats
# are written; the limiter only marks the frames.
#
# fit: bench/frame_cost_game does one kind of work at a time, each for six
# frames; the last five of each phase are averaged, and bench/frame_cost.py
# solves for the costs that give each phase's instructions from its counts
# (as many phases as costs, each phase adding one kind of work).
# check: the estimate is the engine's sum of the run's counts times the
# costs of src/modules/graphics/sdl/FrameCost.cpp (the stats file's own
# estimate column when the build has those costs), so a new fit can be
# checked before the build has it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode=${1:-}
jobs=${2:-4}
if [[ "$mode" != fit && "$mode" != check ]] || ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
	echo "usage: $0 fit | check [jobs]" >&2
	exit 2
fi

source "$root/bench/armel_common.sh"

# Runs the executable on a game for a number of frames: the counts into
# the file named first, the stats into the second.
count_run() {
	local counts=$1 stats=$2 frames=$3
	shift 3
	{ XDG_DATA_HOME="$work/data-$RANDOM$RANDOM" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
		qemu-arm-static -cpu arm926 -L "$sysroot" -d in_asm,nochain,exec,strace -D /dev/fd/3 \
		-E LD_PRELOAD="$limiter" -E KIVO_BENCH_FRAMES=0 "$build/kivo" --stats "$stats" --frames "$frames" "$@" \
		3>&1 1>/dev/null 2>&4 | "$work/block_count" frames >"$counts"; } 4>&2
}

if [ "$mode" = fit ]; then
	game="$root/bench/frame_cost_game"
	phases=$(sed -n '/PHASES BEGIN/,/PHASES END/p' "$game/main.lua" | grep -c '^[[:space:]]*"')
	count_run "$work/fit.counts" "$work/fit.stats" $((phases * 6 + 1)) "$game"
	python3 "$root/bench/frame_cost.py" fit "$game/main.lua" "$work/fit.counts" "$work/fit.stats"
	exit 0
fi

check() {
	local name=$1 game=$2
	count_run "$work/$name.counts" "$work/$name.stats" 41 "$game"
	python3 "$root/bench/frame_cost.py" check "$name" "$work/$name.counts" "$work/$name.stats" 21 40 \
		"$root/src/modules/graphics/sdl/FrameCost.cpp"
}

cases=()
for folder in "$root"/examples/*/; do
	[ -e "$folder/main.lua" ] && cases+=("check $(basename "$folder") $folder")
done
cases+=("check sprites_game $root/bench/sprites_game")
echo "| Game | Frames | Counted, M instructions per frame | Estimate | Estimate / counted |"
echo "|---|---|---:|---:|---:|"
run_cases "$jobs"
