#!/usr/bin/env bash
# Runs the soak game (tests/soak/game) headless and checks that resident
# memory stays flat once warmed up.
#   tests/soak/run.sh <kivo> [--frames N] [--sample N] [--warmup N]
#                            [--bound KB] [emulator command...]
# Defaults: 10000 frames, a sample every 1000, a warm-up of 2000 frames and
# a bound of 3072 kB. The game prints its VmRSS (read from /proc/self/status
# after a full garbage collection in both of its Lua states) every --sample
# frames. The samples after the warm-up are split into an earlier and a
# later half: the median of the later half may exceed the median of the
# earlier one by at most --bound kB (0: no bound, for builds whose memory
# says nothing of ours: a sanitizer's allocator keeps freed blocks in
# quarantine, and under the emulator VmRSS is the emulator's own). Medians
# leave out the single samples the allocator's own rhythm lifts.
# The run fails too when the game does not end by itself with status 0
# (which, on a sanitizer build with detect_leaks=1, includes any leak).
set -u
kivo=$(realpath "$1")
shift
frames=10000 sample=1000 warmup=2000 bound=3072
while [ $# -gt 0 ]; do
	case $1 in
	--frames) frames=$2; shift 2 ;;
	--sample) sample=$2; shift 2 ;;
	--warmup) warmup=$2; shift 2 ;;
	--bound) bound=$2; shift 2 ;;
	*) break ;;
	esac
done
emulator=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$(dirname "$(realpath "$0")")/game" "$work/game"
mkdir "$work/data"

cd "$work"
XDG_DATA_HOME="$work/data" SOAK_FRAMES=$frames SOAK_SAMPLE=$sample \
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	timeout 600 "${emulator[@]}" "$kivo" game > out.txt 2> err.txt
status=$?
cat out.txt
if [ "$status" -ne 0 ]; then
	echo "the soak game exited with status $status"
	cat err.txt
	exit 1
fi
if [ "$(grep -c '^frame' out.txt)" -ne $((frames / sample)) ]; then
	echo "expected $((frames / sample)) samples"
	exit 1
fi

awk -v warmup="$warmup" -v bound="$bound" '
function median(from, to,    n, i, j, t, v) {
	n = 0
	for (i = from; i <= to; i++) v[++n] = rss[i]
	for (i = 2; i <= n; i++)
		for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
	return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
$1 == "frame" && $2 >= warmup { rss[++count] = $4 }
END {
	if (count < 2) { print "too few samples after the warm-up"; exit 1 }
	half = int(count / 2)
	earlier = median(1, half)
	later = median(half + 1, count)
	printf "after %d frames of warm-up: median %d kB, then %d kB (growth %d kB, bound %s)\n",
		warmup, earlier, later, later - earlier, bound == 0 ? "none" : bound " kB"
	if (bound != 0 && later - earlier > bound) { print "resident memory grows"; exit 1 }
}' out.txt
