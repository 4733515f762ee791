# A sound device that cannot open: SDL's message is printed and the game
# runs on with the silent module.
source "$TESTLIB"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=nosuchdriver timeout 60 $KIVO_RUN "$KIVO" "$GAME" > printed.txt 2> errors.txt
status=$?
[ "$status" -eq 0 ] || { echo "status $status"; cat printed.txt errors.txt; exit 1; }
diff -u "$GAME/expected.txt" printed.txt || { cat errors.txt; exit 1; }
