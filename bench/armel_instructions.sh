#!/usr/bin/env bash
# Instructions per frame on the handheld's instruction set: runs the armel
# build under qemu on an ARM926 (the handheld's ARMv5TE core) and counts the
# instructions it executes, for the default screen (no game) and for
# bench/sprites_game (50 half-transparent 32x32 sprites and a line of text).
#   bench/armel_instructions.sh [first frames] [last frames]
# Needs build-armel (tools/test.sh --armel, or its configure and build step,
# which turns on KIVO_BENCH) with its kivo executable and
# bench/libkivo_frame_limit.so.
#
# Counting: qemu logs each block of instructions it translates (-d in_asm:
# the block's instructions, one line each) and each time a block runs (-d
# exec; nochain keeps blocks from jumping straight into each other, so no
# run goes unlogged), and bench/block_count.c adds up the lengths of the
# blocks that ran. That counts what -singlestep's one logged line per
# executed instruction counts (for kivo --version: 17961761 for both
# ways), in a fraction of the time. Both are checked first against
# bench/armel_loop.S, whose instruction count is known. The log goes
# straight into the counter, never to a file.
#
# Per frame: the frame_limit library ends each run after a given number of
# presented frames; each case runs to the first count (default 3, start and
# warm-up) and to the last (default 13), and the difference of the two
# counts divided by the frames between them is the cost of one frame. The
# four runs go at once, on four cores; the emulator counts some 5 million
# instructions a second this way, so runs of hundreds of frames (where the
# default screen's turned copies are all made and cached) take minutes.
#
# Then the start, as lines of their own: each case run to its first
# presented frame (the count includes that frame),
#     start default_screen <M> M
#     start sprites_game <M> M
# and, last, the whole run of `kivo --version`:
#     version <M> M
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
first=${1:-3}
last=${2:-13}
if ! [[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ ]] || [ "$first" -lt 1 ] || [ "$last" -le "$first" ]; then
	echo "usage: $0 [first frames] [last frames], 1 <= first < last" >&2
	exit 2
fi

source "$root/bench/armel_common.sh"

# The log goes to descriptor 3, which the counter reads; the program's own
# output is dropped and its errors still show.
count_instructions() {
	{ qemu-arm-static -cpu arm926 -L "$sysroot" -d in_asm,nochain,exec -D /dev/fd/3 "$@" \
		3>&1 1>/dev/null 2>&4 | "$work/block_count"; } 4>&2
}

# One line per executed instruction, the slow way the counter is checked by.
count_single_steps() {
	{ qemu-arm-static -cpu arm926 -L "$sysroot" -singlestep -d nochain,exec -D /dev/fd/3 "$@" \
		3>&1 1>/dev/null 2>&4 | wc -l; } 4>&2
}

arm-linux-gnueabi-gcc -march=armv5te -nostdlib -static -o "$work/loop" "$root/bench/armel_loop.S"
for count in count_instructions count_single_steps; do
	one=$($count "$work/loop")
	two=$($count "$work/loop" word)
	if [ "$one" -ne 2006 ] || [ "$two" -ne 4006 ]; then
		echo "$0: $count gave $one and $two for 2006 and 4006 instructions;" \
			"the emulator's log does not count instructions here" >&2
		exit 1
	fi
done

# Instructions of the executable run until it has presented a given number
# of frames, headless and with a fresh save folder.
count_frames() {
	local frames=$1
	shift
	XDG_DATA_HOME="$work/data-$frames-$RANDOM" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
		count_instructions -E LD_PRELOAD="$limiter" -E KIVO_BENCH_FRAMES="$frames" "$build/kivo" "$@"
}

# Both runs of a case at once; prints its line. The floor in milliseconds
# takes one instruction per cycle, the most an ARM926 manages.
measure() {
	local name=$1
	shift
	count_frames "$first" "$@" >"$work/$name.first" &
	local first_run=$!
	count_frames "$last" "$@" >"$work/$name.last" &
	local last_run=$!
	if ! wait "$first_run" || ! wait "$last_run"; then
		echo "$0: $name: the executable failed under the emulator" >&2
		return 1
	fi
	local a b
	a=$(cat "$work/$name.first")
	b=$(cat "$work/$name.last")
	awk -v name="$name" -v a="$a" -v b="$b" -v frames=$((last - first)) -v first="$first" 'BEGIN {
		per = (b - a) / frames
		printf "%-16s %8.2f M instructions per frame, %6.1f ms per frame at least at 533 MHz; start %.1f M\n",
			name, per / 1e6, per / 533e3, (a - first * per) / 1e6
	}'
}

echo "armel (ARM926 under qemu): the $((last - first)) frames after the first $first of each run"
measure "default screen" >"$work/default.line" &
default_case=$!
measure "50 sprites" "$root/bench/sprites_game" >"$work/sprites.line" &
sprites_case=$!
status=0
wait "$default_case" || status=1
wait "$sprites_case" || status=1
cat "$work/default.line" "$work/sprites.line"

# Millions of instructions, from a count.
millions() {
	awk -v count="$1" 'BEGIN { printf "%.1f", count / 1e6 }'
}
count_frames 1 >"$work/default.start" &
default_start=$!
count_frames 1 "$root/bench/sprites_game" >"$work/sprites.start" &
sprites_start=$!
count_instructions "$build/kivo" --version >"$work/version.count" &
version_run=$!
for run in "$default_start" "$sprites_start" "$version_run"; do
	if ! wait "$run"; then
		echo "$0: a start failed under the emulator" >&2
		exit 1
	fi
done
echo "start default_screen $(millions "$(cat "$work/default.start")") M"
echo "start sprites_game $(millions "$(cat "$work/sprites.start")") M"
echo "version $(millions "$(cat "$work/version.count")") M"
exit $status
