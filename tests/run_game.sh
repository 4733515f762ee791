#!/usr/bin/env bash
# Runs one test game headless and checks what it printed.
#   run_game.sh <kivo executable> <game folder> [emulator command...]
# The folder holds main.lua (and often conf.lua) and expected.txt, the exact
# standard output the game must print; the run must exit with status 0.
# Line numbers inside the boot script are printed as N, so tracebacks can be
# compared without tying them to its layout.
# An optional file "args" holds extra arguments placed after the game path.
# An optional test.sh replaces the standard run: it is run with KIVO, KIVO_RUN,
# GAME, TESTLIB (helpers it may source) and a fresh XDG_DATA_HOME in its
# environment, inside an empty working folder, and fails by exiting non-zero.
# It starts the executable, or a copy of it with a game appended, as
#   $KIVO_RUN "$KIVO" ...    (unquoted: a command prefix, split into words)
# KIVO_RUN is the emulator command when the build is for another processor
# (e.g. "qemu-arm-static -cpu arm926 -L <sysroot>") and empty otherwise;
# KIVO is always the real executable file. run_expect in lib.sh starts the
# executable it is given through KIVO_RUN by itself. Under the emulator,
# listing a folder works only on tmpfs, where tools/test.sh puts the working
# folder: a game that lists its own folder needs a copy of it made there.
set -u

KIVO=$(realpath "$1")
GAME=$(realpath "$2")
KIVO_RUN="${*:3}"
TESTLIB="$(dirname "$(realpath "$0")")/lib.sh"
# Shared Lua fixtures, found by require before the game's own files.
LUA_PATH="$(dirname "$(realpath "$0")")/lua/?.lua;;"
export KIVO KIVO_RUN GAME TESTLIB LUA_PATH
source "$TESTLIB"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_DATA_HOME"

if [ -f "$GAME/test.sh" ]; then
	cd "$work" && bash "$GAME/test.sh"
	exit $?
fi

extra=()
if [ -f "$GAME/args" ]; then
	read -r -a extra < "$GAME/args"
fi

cd "$work"
timeout 60 $KIVO_RUN "$KIVO" "$GAME" "${extra[@]}" > "$work/raw" 2> "$work/stderr"
status=$?
normalize_output < "$work/raw" > "$work/stdout"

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
