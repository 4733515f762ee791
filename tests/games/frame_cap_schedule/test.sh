# At t.fps = 30 the first frame is shown at once, and then the loop sleeps
# what is left of each 1/30 s frame: less after a slow frame, to keep the rate, and nothing after one more than a
# frame late (frame 3 here), which starts the plan again instead of running
# the missed frames back to back. With no rate, or 0, it naps 1 ms a frame as
# it always did. A rate that is not a number of frames per second is an
# error.
source "$TESTLIB"
failed=0
run_expect "$GAME/expected_capped.txt" "$KIVO" --frames 8 "$GAME" 30 || failed=1
for fps in none 0; do
	run_expect "$GAME/expected_default.txt" "$KIVO" --frames 8 "$GAME" "$fps" || failed=1
done
for fps in -5 fast inf nan; do
	timeout 60 $KIVO_RUN "$KIVO" --headless --frames 8 "$GAME" "$fps" > out.txt 2> err.txt
	status=$?
	if [ "$status" -ne 1 ] || ! grep -q "^Error: .*t.fps must be a number of frames per second (0 for no limit), not " out.txt || grep -q "^frame" out.txt; then
		echo "t.fps = $fps: status $status, printed:"
		cat out.txt err.txt
		failed=1
	fi
done
exit "$failed"
