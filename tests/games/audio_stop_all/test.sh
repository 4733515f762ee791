# Stopping every source silences the static and the streaming one; so does
# quitting, before the game's objects are gone.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)
check(len(found) == 2, "two sounds: until stopped, until the game quit", *found)
stopped, quit = found
for sound in found:
    check(near(sound.seconds, 0.3, 0.1), "0.3 s of sound", sound)
check(len(left) - quit.end >= 0.25 * RATE, "silent while the game shuts down", quit, "recording ends at %.3f s" % (len(left) / RATE))
PY
