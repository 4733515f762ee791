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
