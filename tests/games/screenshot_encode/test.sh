# The screenshot files must really be in the save folder, as picture files.
source "$TESTLIB"
run_expect "$GAME/expected.txt" "$KIVO" "$GAME" || exit 1
save="$XDG_DATA_HOME/kivo/screenshot_encode"
for f in shot.bmp shot.tga; do
	if [ ! -s "$save/$f" ]; then
		echo "$save/$f is missing"
		exit 1
	fi
done
if [ "$(head -c 2 "$save/shot.bmp")" != "BM" ]; then
	echo "shot.bmp does not start with BM"
	exit 1
fi
