# t.screen.scale takes a whole number from 1 to 8, or 0 (nil too) for the
# largest that fits the display; anything else is the
# game's error, shown before main.lua runs. The game still gets its 320x240
# screen (under SDL's dummy driver every window has scale 1).
source "$TESTLIB"
failed=0
while IFS='|' read -r value message; do
	timeout 60 $KIVO_RUN "$KIVO" --headless "$GAME" "$value" > out.txt 2> err.txt
	status=$?
	first=$(head -1 out.txt | normalize_output)
	if [ -z "$message" ] && { [ "$status" -ne 0 ] || [ "$first" != "ran at 320x240" ]; }; then
		echo "scale $value: status $status, printed:"
		cat out.txt err.txt
		failed=1
	elif [ -n "$message" ] && { [ "$status" -ne 1 ] || [ "$first" != "Error: [string \"boot.lua\"]:N: t.screen.scale must be a whole number from 1 to 8 (0 for the largest that fits), not $message" ]; }; then
		echo "scale $value: status $status (expected 1), printed:"
		cat out.txt err.txt
		failed=1
	fi
done <<'CASES'
1|
8|
0|
nil|
-1|-1
9|9
2.5|2.5
"2"|2
true|true
CASES
exit "$failed"
