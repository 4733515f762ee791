# Captures through the real executable, checked with Pillow against the
# game's own screenshot of each frame: --gif records every frame shown;
# F12 and F11, pushed as key events, save a PNG and a GIF in the save
# folder's screenshots/ and still reach the game; t.workbench = false turns
# them off. A frame of more colours than a GIF palette holds comes back
# within the reduction's error.
source "$TESTLIB"
failed=0
# Pillow is Debian's python3-pil, for Debian's interpreter.
python=/usr/bin/python3
saves="$XDG_DATA_HOME/kivo/capture"
check() {
	$python "$GAME/check_capture.py" "$@" > check.txt 2>&1 || { cat check.txt; return 1; }
}

# --gif: 12 frames drawn (the last one after the last flip), 12 recorded.
# Under the emulator a frame may be shown for less than the 20 ms a GIF
# frame lasts at the least, and gives way to the next: one or two fewer.
recorded=12
if [ -n "${KIVO_RUN:-}" ]; then
	recorded=10-12
fi
timeout 60 $KIVO_RUN "$KIVO" --headless --frames 12 --gif run.gif "$GAME" > out.txt 2> err.txt
status=$?
if [ "$status" -ne 0 ] || ! check gif run.gif "$saves" "$recorded"; then
	echo "--gif: status $status"
	cat out.txt err.txt
	failed=1
fi
rm -rf "$saves"

# The keys: the recording runs from the frame F11 is pressed in (2) to the
# one it is pressed in again (6), that one left out.
timeout 60 $KIVO_RUN "$KIVO" --headless --frames 8 "$GAME" keys > out.txt 2> err.txt
status=$?
shots="$saves/screenshots"
png=$(ls "$shots"/screenshot-????-??-??-001.png 2> /dev/null)
gif=$(ls "$shots"/recording-????-??-??-001.gif 2> /dev/null)
cat > want.txt <<WANT
key f11 in frame 2
Recording to $gif (F11 stops)
key f12 in frame 3
Screenshot saved: $png
key f11 in frame 6
Recording saved: $gif (4 frames)
WANT
if [ "$status" -ne 0 ] || [ -z "$png" ] || [ -z "$gif" ] || ! diff -u want.txt out.txt \
	|| ! check png "$png" "$saves/frame-3.bmp" || ! check gif "$gif" "$saves" 4; then
	echo "keys: status $status"
	ls -l "$shots"
	cat out.txt err.txt
	failed=1
fi
rm -rf "$saves"

# t.workbench = false: the game still gets its keys, and nothing is saved.
timeout 60 $KIVO_RUN "$KIVO" --headless --frames 8 "$GAME" off > out.txt 2> err.txt
status=$?
printf 'key f11 in frame 2\nkey f12 in frame 3\nkey f11 in frame 6\n' > want.txt
if [ "$status" -ne 0 ] || ! diff -u want.txt out.txt || [ -e "$shots" ]; then
	echo "off: status $status"
	ls -l "$shots"
	cat out.txt err.txt
	failed=1
fi
rm -rf "$saves"

# 19200 colours, spread over the whole colour cube, reduced to a palette of
# 256 by giflib's median cut (on 5-bit levels): a colour may move far from a
# box's average (up to 69 levels in one channel here), but only a few do;
# the mean stays under 9.
timeout 60 $KIVO_RUN "$KIVO" --headless --frames 2 --gif gradient.gif "$GAME" gradient > out.txt 2> err.txt
status=$?
if [ "$status" -ne 0 ] || ! check gif gradient.gif "$saves" 2 80 10; then
	echo "gradient: status $status"
	cat out.txt err.txt
	failed=1
fi
exit "$failed"
