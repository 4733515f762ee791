# A paused static source resumes where it was; one played again after its
# end starts over; a looping one repeats until stopped, then goes silent.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)
check(len(found) == 4, "four sounds: before and after the pause, the replay, the loop", *found)
before, after, replay, loop = found

def part(sound, start, end):
    return frequency(sound.left[int(start * RATE):int(end * RATE)])

check(near(before.seconds, 0.15, 0.1) and near(before.frequency, 440, 3), "played until paused", before)
# After the pause: the rest of the 440 Hz part, then the 880 Hz part.
check(near(before.seconds + after.seconds, 0.6, 0.045), "nothing lost or repeated over the pause", before, after)
check(near(part(after, 0, after.seconds - 0.35), 440, 5), "resumed inside the first tone", after)
check(near(part(after, after.seconds - 0.28, after.seconds - 0.02), 880, 5), "then the second tone", after)
check(near(replay.seconds, 0.6, 0.03), "played again from its start", replay)
check(near(part(replay, 0.02, 0.28), 440, 3) and near(part(replay, 0.32, 0.58), 880, 3), "both tones again", replay)
check(near(loop.seconds, 0.7, 0.15) and near(loop.frequency, 440, 3), "looped until stopped", loop)
PY
