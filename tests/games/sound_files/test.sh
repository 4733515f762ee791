# Each kind of sound file in a run of its own, so that a crash or a hang
# shows which kind it was; then half-second WAV files played and recorded
# with SDL's disk driver last half a second each.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
failed=0
for part in wav midi ogg capitals; do
	run_expect "$GAME/expected/$part.txt" "$KIVO" "$GAME" "$part" || failed=1
done
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$PWD/recorded.raw" SDL_DISKAUDIODELAY=10 \
	timeout 200 $KIVO_RUN "$KIVO" "$GAME" playback > printed.txt 2> errors.txt
status=$?
if [ "$status" -ne 0 ] || ! normalize_output < printed.txt | diff -u "$GAME/expected/playback.txt" -; then
	echo "the playback run exited with status $status or printed other than expected/playback.txt"
	cat errors.txt
	exit 1
fi
analyse <<'PY' || failed=1
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)
check(len(found) == 4, "four tones", *found)
for sound in found:
    check(near(sound.frequency, 440, 3), "440 Hz", sound)
    check(near(sound.seconds, 0.5, 0.03), "0.5 s long", sound)
    check(max(abs(a - b) for a, b in zip(sound.left, sound.right)) <= 1, "both channels alike", sound)
PY
exit "$failed"
