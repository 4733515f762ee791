# Each case must end by itself, at once, with status 0 and both errors
# printed once.
source "$TESTLIB"
failed=0
for case in handler drawing; do
	run_expect "$GAME/expected_$case.txt" "$KIVO" "$GAME" "$case" || failed=1
done
exit "$failed"
