# Lua running out of memory in a callback is reported on standard output
# ("Error: not enough memory") and ends the process with status 1.
# The normal build runs under a limit on its address space. The sanitizer
# build reserves terabytes of address space, so there the sanitizer's own
# allocator refuses memory once the process holds 600 MB; it keeps refusing
# while the process exits, and glibc then aborts in a thread's exit (it
# must allocate to load its unwinder), which is accepted as the end there.
if [ -n "${ASAN_OPTIONS:-}" ]; then
	export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0:soft_rss_limit_mb=600:allocator_may_return_null=1"
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 50 "$KIVO" "$GAME" > out.txt 2> err.txt
else
	(ulimit -v 250000 && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 50 "$KIVO" "$GAME") > out.txt 2> err.txt
fi
status=$?
failed=0
if [ "$status" -ne 1 ] && ! { [ -n "${ASAN_OPTIONS:-}" ] && [ "$status" -eq 134 ] && grep -q "must be installed for pthread_exit" err.txt; }; then
	echo "exit status $status, expected 1"
	failed=1
fi
if ! diff -u <(echo "Error: not enough memory") out.txt; then
	echo "standard output differs (above: - expected, + printed)"
	failed=1
fi
if [ "$failed" -ne 0 ]; then
	cat err.txt
fi
exit "$failed"
