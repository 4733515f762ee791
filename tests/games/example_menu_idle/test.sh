# The menu example left alone keeps showing its pages: its attract mode,
# stepped through 100 s of game time, never quits the game.
source "$TESTLIB"
mkdir game
cp "$GAME/../../../examples/menu/"*.lua game/
mv game/main.lua game/example.lua
cp "$GAME/idle.lua" game/main.lua
run_expect "$GAME/expected.txt" "$KIVO" game
