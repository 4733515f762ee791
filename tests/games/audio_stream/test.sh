# Streams play at their true speed and loudness to their end, loop, pause
# and resume, and give way to another stream.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
# The loop's bursts are 0.15 s of silence apart; a pause or a hand-over
# leaves at least 0.1 s.
found = sounds(left, right, gap=0.05)
check(len(found) >= 11, "at least eleven sounds", *found)
stream, static = found[0], found[1]
half = 16384 / 2 ** 0.5
for sound in (stream, static):
    check(near(sound.frequency, 440, 3), "440 Hz", sound)
    check(near(sound.seconds, 1.0, 0.03), "the whole second of the file", sound)
    check(near(sound.rms, half, half * 0.05), "half of full scale", sound)
# The loop: a burst every 0.3 s, about 1.0 s of them.
bursts = [s for s in found[2:] if near(s.frequency, 660, 5)]
loop = [s for s in bursts if s.start < found[2].start + 1.2 * RATE]
check(len(loop) >= 3, "the loop repeats", *found)
for a, b in zip(loop, loop[1:]):
    check(near((b.start - a.start) / RATE, 0.3, 0.02), "every 0.3 s", a, b)
    check(near(a.seconds, 0.15, 0.03), "each burst whole", a)
rest = found[2 + len(loop):]
check(len(rest) == 5, "then five sounds", *rest)
quiet, before, after, handover, resumed = rest
check(near(quiet.seconds, 1.0, 0.03) and near(quiet.rms, half / 2, half * 0.03), "half volume", quiet)
check(near(before.seconds + after.seconds, 1.0, 0.045), "paused and resumed where it was", before, after)
# The second stream's 0.15 s burst follows the first stream at once.
end = handover.left[-int(0.13 * RATE):-int(0.02 * RATE)]
check(near(frequency(end), 660, 5), "the second stream took over", handover)
check(near(handover.seconds - 0.15 + resumed.seconds, 1.0, 0.045), "the first went on from where it was", handover, resumed)
PY
