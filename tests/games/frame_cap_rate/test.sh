# The frame cap on the real clock, checked only from below (a loaded
# machine or an emulator is slower, never faster): a game at t.fps = 30
# spends at least 0.45 s on 16 frames, and the default screen, which caps
# itself at 60, at least 0.45 s on 30.
source "$TESTLIB"
failed=0
run_expect "$GAME/expected.txt" "$KIVO" --headless --frames 16 "$GAME" || failed=1

start=$(date +%s%N)
timeout 60 $KIVO_RUN "$KIVO" --headless --frames 30 > out.txt 2> err.txt
status=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
if [ "$status" -ne 0 ] || [ "$elapsed_ms" -lt 450 ]; then
	echo "default screen: status $status, 30 frames in $elapsed_ms ms"
	cat out.txt err.txt
	failed=1
fi
exit "$failed"
