# Sound data larger than the memory there is raises a Lua error naming the
# size; the game goes on.
source "$TESTLIB"
with_memory_limit 64 "$KIVO" "$GAME" > out.txt 2> err.txt
status=$?
failed=0
if [ "$status" -ne 0 ]; then
	echo "exit status $status, expected 0"
	failed=1
fi
if ! diff -u "$GAME/expected.txt" out.txt; then
	echo "standard output differs (above: - expected, + printed)"
	failed=1
fi
if [ "$failed" -ne 0 ]; then
	cat err.txt
fi
exit "$failed"
