#!/usr/bin/env bash
# Runs the Lua API fuzzer headless and fails when the run crashes, aborts,
# hangs, prints a sanitizer report or does not finish its calls.
#   tests/fuzz/run.sh [--calls N] [--seed S] [--timeout SECONDS] <kivo executable>
# N is the number of calls the main state makes (default 10000); its worker
# threads make about a seventh more. The same seed makes the same calls on
# every build. On failure the call being made (seed, call index, function,
# arguments) is printed from the trace files. KIVO_RUN, when set, is the
# emulator command put before the executable (as in the game tests).
set -u

calls=10000
seed=1
limit=600
while [ $# -gt 1 ]; do
	case "$1" in
	--calls) calls=$2; shift 2 ;;
	--seed) seed=$2; shift 2 ;;
	--timeout) limit=$2; shift 2 ;;
	*) echo "unknown option $1" >&2; exit 2 ;;
	esac
done
if [ $# -ne 1 ]; then
	echo "usage: $0 [--calls N] [--seed S] [--timeout SECONDS] <kivo executable>" >&2
	exit 2
fi
kivo=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
vera=/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game is copied so that the TrueType font the fuzzer uses (the system's
# Vera, never committed) sits beside its other assets, and so that its
# folder is on the temporary file system the emulator can list.
cp -r "$here/game" "$work/game"
cp "$vera" "$work/game/assets/Vera.ttf"
mkdir -p "$work/data" "$work/trace" "$work/run"

cd "$work/run"
XDG_DATA_HOME="$work/data" KIVO_FUZZ_SEED=$seed KIVO_FUZZ_CALLS=$calls KIVO_FUZZ_TRACE="$work/trace" \
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	timeout -k 5 "$limit" ${KIVO_RUN:-} "$kivo" "$work/game" > "$work/stdout" 2> "$work/stderr"
status=$?

failed=0
if [ "$status" -ne 0 ]; then
	if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
		echo "the fuzzer did not finish within $limit seconds"
	else
		echo "the fuzzer exited with status $status"
	fi
	failed=1
fi
if grep -q 'ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:' "$work/stderr"; then
	echo "sanitizer report:"
	failed=1
fi
if ! grep -q '^fuzz: seed .* calls in the main state' "$work/stdout"; then
	echo "the fuzzer did not report its figures"
	failed=1
fi
if grep -q '^worker .* failed' "$work/stdout"; then
	echo "a worker's code failed"
	failed=1
fi
cat "$work/stdout"
if [ "$failed" -ne 0 ]; then
	echo "--- last call of each state (seed, state, call index, function, arguments):"
	for f in "$work/trace"/*.txt; do
		[ -f "$f" ] && head -n 1 "$f"
	done
	echo "--- standard error:"
	head -n 80 "$work/stderr"
	exit 1
fi
