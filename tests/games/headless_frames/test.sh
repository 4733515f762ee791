# --frames ends the run after that many frames through kivo.quit, even when
# kivo.quit refuses; --headless picks the dummy drivers unless the
# environment chose others; the engine options are not in the game's arg,
# its own arguments are.
source "$TESTLIB"
failed=0
run() {
	env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER timeout 60 $KIVO_RUN "$KIVO" "$@"
}

# Each case: the arguments, then what the game must print.
check() {
	local name=$1 want=$2
	shift 2
	local out status
	out=$(run "$@" 2> err.txt)
	status=$?
	if [ "$status" -ne 0 ] || [ "$out" != "$(printf '%b' "$want")" ]; then
		echo "$name: status $status, printed:"
		printf '%s\n' "$out"
		echo "--- expected:"
		printf '%b\n' "$want"
		cat err.txt
		failed=1
	fi
}

check "three frames" \
	'arg\t<game> plain\ndrivers\tdummy\tdummy\ndraw 1\ndraw 2\ndraw 3\nquit asked after frame 3, time 1' \
	--headless --frames 3 "$GAME" plain
check "refused quit" \
	'arg\t<game> refuse --frames 9\ndrivers\tdummy\tdummy\ndraw 1\ndraw 2\nquit asked after frame 2, time 1' \
	--frames 2 --headless "$GAME" refuse --frames 9
check "game quits first" \
	'arg\t<game> quit_early\ndrivers\tdummy\tdummy\ndraw 1\ndraw 2\nquit pushed\ttrue\ndraw 3\nquit asked after frame 3, time 1' \
	--headless --frames 50 "$GAME" quit_early
check "--game and --console" \
	'arg\t--console --game <game> plain\ndrivers\tdummy\tdummy\ndraw 1\nquit asked after frame 1, time 1' \
	--console --headless --game "$GAME" --frames 1 plain

# A driver the environment chose is kept (here the disk audio driver,
# which records what plays).
out=$(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0 timeout 60 $KIVO_RUN "$KIVO" --headless --frames 1 "$GAME" plain 2> err.txt)
if ! printf '%s\n' "$out" | grep -qx "drivers	dummy	disk"; then
	echo "environment's driver replaced:"
	printf '%s\n' "$out"
	cat err.txt
	failed=1
fi
exit "$failed"
