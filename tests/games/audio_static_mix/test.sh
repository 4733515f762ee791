# Overlapping copies sum; stop halts every copy; half the source's or
# the master volume halves the level, also while a sound plays.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)
check(len(found) == 5, "five sounds", *found)
both, stopped, quiet, master, changed = found

def level(sound, start, end):
    """The one value the samples hold from start to end seconds into the
    sound, 15 ms off each end (a sound's edges are found to 10 ms)."""
    start, end = start + 0.015, end - 0.015
    values = set(sound.left[int(start * RATE):int(end * RATE)] + sound.right[int(start * RATE):int(end * RATE)])
    check(len(values) == 1, "one level from %.2f to %.2f s" % (start, end), sound, sorted(values)[:8])
    return values.pop()

check(near(both.seconds, 0.5, 0.02) and level(both, 0, 0.5) == 2 * 8191, "two copies sum", both)
check(near(stopped.seconds, 0.2, 0.05) and level(stopped, 0, stopped.seconds) == 2 * 8191, "stop halts both copies", stopped)
check(near(quiet.seconds, 0.5, 0.02) and level(quiet, 0, 0.5) == 4095, "half the source volume", quiet)
check(near(master.seconds, 0.5, 0.02) and level(master, 0, 0.5) == 4095, "half the master volume", master)
check(level(changed, 0, 0.2) == 8191 and level(changed, 0.3, 0.5) == 2047, "volume set while playing", changed)
PY
