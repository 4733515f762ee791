# Started with no arguments at all, the game appended to the executable
# runs and sees only the keys -2 and -1 in arg.
source "$TESTLIB"
(cd "$GAME/game" && zip -qr "$OLDPWD/game.zip" .)
cat "$KIVO" game.zip > packaged
chmod +x packaged
echo "arg keys	-2 -1	embedded boot.lua" > want.txt
run_expect want.txt ./packaged
