# The master volume a worker thread sets is what is heard, on a static and
# a streaming source; the ThreadSanitizer build checks the threads share it
# safely.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)
check(len(found) == 3, "three sounds: while the worker sets the volume, the effect, the music", *found)
effect, music = found[1], found[2]
values = set(effect.left[int(0.015 * RATE):-int(0.015 * RATE)])
check(near(effect.seconds, 0.5, 0.02) and values == {4095}, "the effect at half its level", effect, sorted(values)[:8])
half = 16384 / 2 ** 0.5
check(near(music.seconds, 1.0, 0.03) and near(music.rms, half / 2, half * 0.03), "the music at half its level", music)
PY
