# kivo.event.push("q") and kivo.event.quit() end a game that runs without
# the graphics module, and kivo.event.wait() hands out such a quit.
source "$TESTLIB"
failed=0
for case in push quit wait; do
	run_expect "$GAME/expected_$case.txt" "$KIVO" "$GAME" "$case" || failed=1
done
exit "$failed"
