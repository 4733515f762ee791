# The game decodes the tracker module of the sound_decode test game, copied
# beside it.
source "$TESTLIB"
mkdir game
cp "$GAME/conf.lua" "$GAME/main.lua" "$GAME/../sound_decode/sounds/square.mod" game/
run_expect "$GAME/expected.txt" "$KIVO" --headless game
