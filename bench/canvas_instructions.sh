#!/usr/bin/env bash
# Instructions per frame of bench/canvas_game's cases, counted rather than
# timed, so a loaded machine changes nothing:
#   bench/canvas_instructions.sh native [first frames] [last frames]
#   bench/canvas_instructions.sh armel [first frames] [last frames]
# native counts this machine's build (build/, with KIVO_BENCH on) with perf
# (user-space instructions); armel runs build-armel under qemu on an ARM926
# and counts its instructions as bench/armel_instructions.sh does (read its
# header), with the same frame limiter.
#
# Each case runs the ordinary main loop (clear, draw, present) to the first
# count of presented frames and to the last; the difference of the two
# counts over the frames between them is one frame. Cases: the 300-tile map
# drawn tile by tile, the map's canvas drawn, nothing drawn, and the
# whole-frame scene as it is, with an identity transform pushed and drawn
# through translate(3, 2). Printed: each case's frame, the map's ratio for
# whole frames and for the drawing alone (the empty frame taken off both),
# and the pushed and translated frames against the plain one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target=${1:-}
first=${2:-}
last=${3:-}
case "$target" in
native)
	first=${first:-20}
	last=${last:-220}
	;;
armel)
	first=${first:-3}
	last=${last:-13}
	;;
*)
	echo "usage: $0 native|armel [first frames] [last frames]" >&2
	exit 2
	;;
esac
if ! [[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ ]] || [ "$first" -lt 1 ] || [ "$last" -le "$first" ]; then
	echo "usage: $0 native|armel [first frames] [last frames], 1 <= first < last" >&2
	exit 2
fi
game="$root/bench/canvas_game"

if [ "$target" = armel ]; then
	source "$root/bench/armel_common.sh"
	count_frames() {
		local frames=$1
		shift
		{ XDG_DATA_HOME="$work/data-$frames-$RANDOM" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
			qemu-arm-static -cpu arm926 -L "$sysroot" -d in_asm,nochain,exec -D /dev/fd/3 \
			-E LD_PRELOAD="$limiter" -E KIVO_BENCH_FRAMES="$frames" "$build/kivo" "$@" \
			3>&1 1>/dev/null 2>&4 | "$work/block_count"; } 4>&2
	}
	parallel=4
else
	build="$root/build"
	limiter="$build/bench/libkivo_frame_limit.so"
	for needed in "$build/kivo" "$limiter"; do
		if [ ! -e "$needed" ]; then
			echo "$0: $needed is missing; build with -DKIVO_BENCH=ON first" >&2
			exit 1
		fi
	done
	work="$(mktemp -d)"
	trap 'rm -rf "$work"' EXIT
	# perf writes its count to a file of its own; read it back.
	count_frames_native() {
		local frames=$1 out
		shift
		out="$work/perf-$1-$frames"
		XDG_DATA_HOME="$work/data-$frames-$RANDOM" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
			LD_PRELOAD="$limiter" KIVO_BENCH_FRAMES="$frames" \
			perf stat -x, -e instructions:u -o "$out" "$build/kivo" "$game" "$1" >/dev/null
		grep instructions "$out" | cut -d, -f1
	}
	parallel=1
fi

cases="empty tiles canvas frame pushed translated"
run_case() {
	local mode=$1
	if [ "$target" = armel ]; then
		count_frames "$first" "$game" "$mode" >"$work/$mode.first"
		count_frames "$last" "$game" "$mode" >"$work/$mode.last"
	else
		count_frames_native "$first" "$mode" >"$work/$mode.first"
		count_frames_native "$last" "$mode" >"$work/$mode.last"
	fi
}

running=0
for mode in $cases; do
	run_case "$mode" &
	running=$((running + 1))
	if [ "$running" -ge "$parallel" ]; then
		wait -n
		running=$((running - 1))
	fi
done
wait

{
	for mode in $cases; do
		echo "$mode $(cat "$work/$mode.first") $(cat "$work/$mode.last")"
	done
} | awk -v frames=$((last - first)) -v target="$target" -v firstFrames="$first" '
	{ per[$1] = ($3 - $2) / frames }
	END {
		printf "%s: instructions per frame over the %d frames after the first %d\n", target, frames, firstFrames
		n = split("empty tiles canvas frame pushed translated", order, " ")
		for (i = 1; i <= n; i++)
			printf "  %-12s %10.3f M\n", order[i], per[order[i]] / 1e6
		printf "  tile map, tile by tile / canvas: %.1f whole frames, %.1f drawing alone\n",
			per["tiles"] / per["canvas"], (per["tiles"] - per["empty"]) / (per["canvas"] - per["empty"])
		printf "  frame, identity pushed / frame: %.4f\n", per["pushed"] / per["frame"]
		printf "  frame, translated / frame: %.4f\n", per["translated"] / per["frame"]
	}'
