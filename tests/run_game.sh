#!/usr/bin/env bash
# Runs one test game headless and checks what it printed.
#   run_game.sh <kivo executable> <game folder>
# The folder holds main.lua (and often conf.lua) and expected.txt, the exact
# standard output the game must print; the run must exit with status 0.
# An optional file "args" holds extra arguments placed after the game path.
# An optional test.sh replaces the standard run: it is run with KIVO, GAME and
# a fresh XDG_DATA_HOME in its environment and fails by exiting non-zero.
set -u

KIVO=$(realpath "$1")
GAME=$(realpath "$2")
export KIVO GAME

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_DATA_HOME"

if [ -f "$GAME/test.sh" ]; then
	cd "$work" && exec bash "$GAME/test.sh"
fi

extra=()
if [ -f "$GAME/args" ]; then
	read -r -a extra < "$GAME/args"
fi

cd "$work"
timeout 60 "$KIVO" "$GAME" "${extra[@]}" > "$work/stdout" 2> "$work/stderr"
status=$?

failed=0
if [ "$status" -ne 0 ]; then
	echo "exit status $status, expected 0"
	failed=1
fi
if ! diff -u "$GAME/expected.txt" "$work/stdout"; then
	echo "standard output differs from expected.txt (above: - expected, + printed)"
	failed=1
fi
if [ "$failed" -ne 0 ] && [ -s "$work/stderr" ]; then
	echo "--- standard error:"
	cat "$work/stderr"
fi
exit "$failed"
