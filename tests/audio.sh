# Helpers for the audio test games' test.sh: run the game recording what
# the mixer plays, then check the recording with recording.py.

# record_game <expected file>: runs $GAME headless with SDL's disk audio
# driver writing to recorded.raw in the working folder (a buffer every
# 10 ms, faster than real time: the games time themselves by the recording)
# and fails when it exits with a status other than 0 or prints other than
# the expected file.
record_game() {
	local expected=$1 status
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$PWD/recorded.raw" SDL_DISKAUDIODELAY=10 \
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
