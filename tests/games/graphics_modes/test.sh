# Besides the usual output check, a failed mode change must be reported on
# standard error with SDL's reason.
$KIVO_RUN "$KIVO" "$GAME" > stdout 2> stderr
status=$?
failed=0
if [ "$status" -ne 0 ]; then
	echo "exit status $status, expected 0"
	failed=1
fi
if ! diff -u "$GAME/expected.txt" stdout; then
	echo "standard output differs from expected.txt"
	failed=1
fi
if ! grep -qx "Could not set video mode: Invalid width or height" stderr; then
	echo "standard error lacks the failed mode change:"
	cat stderr
	failed=1
fi
exit "$failed"
