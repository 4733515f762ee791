# Collected while sounding: silence at once, no use of freed samples (the
# sanitizer build checks). Sounding at quit: a clean exit.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)
check(len(found) == 2, "two stretches: until collected, until quit", *found)
check(near(found[0].seconds, 0.3, 0.1), "silent once collected", found[0])
PY
