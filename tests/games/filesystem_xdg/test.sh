# The data directory follows the XDG rules: an empty or relative
# XDG_DATA_HOME counts as unset, so saves go to $HOME/.local/share, and no
# save path carries a doubled slash, whatever slashes the variables end in.
source "$TESTLIB"
export BASE=$PWD
mkdir -p home data
failed=0

# check <label> <save folder>: the game's file landed in the folder.
check() {
	if [ "$(cat "$2/f.txt" 2>/dev/null)" != "saved" ]; then
		echo "$1: no f.txt in $2"
		failed=1
	fi
}

# run <label> <expected output> <save folder> <XDG_DATA_HOME, or - for
# unset> <HOME>
run() {
	local label=$1 expected=$2 folder=$3
	printf '%b\n' "$expected" > "$BASE/expected.txt"
	if ! (
		if [ "$4" = - ]; then unset XDG_DATA_HOME; else export XDG_DATA_HOME=$4; fi
		export HOME=$5
		run_expect "$BASE/expected.txt" "$KIVO" "$GAME"
	); then
		echo "$label: output differs"
		failed=1
	fi
	check "$label" "$folder"
	rm -rf home/.local data/kivo
}

home_result="data\t<base>/home/.local/share\nsave\t<base>/home/.local/share/kivo/xdg\nwrite\ttrue"
data_result="data\t<base>/data\nsave\t<base>/data/kivo/xdg\nwrite\ttrue"

run "empty" "$home_result" home/.local/share/kivo/xdg "" "$BASE/home"
run "empty, home with slash" "$home_result" home/.local/share/kivo/xdg "" "$BASE/home/"
run "unset, home with slashes" "$home_result" home/.local/share/kivo/xdg - "$BASE/home//"
run "relative" "$home_result" home/.local/share/kivo/xdg data "$BASE/home"
run "set with slash" "$data_result" data/kivo/xdg "$BASE/data/" "$BASE/home"
run "set" "$data_result" data/kivo/xdg "$BASE/data" "$BASE/home"

exit "$failed"
