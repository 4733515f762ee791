# A command line the engine cannot use ends before any game code with status
# 2, the problem (and, for an option, the usage) on standard error and
# nothing on standard output. After the game path, every argument is the
# game's own.
source "$TESTLIB"
failed=0
# Each case: the message, then the arguments before the game path.
while IFS='|' read -r message args; do
	read -r -a words <<< "$args"
	timeout 60 $KIVO_RUN "$KIVO" "${words[@]}" "$GAME" > out.txt 2> err.txt
	status=$?
	if [ "$status" -ne 2 ] || [ -s out.txt ] || [ "$(head -1 err.txt)" != "kivo: $message" ]; then
		echo "'${args}': status $status (expected 2), printed:"
		cat out.txt err.txt
		failed=1
	fi
	case $message in
	cannot*) ;;
	*) grep -q "^usage: kivo \[options\] \[game \[arguments...\]\]$" err.txt || { echo "'${args}': no usage"; failed=1; } ;;
	esac
done <<'CASES'
unknown option --bogus|--bogus
unknown option --Headless|--headless --Headless
unknown option --frames=3|--frames=3
--frames needs a positive whole number of frames, not '0'|--frames 0
--frames needs a positive whole number of frames, not '-3'|--frames -3
--frames needs a positive whole number of frames, not '2.5'|--frames 2.5
--frames needs a positive whole number of frames, not '1e3'|--frames 1e3
--frames needs a number of frames|--frames --headless
--screenshot needs a file name|--screenshot --frames 3
cannot write the screenshot: nowhere/shot.bmp: No such file or directory|--screenshot nowhere/shot.bmp
--scale needs a whole number from 1 to 8, not '0'|--scale 0
--scale needs a whole number from 1 to 8, not '9'|--scale 9
--scale needs a whole number from 1 to 8, not '2.5'|--scale 2.5
--scale needs a scale, a whole number from 1 to 8|--scale --watch
CASES

# An option that ends the command line without its value.
timeout 60 $KIVO_RUN "$KIVO" --headless --frames > out.txt 2> err.txt
if [ $? -ne 2 ] || [ "$(head -1 err.txt)" != "kivo: --frames needs a number of frames" ]; then
	echo "--frames at the end accepted"
	cat out.txt err.txt
	failed=1
fi

# --help prints the usage, with every option, on standard output.
timeout 60 $KIVO_RUN "$KIVO" --help > out.txt 2> err.txt
status=$?
for option in console headless frames screenshot scale watch help version; do
	if ! grep -q "^  --$option" out.txt; then
		echo "--help: no line for --$option"
		failed=1
	fi
done
if [ "$status" -ne 0 ] || [ -s err.txt ] || ! head -1 out.txt | grep -q "^usage: kivo"; then
	echo "--help: status $status, printed:"
	cat out.txt err.txt
	failed=1
fi

# After the game path the same words are the game's arguments.
echo "ran	$GAME	--bogus	--frames	0" > want.txt
run_expect want.txt "$KIVO" --headless "$GAME" --bogus --frames 0 || failed=1
exit "$failed"
