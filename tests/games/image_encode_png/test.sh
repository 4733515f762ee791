# The game's own checks (expected.txt), then Pillow reads the PNG it saved.
source "$TESTLIB"
run_expect "$GAME/expected.txt" "$KIVO" "$GAME" || exit 1
/usr/bin/python3 "$GAME/check.py" "$XDG_DATA_HOME/kivo/encode_png/sample.png"
