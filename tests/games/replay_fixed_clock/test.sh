# Runs with a fixed dt, --fast and a seed are repeatable: the same seed
# gives the same frames, another seed other frames; math.random is seeded
# before conf.lua runs; the timer's clocks count the frames' dts; and
# --fast never sleeps (the game's first frame sleeps for ever otherwise).
set -u
source "$TESTLIB"

run() {
	local name=$1
	shift
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 $KIVO_RUN "$KIVO" --headless --fast \
		--screenshot "$name.bmp" "$@" "$GAME" > "$name.txt" 2> "$name.err"
	local status=$?
	if [ "$status" -ne 0 ]; then
		echo "run '$*' exited with status $status"
		cat "$name.txt" "$name.err"
		exit 1
	fi
}

failed=0
run first --fixed-dt 1/60 --seed 42 --frames 300
run second --fixed-dt 1/60 --seed 42 --frames 300
run other --fixed-dt 1/60 --seed 43 --frames 300
run slow --fixed-dt 0.05 --seed 42 --frames 300

if ! cmp -s first.bmp second.bmp; then
	echo "two runs with the same seed and dt drew different last frames"
	failed=1
fi
if ! diff -u first.txt second.txt; then
	echo "two runs with the same seed and dt printed different things"
	failed=1
fi
if cmp -s first.bmp other.bmp || [ "$(head -1 first.txt)" = "$(head -1 other.txt)" ]; then
	echo "another seed gave the same frames or the same first number in conf.lua"
	failed=1
fi

# Each case: the run, the line it must end with.
cases=(
	"first|frames 300, dt 0.016666668, dt summed 5.000000, getTime 5.000000, getMicroTime 5.000000, getFPS 60.000"
	"slow|frames 300, dt 0.050000001, dt summed 15.000000, getTime 15.000000, getMicroTime 15.000000, getFPS 20.000"
)
for c in "${cases[@]}"; do
	name=${c%%|*}
	expected=${c#*|}
	got=$(tail -1 "$name.txt")
	if [ "$got" != "$expected" ]; then
		echo "run $name ended with: $got"
		echo "              expected: $expected"
		failed=1
	fi
done
exit "$failed"
