# Writes from several threads at once go to the save folder or fail; none
# lands in the data directory around it, whether the save folder can be
# made or not (a file planted where it belongs keeps it from being made).
source "$TESTLIB"
set -u
failed=0

# run <label> <expected written count>: one run, then the data directory
# must hold only kivo, and kivo only the save folder.
run() {
	printf 'written\t%s\n' "$2" > expected.txt
	run_expect expected.txt "$KIVO" "$GAME" || failed=1
	local outside
	outside=$(cd "$XDG_DATA_HOME" && find . -mindepth 1 -path ./kivo/threads -prune -o -path ./kivo -o -print | head -n 3)
	if [ -n "$outside" ]; then
		echo "$1: written outside the save folder: $outside"
		failed=1
	fi
}

mkdir -p "$XDG_DATA_HOME/kivo"
echo "not a folder" > "$XDG_DATA_HOME/kivo/threads"
run "save folder blocked" 0
test "$(cat "$XDG_DATA_HOME/kivo/threads")" = "not a folder" || { echo "the planted file changed"; failed=1; }

rm -rf "${XDG_DATA_HOME:?}"/*
run "save folder made" 1000
count=$(find "$XDG_DATA_HOME/kivo/threads" -type f | wc -l)
test "$count" -eq 1000 || { echo "the save folder holds $count files, not 1000"; failed=1; }
exit "$failed"
