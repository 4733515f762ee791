# The workbench's command line: --help lists every option and exits;
# --gif and --stats need a file they can write, else the run ends before
# the game starts (status 2); --stats writes one line per frame shown, with
# the counts of what the frame drew; a --gif run that shows no frame fails.
source "$TESTLIB"
failed=0

timeout 60 $KIVO_RUN "$KIVO" --help > out.txt 2> err.txt
status=$?
for option in --game --console --headless --frames --screenshot --gif --stats --help --version F10 F11 F12; do
	if ! grep -q -- "^  .*$option" out.txt; then
		echo "--help: $option is not listed"
		failed=1
	fi
done
if [ "$status" -ne 0 ] || [ -s err.txt ] || ! grep -q '^usage: kivo' out.txt; then
	echo "--help: status $status"
	cat out.txt err.txt
	failed=1
fi

while IFS='|' read -r message args; do
	read -r -a words <<< "$args"
	timeout 60 $KIVO_RUN "$KIVO" "${words[@]}" "$GAME" > out.txt 2> err.txt
	status=$?
	if [ "$status" -ne 2 ] || [ -s out.txt ] || [ "$(head -1 err.txt)" != "kivo: $message" ]; then
		echo "'${args}': status $status (expected 2), printed:"
		cat out.txt err.txt
		failed=1
	fi
done <<'CASES'
--gif needs a file name|--gif --frames 3
--stats needs a file name|--stats --frames 3
Could not record to nowhere/run.gif: No such file or directory|--gif nowhere/run.gif
Could not write the stats to nowhere/stats.txt: No such file or directory|--stats nowhere/stats.txt
CASES

# Five frames drawn, four of them shown: four lines after the header, each
# with one draw call more than the empty frame's and glyphs for the text.
timeout 60 $KIVO_RUN "$KIVO" --headless --frames 5 --stats stats.txt "$GAME" > out.txt 2> err.txt
status=$?
if [ "$status" -ne 0 ] || ! awk '
	NR == 1 { for (i = 2; i <= NF; i++) column[$i] = i - 1; next }
	$column["draws"] != 1 || $column["shapes"] != 1 || $column["glyphs"] != 7 || $column["estimate_ms"] <= 0 { bad = 1 }
	END { exit bad || NR != 5 }' stats.txt; then
	echo "--stats: status $status"
	cat stats.txt out.txt err.txt
	failed=1
fi

# No screen, no frame: the recording fails and says so.
mkdir noscreen
printf 'function kivo.conf(t) t.modules.graphics = false end\n' > noscreen/conf.lua
printf 'function kivo.update() end\n' > noscreen/main.lua
timeout 60 $KIVO_RUN "$KIVO" --headless --frames 3 --gif none.gif noscreen > out.txt 2> err.txt
status=$?
if [ "$status" -ne 1 ] || ! grep -qx 'kivo: no GIF recorded: no frame was shown' err.txt; then
	echo "no screen: status $status (expected 1)"
	cat out.txt err.txt
	failed=1
fi
exit "$failed"
