# Sources of a worker state sound alongside the main state's and go silent
# when the worker drops them; the ThreadSanitizer build checks the sharing.
source "$TESTLIB"
source "$(dirname "$TESTLIB")/audio.sh"
record_game "$GAME/expected.txt" || exit 1
analyse <<'PY'
import sys
from recording import *
left, right = load(sys.argv[1])
found = sounds(left, right)
check(len(found) >= 1, "something heard", *found)
last = found[-1]
check(len(left) - last.end >= 0.25 * RATE, "silent once the main state stopped its own", last, "recording ends at %.3f s" % (len(left) / RATE))
values = set(last.left[-int(0.1 * RATE):-int(0.015 * RATE)])
check(values == {3276}, "only the main state's sound before it stopped", last, sorted(values)[:8])
PY
