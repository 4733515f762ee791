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

# with_xvfb <command> [arguments...]: runs the command with DISPLAY set to
# an X server of its own (Xvfb, 640x480 at 16 bits), which is stopped
# afterwards; returns the command's status. The server picks a free display
# number itself, so tests running side by side never share one; the
# command starts once the server answers (asked with xdotool). The server
# never resets: by default it would, each time its last client leaves, and
# refuse connections meanwhile.
with_xvfb() {
	local fifo pid display status
	fifo=$(mktemp -u)
	mkfifo "$fifo"
	Xvfb -displayfd 3 -screen 0 640x480x16 -nolisten tcp -noreset 3> "$fifo" > /dev/null 2>&1 &
	pid=$!
	read -r display < "$fifo"
	rm -f "$fifo"
	for _ in $(seq 100); do
		[ -n "$display" ] && DISPLAY=":$display" xdotool getdisplaygeometry > /dev/null 2>&1 && break
		sleep 0.05
	done
	if [ -z "$display" ]; then
		echo "Xvfb did not start"
		return 1
	fi
	DISPLAY=":$display" "$@"
	status=$?
	kill "$pid" 2> /dev/null
	wait "$pid" 2> /dev/null
	return "$status"
}

# xvfb_window: the first visible window of the X server in DISPLAY, once one
# shows (within 30 seconds); nothing if none does.
xvfb_window() {
	local window
	for _ in $(seq 300); do
		window=$(xdotool search --onlyvisible --name '.' 2> /dev/null | head -1)
		if [ -n "$window" ]; then
			echo "$window"
			return 0
		fi
		sleep 0.1
	done
	return 1
}
