# Sound data of every rate, size and channel count plays at its true speed
# and loudness: six tones of 440 Hz, 0.4 s each, alike in both channels.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)
check(len(found) == 6, "six tones", *found)
for sound in found:
    check(near(sound.frequency, 440, 3), "440 Hz", sound)
    check(near(sound.seconds, 0.4, 0.03), "0.4 s long", sound)
    # Half of full scale: a sine's rms is its amplitude over the root of 2.
    check(near(sound.rms, 16384 / 2 ** 0.5, 250), "half of full scale", sound)
    check(max(abs(a - b) for a, b in zip(sound.left, sound.right)) <= 1, "both channels alike", sound)
PY
