# Nine sounds at once are all heard, 256 copies of one too; pausing and
# stopping every source silences them, resuming brings them back.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)
check(len(found) == 4, "four sounds: nine, nine resumed, the copies, one more", *found)
nine, resumed, copies, one = found

def level(sound, start, end):
    """The one value the samples hold from start to end seconds into the
    sound."""
    values = set(sound.left[int(start * RATE):int(end * RATE)] + sound.right[int(start * RATE):int(end * RATE)])
    check(len(values) == 1, "one level from %.2f to %.2f s" % (start, end), sound, sorted(values)[:8])
    return values.pop()

# A block may be mixed between two plays of one step, so a sound's first
# 50 ms are not looked at for its level.
for sound in (nine, resumed):
    check(near(sound.seconds, 0.3, 0.1) and level(sound, 0.06, sound.seconds - 0.015) == 9 * 1638, "nine sounds together", sound)
check(near((resumed.start - nine.end) / RATE, 0.2, 0.1), "silent while paused", nine, resumed)
# The 256 plays take a while on a slow build (ThreadSanitizer, the
# emulator), and the mixer goes on meanwhile: the copies are checked
# together over their last 0.2 s, and stopped 0.3 s after the last started.
check(0.25 <= copies.seconds <= 0.6 and level(copies, copies.seconds - 0.2, copies.seconds - 0.015) == 256 * 32, "256 copies together", copies)
check(near(one.seconds, 0.2, 0.03) and level(one, 0.015, one.seconds - 0.015) == 3276, "a channel to be had after the stop", one)
PY
