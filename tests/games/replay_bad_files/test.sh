# A recording that cannot be replayed, and option values that cannot be
# used, are refused before the game starts: a message on standard error
# naming the file and the line at fault, exit status 2, nothing run.
set -u

header='kivo-replay 1 0.7.0 320x240\nseed none\nclock measured\n'

# Each case: the file's name, its text (printf %b; "-" for no file), and
# the message expected after "kivo: <name>".
cases=(
	"missing.txt|-|: cannot read the recording: No such file or directory"
	"empty.txt||:1: the file is empty"
	"header.txt|kivo-replay 1 0.7.0 320x240\n|:2: the file ends inside its header: it is truncated"
	"noend.txt|${header}frame 0.1\nkp a 97\n|:6: the file ends before its end line: it is truncated"
	"cut.txt|${header}frame 0.1\nkp a|:5: the line is cut short: the file is truncated"
	"version.txt|kivo-replay 2 0.7.0 320x240\nseed none\nclock measured\nend 0\n|:1: format version 2, but this Kivo reads version 1"
	"other.txt|P6 320 240 255\n|:1: not a Kivo recording: the first line must be 'kivo-replay <format> <version> <width>x<height>'"
	"size.txt|kivo-replay 1 0.7.0 640x480\nseed none\nclock measured\nend 0\n|:1: recorded on a screen of 640x480, but the game's screen is 320x240"
	"badsize.txt|kivo-replay 1 0.7.0 320by240\nseed none\nclock measured\nend 0\n|:1: the screen size '320by240' is not <width>x<height>"
	"seed.txt|kivo-replay 1 0.7.0 320x240\nseed -4\nclock measured\nend 0\n|:2: the seed '-4' is not a whole number from 0 to 2147483647"
	"clock.txt|kivo-replay 1 0.7.0 320x240\nseed 1\nclock fixed 0\nend 0\n|:3: the fixed dt '0' is not a positive number of seconds"
	"event.txt|${header}frame 0.1\nzz 1\nend 1\n|:5: no event or line is named 'zz'"
	"key.txt|${header}frame 0.1\nkp A 65\nend 1\n|:5: no key is named 'A'"
	"button.txt|${header}frame 0.1\nmp 1 2 left\nend 1\n|:5: no mouse button is named 'left'"
	"count.txt|${header}frame 0.1\nmp 1 2\nend 1\n|:5: 'mp' takes 3 values, not 2"
	"range.txt|${header}frame 0.1\nmm 1 2 3 40000\nend 1\n|:5: a value of 'mm' is not a whole number in its range"
	"number.txt|${header}frame 0.1\njp 0 x\nend 1\n|:5: a value of 'jp' is not a whole number in its range"
	"spaces.txt|${header}frame 0.1\nkp  a 97\nend 1\n|:5: an empty line, or words not separated by single spaces"
	"dt.txt|${header}frame -0.5\nend 1\n|:4: a frame line must be 'frame <seconds>', with a number of 0 or more"
	"nan.txt|${header}frame nan\nend 1\n|:4: a frame line must be 'frame <seconds>', with a number of 0 or more"
	"frames.txt|${header}frame 0.1\nend 2\n|:5: the end line must be 'end <frames>', with the number of frame lines (1)"
	"after.txt|${header}end 0\nframe 0.1\n|:5: nothing may follow the end line"
)

failed=0
check() {
	local label=$1 expected=$2
	shift 2
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 $KIVO_RUN "$KIVO" --headless "$@" "$GAME" > out.txt 2> err.txt
	local status=$?
	if [ "$status" -ne 2 ]; then
		echo "$label: exit status $status, expected 2"
		failed=1
	fi
	if [ -s out.txt ]; then
		echo "$label: the game ran:"
		cat out.txt
		failed=1
	fi
	if [ "$(head -1 err.txt)" != "$expected" ]; then
		echo "$label: standard error says"
		cat err.txt
		echo "  expected: $expected"
		failed=1
	fi
}

for c in "${cases[@]}"; do
	IFS='|' read -r name text message <<< "$c"
	rm -f "$name"
	if [ "$text" != "-" ]; then
		printf '%b' "$text" > "$name"
	fi
	check "$name" "kivo: $name$message" --replay "$name"
done

# Option values that cannot be used: the arguments, then the message.
printf '%b' "${header}end 0\n" > good.txt
options=(
	"--fixed-dt 0|--fixed-dt needs a positive number of seconds (such as 0.02 or 1/60), not '0'"
	"--fixed-dt 1/0|--fixed-dt needs a positive number of seconds (such as 0.02 or 1/60), not '1/0'"
	"--fixed-dt fast|--fixed-dt needs a positive number of seconds (such as 0.02 or 1/60), not 'fast'"
	"--fixed-dt -0.1|--fixed-dt needs a positive number of seconds (such as 0.02 or 1/60), not '-0.1'"
	"--fixed-dt --fast|--fixed-dt needs a number of seconds"
	"--seed 2147483648|--seed needs a whole number from 0 to 2147483647, not '2147483648'"
	"--seed 1.5|--seed needs a whole number from 0 to 2147483647, not '1.5'"
	"--record --fast|--record needs a file name"
	"--record no/such/folder/run.txt|cannot write the recording no/such/folder/run.txt: No such file or directory"
	"--record run.txt --replay good.txt|--record and --replay cannot be used together"
	"--replay good.txt --seed 3|--replay takes the dt and the seed from its recording: leave out --fixed-dt and --seed"
	"--replay good.txt --fixed-dt 1/60|--replay takes the dt and the seed from its recording: leave out --fixed-dt and --seed"
)
for o in "${options[@]}"; do
	IFS='|' read -r arguments message <<< "$o"
	# shellcheck disable=SC2086
	check "$arguments" "kivo: $message" $arguments
done
exit "$failed"
