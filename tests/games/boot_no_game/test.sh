# A game path that names no game (nothing there, a file that is no archive)
# is an error that says so, on standard
# output and on the error screen, and an unattended run ends with status 1;
# only a start that names no game shows the default screen.
source "$TESTLIB"
failed=0
echo "not a zip" > notes.txt
# Each case: the arguments, then the first line printed and the status.
while IFS='|' read -r args first want; do
	read -r -a words <<< "$args"
	timeout 60 $KIVO_RUN "$KIVO" "${words[@]}" > out.txt 2> err.txt
	status=$?
	if [ "$status" -ne "$want" ] || [ "$(head -1 out.txt)" != "$first" ]; then
		echo "'$args': status $status (expected $want), printed:"
		cat out.txt err.txt
		failed=1
	fi
done <<'CASES'
--headless mygmae|Error: No game at mygmae.|1
--frames 5 --game ../nowhere/mygame.zip|Error: No game at ../nowhere/mygame.zip.|1
--headless --frames 5 notes.txt|Error: No game at notes.txt.|1
--headless --frames 5||0
CASES

# The error screen shows it: its blue background, 89 157 220 as the 16-bit
# screen holds it, in the first pixel of the picture's rows.
timeout 60 $KIVO_RUN "$KIVO" --headless --frames 30 --screenshot shot.bmp mygmae > out.txt 2> err.txt
status=$?
pixel=$(od -An -tu1 -j "$(od -An -tu4 -j10 -N4 shot.bmp | tr -d ' ')" -N3 shot.bmp | tr -s ' ')
if [ "$status" -ne 1 ] || [ "$pixel" != " 222 158 90" ]; then
	echo "screenshot: status $status (expected 1), first pixel (b g r)$pixel"
	cat out.txt err.txt
	failed=1
fi
exit "$failed"
