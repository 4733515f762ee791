# The stream sounds whole, though the game decodes its decoder meanwhile.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right, gap=0.05)
check(len(found) == 1, "one sound", *found)
check(near(found[0].frequency, 440, 3), "440 Hz", found[0])
check(near(found[0].seconds, 1.0, 0.03), "the whole second of the file", found[0])
PY
