# Sound of rates the mixer's cannot be doubled or halved into plays at its
# true speed, as sound data and as streams: four tones of 440 Hz, 0.5 s
# each, to the millisecond, with no click where a stream's buffers meet.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)
check(len(found) == 4, "four tones", *found)
for index, sound in enumerate(found):
    check(near(sound.frequency, 440, 1), "440 Hz", sound)
    check(near(sound.rms, 16384 / 2 ** 0.5, 250), "half of full scale", sound)
    check(max(abs(a - b) for a, b in zip(sound.left, sound.right)) <= 1, "both channels alike", sound)
    # The stretch is found in 10 ms windows; the tone's own first and last
    # samples (it starts and ends on a zero crossing, then rises by about
    # 1000 a sample) give its length to a sample or two.
    near_by = range(max(0, sound.start - WINDOW), min(len(left), sound.end + WINDOW))
    loud = [i for i in near_by if abs(left[i]) > 200]
    seconds = (loud[-1] - loud[0] + 1) / RATE
    check(near(seconds, 0.5, 0.002), "0.5 s long: %.4f s" % seconds, sound)
    if index >= 2:
        # A frame lost or repeated where buffers meet jumps by twice as
        # much as a 440 Hz sine of this level moves in a sample (1027).
        tone = left[loud[0]:loud[-1] + 1]
        jump = max(abs(a - b) for a, b in zip(tone, tone[1:]))
        check(jump <= 1100, "no click: the largest step is %d" % jump, sound)
PY
