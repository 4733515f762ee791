# Runs the game, compares what it printed, then checks that the pictures it
# saved are real files in the save folder with the expected headers.
set -u
out=$($KIVO_RUN "$KIVO" "$GAME" 2>stderr.txt)
status=$?
if [ "$status" -ne 0 ] || [ "$out" != "$(cat "$GAME/expected.txt")" ]; then
	echo "exit status $status; output differs from expected.txt:"
	diff <(echo "$out") "$GAME/expected.txt"
	cat stderr.txt
	exit 1
fi
save="$XDG_DATA_HOME/kivo/image_encode"
for name in keep.bmp keep.tga; do
	if [ ! -f "$save/$name" ]; then
		echo "$save/$name was not saved"
		exit 1
	fi
done
if [ "$(head -c 2 "$save/keep.bmp")" != "BM" ] || [ "$(stat -c %s "$save/keep.bmp")" -ne 146 ]; then
	echo "keep.bmp is not a 146-byte BMP file"
	exit 1
fi
if [ "$(stat -c %s "$save/keep.tga")" -ne 68 ] || [ "$(tail -c 18 "$save/keep.tga" | head -c 17)" != "TRUEVISION-XFILE." ]; then
	echo "keep.tga is not a 68-byte TGA file with its footer"
	exit 1
fi
