# A stream sought plays from the sought frame, and tell() gives the frame
# the mixer has taken: checked on the recording of a ramp streamed from a
# WAV file, whose values tell which frame of the sound plays.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
check(left == right, "mono played on both sides")
told = tells("errors.txt")
runs = ramp_runs(left)
check(len(runs) == 5, "five runs", *runs)
waiting, resumed, sought, tail, looped = runs
END = 88200 - 4
check(near(waiting.first, 44100, 4), "a stream sought to 1 s before it plays starts there", waiting)
check(near(waiting.last + 1, told["paused"] * RATE, 4), "paused where tell() says", waiting, told)
check(resumed.start - waiting.end >= 0.15 * RATE, "silent while paused", waiting, resumed)
check(near(resumed.first, waiting.last + 4, 4), "resumed where it was", waiting, resumed)
check(sought.start == resumed.end and near(sought.first, 22050, 4), "sought to 0.5 s while playing, at once", resumed, sought)
check(sought.last == END, "then to the end", sought)
check(near(tail.first, 83790, 4) and tail.last == END, "a looping stream sought to 1.9 s", tail)
check(looped.start == tail.end and looped.first == 0, "then from its start, at once", tail, looped)
check(near(looped.last + 1, told["looped"] * RATE, 4), "looped where tell() says", looped, told)
PY
