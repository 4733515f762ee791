#!/usr/bin/env bash
# Runs one example game headless and checks that it ran cleanly and drew.
#   examples.sh <kivo executable> <example folder> [emulator command...]
# The example runs for some frames (fewer under the emulator, which is much
# slower) with a fresh save folder, then quits through the normal quit path.
# It passes when it exits with status 0, prints no "Error:" line, and its
# last frame is not a single colour.
set -u

KIVO=$(realpath "$1")
GAME=$(realpath "$2")
KIVO_RUN="${*:3}"
root="$(dirname "$(realpath "$0")")/.."

frames=120
if [ -n "$KIVO_RUN" ]; then
	frames=30
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME"
cd "$work"

timeout 60 $KIVO_RUN "$KIVO" --headless --frames "$frames" --screenshot last.bmp "$GAME" > stdout.txt 2> stderr.txt
status=$?

failed=0
if [ "$status" -ne 0 ]; then
	echo "exit status $status, expected 0"
	failed=1
fi
if grep -q "^Error:" stdout.txt; then
	echo "the example raised an error"
	failed=1
fi
if [ ! -f last.bmp ]; then
	echo "no screenshot was saved"
	failed=1
elif ! python3 - "$root/tools" last.bmp <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from bmp2png import read_bmp
with open(sys.argv[2], "rb") as f:
    width, height, rows = read_bmp(f.read())
colours = {row[i:i + 3] for row in rows for i in range(0, len(row), 3)}
if len(colours) < 2:
    sys.exit("the last frame is a single colour")
PY
then
	failed=1
fi
if [ "$failed" -ne 0 ]; then
	echo "--- standard output:"
	cat stdout.txt
	echo "--- standard error:"
	cat stderr.txt
fi
exit "$failed"
