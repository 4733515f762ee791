# A static source sought plays from the sought frame, and tell() gives the
# frame its copy has reached: checked on the recording of a ramp, whose
# values tell which frame of the sound plays.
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
# A copy started with play() right before seek(5) may have been mixed for
# a block in between.
if len(runs) == 7:
    check(runs[-1].first == 0 and runs[-1].length <= 4096, "at most a block before the seek to the end", runs[-1])
    runs = runs[:-1]
check(len(runs) == 6, "six runs", *runs)
waiting, resumed, start, sought, tail, looped = runs
END = 88200 - 4
check(near(waiting.first, 44100, 4), "a silent source sought to 1 s starts there", waiting)
check(near(waiting.last + 1, told["paused"] * RATE, 4), "paused where tell() says", waiting, told)
check(resumed.start - waiting.end >= 0.15 * RATE, "silent while paused", waiting, resumed)
check(near(resumed.first, 11025, 4) and resumed.last == END, "sought while paused: from 0.25 s to the end", resumed)
check(start.first == 0 and sought.start == start.end, "a sounding copy sought goes on at once", start, sought)
check(near(sought.first, 66150, 4) and sought.last == END, "from 1.5 s to the end", sought)
check(near(tail.first, 83790, 4) and tail.last == END, "a looping copy sought to 1.9 s", tail)
check(looped.start == tail.end and looped.first == 0, "then from its start, at once", tail, looped)
check(near(looped.last + 1, told["looped"] * RATE, 4), "looped where tell() says", looped, told)
PY
