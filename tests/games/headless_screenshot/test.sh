# --screenshot writes the last frame drawn, as the game's own screenshot of
# it encodes it, to a path relative to the working folder; the error screen
# of an unattended run is its last frame, and the run ends with status 1; a
# game without a screen saves nothing, leaves no old file, and fails.
source "$TESTLIB"
failed=0
saves="$XDG_DATA_HOME/kivo/shots"

timeout 60 $KIVO_RUN "$KIVO" --headless --frames 5 --screenshot out.bmp "$GAME" frames > out.txt 2> err.txt
status=$?
if [ "$status" -ne 0 ] || ! cmp -s out.bmp "$saves/last.bmp" || cmp -s out.bmp "$saves/previous.bmp"; then
	echo "frames: status $status; out.bmp is not the last frame"
	ls -l out.bmp "$saves"
	cat out.txt err.txt
	failed=1
fi
if [ -e "$saves/out.bmp" ]; then
	echo "frames: the screenshot went to the save folder"
	failed=1
fi

# The error screen: its blue background, 89 157 220 as the 16-bit screen
# holds it, in the bottom-left pixel (the first one of the BMP's rows).
printf 'junk' > error.bmp
timeout 60 $KIVO_RUN "$KIVO" --headless --frames 50 --screenshot error.bmp "$GAME" error > out.txt 2> err.txt
status=$?
pixel=$(od -An -tu1 -j "$(od -An -tu4 -j10 -N4 error.bmp | tr -d ' ')" -N3 error.bmp | tr -s ' ')
if [ "$status" -ne 1 ] || [ "$pixel" != " 222 158 90" ] || ! grep -q "^Error: .*frame 3 went wrong" out.txt; then
	echo "error: status $status (expected 1), first pixel (b g r)$pixel"
	cat out.txt err.txt
	failed=1
fi

printf 'old picture' > none.bmp
timeout 60 $KIVO_RUN "$KIVO" --headless --frames 2 --screenshot none.bmp "$GAME" no_screen > out.txt 2> err.txt
status=$?
if [ "$status" -ne 1 ] || [ -e none.bmp ] || ! grep -qx "kivo: no screenshot saved: the game opened no screen" err.txt; then
	echo "no screen: status $status (expected 1), none.bmp left: $([ -e none.bmp ] && echo yes || echo no)"
	cat out.txt err.txt
	failed=1
fi
exit "$failed"
