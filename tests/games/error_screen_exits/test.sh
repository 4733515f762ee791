# Each case queues its events, raises the error, and must leave the error
# screen by itself with the expected output and exit status 0. The last one
# waits on the error screen until SIGTERM, which asks the game to quit.
source "$TESTLIB"
failed=0
for case in escape joystick quit main; do
	run_expect "$GAME/expected_$case.txt" "$KIVO" "$GAME" "$case" || failed=1
done

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --preserve-status -k 10 -s TERM 3 $KIVO_RUN "$KIVO" "$GAME" signal > signal.raw 2> signal.err
status=$?
if [ "$status" -ne 0 ]; then
	echo "signal: exit status $status, expected 0"
	cat signal.err
	failed=1
fi
if ! diff -u "$GAME/expected_signal.txt" <(normalize_output < signal.raw); then
	echo "signal: output differs"
	failed=1
fi
exit "$failed"
