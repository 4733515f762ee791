# Lua running out of memory in a callback is reported on standard output
# ("Error: not enough memory") and ends the process with status 1.
# Memory is still short while the process shuts down: where glibc must then
# load its unwinder for a thread that ends (the sanitizer build, whose
# allocator keeps refusing, and the emulated armel build), it aborts after
# the report, which is accepted as the end there. What a game still holds
# when memory runs out is not a leak.
source "$TESTLIB"
if [ -n "${ASAN_OPTIONS:-}" ]; then
	export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
	limit=600
else
	limit=64
fi
with_memory_limit "$limit" "$KIVO" "$GAME" > out.txt 2> err.txt
status=$?
failed=0
if [ "$status" -ne 1 ] && ! { [ "$status" -eq 134 ] && grep -q "must be installed for pthread_exit" err.txt; }; then
	echo "exit status $status, expected 1"
	failed=1
fi
# Compared without the final line feed, which an abort may cut off.
if [ "$(cat out.txt)" != "Error: not enough memory" ]; then
	cat out.txt
	echo "standard output above, expected: Error: not enough memory"
	failed=1
fi
if [ "$failed" -ne 0 ]; then
	cat err.txt
fi
exit "$failed"
