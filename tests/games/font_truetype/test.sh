# Runs the game in $GAME with the default font copied in beside its main.lua
# (font_errors runs its game through this script too).
set -u
game="$PWD/game"
mkdir "$game"
cp "$GAME/main.lua" "$GAME/conf.lua" "$game/"
cp /usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf "$game/"
timeout 60 $KIVO_RUN "$KIVO" "$game" > stdout 2> stderr
status=$?
if [ "$status" -ne 0 ]; then
	echo "exit status $status, expected 0"
	cat stderr
	exit 1
fi
if ! diff -u "$GAME/expected.txt" stdout; then
	echo "standard output differs from expected.txt (above: - expected, + printed)"
	cat stderr
	exit 1
fi
