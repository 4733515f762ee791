#!/usr/bin/env bash
# Frames with the frames' own clock, run by hand:
#   bench/fixed_dt.sh build/kivo [game folder] [runs]
# Times 300 frames of the game (examples/breakout unless named) headless
# with --fixed-dt 1/60 --fast, the same frames replayed from a recording
# of them with --fast, and, once each, the same 300 frames paced in real
# time (--fixed-dt 1/60 without --fast) and an ordinary --frames 300 run,
# as wall-clock seconds of the whole process (start-up included; the
# median of the runs for the fast ones), each also as a share of the
# paced run.
set -euo pipefail
kivo=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
game=$(realpath "${2:-$here/../examples/breakout}")
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# seconds <command...>: the wall-clock seconds the command took.
seconds() {
	local start end
	start=$(date +%s.%N)
	"$@" > /dev/null 2>&1
	end=$(date +%s.%N)
	awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}

# median <command...>: the median of $runs timings.
median() {
	local times=()
	for _ in $(seq "$runs"); do
		times+=("$(seconds "$@")")
	done
	printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p"
}

"$kivo" --headless --fixed-dt 1/60 --fast --frames 300 --record "$work/run.rec" "$game" > /dev/null 2>&1
fast=$(median "$kivo" --headless --fixed-dt 1/60 --fast --frames 300 "$game")
replayed=$(median "$kivo" --headless --fast --replay "$work/run.rec" "$game")
paced=$(seconds "$kivo" --headless --fixed-dt 1/60 --frames 300 "$game")
plain=$(seconds "$kivo" --headless --frames 300 "$game")

printf '300 frames of %s, wall-clock seconds (share of the paced run)\n' "$(basename "$game")"
for row in "fixed-dt 1/60 --fast|$fast" "replay --fast|$replayed" "fixed-dt 1/60, paced|$paced" "plain --frames 300|$plain"; do
	printf '  %-22s %7.3f s  (%.3f)\n' "${row%%|*}" "${row#*|}" "$(awk -v a="${row#*|}" -v b="$paced" 'BEGIN { print a / b }')"
done
