# SIGINT and SIGTERM ask the game to quit. Lua code still running a second
# later is interrupted with the error "interrupted", printed as every error
# is, and the run ends at once with status 128 + the signal, error screen
# or not; a second signal ends the process at once with that status.
source "$TESTLIB"
failed=0

# run <name> <signals> <arguments...>: starts the game, waits until it is
# ready, sends it the signals (a name each, half a second apart) and leaves
# its exit status in $status and its output in out.txt. A game still
# running a minute later is killed (status 137).
run() {
	local name=$1 signals=$2
	shift 2
	# No output of an earlier run may pass for this one's.
	rm -f out.txt err.txt
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $KIVO_RUN "$KIVO" "$@" > out.txt 2> err.txt &
	local pid=$! waited=0
	until grep -qsx ready out.txt; do
		if [ "$waited" -ge 600 ] || ! kill -0 "$pid" 2> /dev/null; then
			echo "$name: never ready"
			kill -KILL "$pid" 2> /dev/null
			wait "$pid"
			status=none
			return
		fi
		sleep 0.1
		waited=$((waited + 1))
	done
	for signal in $signals; do
		kill -s "$signal" "$pid"
		sleep 0.5
	done
	waited=0
	while kill -0 "$pid" 2> /dev/null && [ "$waited" -lt 600 ]; do
		sleep 0.1
		waited=$((waited + 1))
	done
	kill -KILL "$pid" 2> /dev/null
	wait "$pid"
	status=$?
}

# check <name> <status> <line>: the status, and a line the output must hold.
check() {
	if [ "$status" != "$2" ] || ! grep -qxF "$3" <(normalize_output < out.txt); then
		echo "$1: status $status (expected $2), printed:"
		cat out.txt err.txt
		echo "--- expected the line: $3"
		failed=1
	fi
}

# Stuck for ever: interrupted where it loops, and no error screen waits,
# whether or not the run is attended.
for options in "" "--headless" "--frames 100"; do
	run "stuck $options" TERM $options "$GAME" stuck
	check "stuck $options" 143 'Error: [string "main.lua"]:28: interrupted'
	[ "$(tail -1 out.txt)" = "	[C]: in function 'xpcall'" ] || { echo "stuck $options: no traceback"; failed=1; }
done
run "stuck in main.lua" INT "$GAME" stuck_main
check "stuck in main.lua" 130 'Error: [string "main.lua"]:17: interrupted'

# A game that quits when asked ends as it would on a quit event.
run quits INT "$GAME" quits
check quits 0 "quit asked"
if grep -q interrupted out.txt; then
	echo "quits: interrupted"
	failed=1
fi

# A game that refuses runs on for a second, then is interrupted.
run refuses TERM "$GAME" refuses
check refuses 143 "quit asked"
if ! grep -q "^Error: .*: interrupted$" out.txt; then
	echo "refuses: not interrupted"
	cat out.txt
	failed=1
fi

# A second signal does not wait for Lua code to run again.
run sleeps "TERM INT" "$GAME" sleeps
check sleeps 130 ready
run "sleeps, the same signal twice" "TERM TERM" "$GAME" sleeps
check "sleeps, the same signal twice" 143 ready

# timeout(1) sends its one signal to the game and to the game's process
# group, so it may arrive twice at once: that is still one request.
for case in quits stuck; do
	rm -f out.txt
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --preserve-status -k 60 6 $KIVO_RUN "$KIVO" "$GAME" "$case" > out.txt 2> err.txt
	status=$?
	if [ "$case" = quits ]; then
		check "timeout, quits" 0 "quit asked"
	else
		check "timeout, stuck" 143 'Error: [string "main.lua"]:28: interrupted'
	fi
done
exit "$failed"
