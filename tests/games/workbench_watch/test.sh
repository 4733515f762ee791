# --watch restarts a game folder's game in a fresh Lua state within two
# seconds of a change to any of its files, saying which ("Restarted:
# main.lua changed", the path relative to the folder), with the save folder
# kept. A file that fails to load shows the error screen, and the next good
# save starts the game again from there; an unattended run, whose error
# screen does not wait, waits for that save as well. A zip is not watched,
# and says so.
source "$TESTLIB"
failed=0

# Under the emulator a start takes far longer than on the handheld itself:
# there the restart's time is not checked, only that it happens.
limit=2000
tries=100
if [ -n "$KIVO_RUN" ]; then
	limit=60000
	tries=600
fi

# Waits (up to 5 seconds, 30 under the emulator) for a line matching the
# pattern in the file; prints the milliseconds it took.
wait_line() {
	local start=$(date +%s%N)
	for _ in $(seq "$tries"); do
		if grep -q "$2" "$1"; then
			echo $((($(date +%s%N) - start) / 1000000))
			return 0
		fi
		sleep 0.05
	done
	echo "no line '$2' in $1:" >&2
	cat "$1" >&2
	return 1
}

# save <file> <text>: what an editor does, the file written anew.
save() {
	printf '%s\n' "$2" > "game/$1.new"
	mv "game/$1.new" "game/$1"
}

# A version of the game: it counts its runs in the save folder, prints its
# version and the count, and ends itself when told to.
version() {
	cat <<LUA
local runs = 1
if kivo.filesystem.exists("runs") then
	runs = tonumber((kivo.filesystem.read("runs"))) + 1
end
kivo.filesystem.write("runs", tostring(runs))
print("version $1, run " .. runs .. ", helper " .. require("lib.helper"))
io.stdout:flush()
$2
LUA
}

mkdir -p game/lib
save lib/helper.lua 'return "one"'
save main.lua "$(version 1)"
$KIVO_RUN "$KIVO" --watch game > out.txt 2> err.txt &
game=$!

# Each step: the file saved, its text, and the line that must follow.
step() {
	save "$1" "$2"
	local waited
	if ! waited=$(wait_line out.txt "$3"); then
		failed=1
	elif [ "$waited" -gt "$limit" ]; then
		echo "'$3' came $waited ms after $1 was saved"
		failed=1
	fi
}
wait_line out.txt "^version 1, run 1, helper one$" > /dev/null || failed=1
step main.lua "$(version 2)" "^version 2, run 2, helper one$"
step lib/helper.lua 'return "two"' "^version 2, run 3, helper two$"
step main.lua 'print("broken"' "^Error: Syntax error: .*main.lua"
step main.lua "$(version 3 'function kivo.update() error("boom") end')" "^Error: .*boom"
sleep 0.5
if ! kill -0 "$game" 2> /dev/null; then
	echo "the game ended on its error screen"
	failed=1
fi
step main.lua "$(version 4 'kivo.event.push("q")')" "^version 4, run 5, helper two$"
wait "$game"
status=$?
grep -c "^Restarted: " out.txt > restarts.txt
if [ "$status" -ne 0 ] || [ "$(cat restarts.txt)" != 5 ] || [ -s err.txt ] \
	|| [ "$(grep '^Restarted' out.txt | sort | uniq -c | tr -s ' ')" != "$(printf ' 1 Restarted: lib/helper.lua changed\n 4 Restarted: main.lua changed')" ]; then
	echo "watched run: status $status, $(cat restarts.txt) restarts (expected 5), printed:"
	cat out.txt err.txt
	failed=1
fi

# Unattended, the error ends the run at once; the next save starts it again.
save main.lua 'error("broken at load")'
$KIVO_RUN "$KIVO" --headless --watch game > out.txt 2> err.txt &
game=$!
wait_line out.txt "broken at load" > /dev/null || failed=1
step main.lua "$(version 5 'kivo.event.push("q")')" "^version 5, run 6, helper two$"
wait "$game"
status=$?
if [ "$status" -ne 0 ] || ! grep -qx "Restarted: main.lua changed" out.txt; then
	echo "unattended run: status $status"
	cat out.txt err.txt
	failed=1
fi

# A zip, and no game at all, run unwatched.
(cd game && zip -q -r ../game.zip .)
while IFS='|' read -r message args; do
	read -r -a words <<< "$args"
	timeout 60 $KIVO_RUN "$KIVO" --headless --frames 2 --watch "${words[@]}" > out.txt 2> err.txt
	status=$?
	if [ "$status" -ne 0 ] || [ "$(cat err.txt)" != "kivo: $message" ] || grep -q Restarted out.txt; then
		echo "'$args': status $status, printed:"
		cat out.txt err.txt
		failed=1
	fi
done <<CASES
$PWD/game.zip is not watched: --watch watches game folders, not archives|game.zip
--watch has no game folder to watch|
CASES
exit "$failed"
