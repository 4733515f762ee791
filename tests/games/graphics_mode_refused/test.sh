# The game runs with too little memory for a 16384 by 16384 screen. SDL's
# refusal must be reported on standard error, and the run must end cleanly.
source "$TESTLIB"
with_memory_limit 400 "$KIVO" "$GAME" > stdout 2> stderr
status=$?
failed=0
if [ "$status" -ne 0 ]; then
	echo "exit status $status, expected 0"
	cat stderr
	failed=1
fi
if ! diff -u "$GAME/expected.txt" stdout; then
	echo "standard output differs from expected.txt"
	failed=1
fi
if [ "$(grep -c "^Could not set video mode: " stderr)" -ne 1 ] \
	|| ! grep -qx "Could not set video mode: Couldn't allocate buffer for requested mode" stderr; then
	echo "standard error should hold SDL's one refusal:"
	cat stderr
	failed=1
fi
exit "$failed"
