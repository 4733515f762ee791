# The error screen on a small and a large screen, with a message longer than
# the screen and with a long traceback: the layout checks the game prints
# must all hold, and standard output keeps the whole message.
failed=0
check() {
	local case=$1 width=$2 height=$3 expected=$4
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 $KIVO_RUN "$KIVO" "$GAME" "$case" "$width" "$height" > out.txt 2> err.txt
	local status=$?
	if [ "$status" -ne 0 ]; then
		echo "$case ${width}x$height: exit status $status, expected 0"
		cat err.txt
		failed=1
	fi
	if ! diff -u <(printf '%s\n' "$expected") <(sed -n '/^screen\t/,$p' out.txt); then
		echo "$case ${width}x$height: the layout differs (above: - expected, + printed)"
		failed=1
	fi
	if [ "$case" = long ] && ! grep -q "^Error: word1 word2 .* word3000 end-of-message$" out.txt; then
		echo "$case ${width}x$height: standard output lacks the whole message"
		failed=1
	fi
}
layout() {
	printf 'screen\t%s\t%s\ntext outside the margins\t0\nfirst line at the top\ttrue\nlast line whole\ttrue\nscreen filled\t%s\nmessage first\t%s\nend of message drawn\tfalse\ntraceback drawn\t%s' "$@"
}
check long 320 240 "$(layout 320 240 true "word1 word2 word3 wo" false)"
check deep 320 240 "$(layout 320 240 true "main.lua:81: short m" true)"
check long 800 600 "$(layout 800 600 true "word1 word2 word3 wo" false)"
# Lua cuts a traceback to 22 levels, which a large screen holds whole.
check deep 800 600 "$(layout 800 600 false "main.lua:81: short m" true)"
exit "$failed"
