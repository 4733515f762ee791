# Stop silences every copy of a static source, even looping ones; an older
# copy keeps the source playing; pausing and playing again resumes the one
# copy; rewinding starts the sound again, also while paused.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)

def level(sound, start, end):
    """The one value the samples hold from start to end seconds into the
    sound."""
    values = set(sound.left[int(start * RATE):int(end * RATE)] + sound.right[int(start * RATE):int(end * RATE)])
    check(len(values) == 1, "one level from %.2f to %.2f s" % (start, end), sound, sorted(values)[:8])
    return values.pop()

# The constant levels come first, the tones after them. A block may be
# mixed between two calls of one step, so a sound's first 50 ms are not
# looked at for its level, and the paused effect may show a first blip.
levels = [s for s in found if s.frequency == 0]
tones = [s for s in found if s.frequency > 0]
check(len(levels) >= 3 and len(tones) == 3, "the level sounds, then three tone sounds", *found)
twice, older, effect = levels[0], levels[1], levels[2:]
check(near(twice.seconds, 0.3, 0.1) and level(twice, 0.06, twice.seconds - 0.015) == 6552, "two looping copies until stopped", twice)
check(near(older.seconds, 0.4, 0.1), "the looping copy until stopped", older)
check(level(older, 0.06, 0.185) == 6552 and level(older, 0.25, older.seconds - 0.015) == 3276, "two copies, then the older one", older)
check(near(sum(s.seconds for s in effect), 0.5, 0.05), "the paused effect heard once, whole", *effect)
check(all(level(s, 0.015, s.seconds - 0.015) == 3276 for s in effect if s.seconds > 0.05), "one copy of the effect", *effect)

def part(sound, start, end):
    return frequency(sound.left[int(start * RATE):int(end * RATE)])

rewound, before, after = tones
check(near(rewound.seconds, 0.8, 0.05), "0.2 s, then the whole sound again", rewound)
check(near(part(rewound, 0.02, 0.45), 440, 3) and near(part(rewound, 0.55, 0.78), 880, 3), "440 Hz until the second start's second tone", rewound)
check(near(before.seconds, 0.2, 0.05) and near(before.frequency, 440, 3), "played until paused", before)
check(near(after.seconds, 0.6, 0.03), "the whole sound after the resume", after)
check(near(part(after, 0.02, 0.28), 440, 3) and near(part(after, 0.32, 0.58), 880, 3), "from its start", after)
PY
