# Helpers for a test game's test.sh.

# Prints standard input with boot script line numbers replaced by N.
normalize_output() {
	sed -E 's/boot\.lua"\]:[0-9]+/boot.lua"]:N/g'
}

# run_expect <expected file> <executable> [arguments...]: runs the Kivo
# executable (or a copy with a game appended) headless through $KIVO_RUN and
# fails when its standard output (normalised) differs from the file or it
# exits with a status other than 0.
run_expect() {
	local expected=$1
	shift
	local out status errors
	errors=$(mktemp)
	out=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 $KIVO_RUN "$@" 2> "$errors" | normalize_output; exit "${PIPESTATUS[0]}")
	status=$?
	if [ "$status" -ne 0 ]; then
		echo "'$*' exited with status $status"
		cat "$errors"
		rm -f "$errors"
		return 1
	fi
	if ! diff -u "$expected" <(printf '%s\n' "$out"); then
		echo "output of '$*' differs from $expected"
		cat "$errors"
		rm -f "$errors"
		return 1
	fi
	rm -f "$errors"
}

# with_memory_limit <megabytes> <executable> [arguments...]: runs the Kivo
# executable headless through $KIVO_RUN (at most 50 seconds) with about that
# much memory for the game: malloc refuses to hold more (the preloaded
# library KIVO_MALLOC_LIMIT_PRELOAD, under the emulator too, whose guest
# address space no limit can shrink). A sanitizer build brings its own
# allocator, which then refuses memory past that much resident or asked for
# at once.
with_memory_limit() {
	local megabytes=$1
	shift
	if [ -n "${ASAN_OPTIONS:-}" ]; then
		ASAN_OPTIONS="$ASAN_OPTIONS:allocator_may_return_null=1:soft_rss_limit_mb=$megabytes:max_allocation_size_mb=$megabytes" \
			SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 50 $KIVO_RUN "$@"
	elif [ -n "${KIVO_RUN:-}" ]; then
		SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 50 $KIVO_RUN \
			-E "LD_PRELOAD=$KIVO_MALLOC_LIMIT_PRELOAD" -E "KIVO_MALLOC_LIMIT_MB=$megabytes" "$@"
	else
		LD_PRELOAD="$KIVO_MALLOC_LIMIT_PRELOAD" KIVO_MALLOC_LIMIT_MB="$megabytes" \
			SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 50 "$@"
	fi
}
