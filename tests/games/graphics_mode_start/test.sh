# A screen size in conf.lua that cannot be a screen stops the start with
# "Could not set screen mode" (an unattended run then ends with status 1),
# where the game ran on with no screen and no word of why.
source "$TESTLIB"
failed=0
# Each case: the size, then the first line printed and the status.
while IFS='|' read -r size first want; do
	timeout 60 $KIVO_RUN "$KIVO" --headless "$GAME" "$size" > out.txt 2> err.txt
	status=$?
	if [ "$status" -ne "$want" ] || [ "$(head -1 out.txt | normalize_output)" != "$first" ]; then
		echo "$size: status $status (expected $want), printed:"
		cat out.txt err.txt
		failed=1
	fi
done <<'CASES'
0x240|Error: [string "boot.lua"]:N: Could not set screen mode|1
320x-1|Error: [string "boot.lua"]:N: Could not set screen mode|1
16385x240|Error: [string "boot.lua"]:N: Could not set screen mode|1
200x100|screen	true	200	100|0
CASES
exit "$failed"
