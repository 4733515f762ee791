# Helpers for the audio test games' test.sh: run the game recording what
# the mixer plays, then check the recording with recording.py.

# record_game <expected file>: runs $GAME headless with SDL's disk audio
# driver writing to recorded.raw in the working folder and fails when it
# exits with a status other than 0 or prints other than the expected file.
# The driver writes a buffer of 46 ms every 10 ms, faster than real time:
# the games time themselves by the recording, one step a frame at most.
# Under the emulator a frame takes long enough for several buffers to pass,
# so there it writes one every 40 ms, near real time.
record_game() {
	local expected=$1 status delay=10
	if [ -n "${KIVO_RUN:-}" ]; then
		delay=40
	fi
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$PWD/recorded.raw" SDL_DISKAUDIODELAY=$delay \
		timeout 200 $KIVO_RUN "$KIVO" "$GAME" > printed.txt 2> errors.txt
	status=$?
	if [ "$status" -ne 0 ]; then
		echo "the game exited with status $status"
		cat printed.txt errors.txt
		return 1
	fi
	if ! normalize_output < printed.txt | diff -u "$expected" -; then
		echo "standard output differs from $expected"
		cat errors.txt
		return 1
	fi
}

# analyse: runs the Python program on standard input with recording.py
# importable and the recording's path as its argument.
analyse() {
	PYTHONPATH="$(dirname "$TESTLIB")" python3 - "$PWD/recorded.raw"
}
