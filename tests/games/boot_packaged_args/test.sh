# An executable carrying its own game hands the options Kivo does not know
# to the game, as a folder run hands over what follows the game path; the
# engine options before them still apply, and are still checked.
source "$TESTLIB"
failed=0
(cd "$GAME/game" && zip -qr "$OLDPWD/game.zip" .)
cat "$KIVO" game.zip > packaged
chmod +x packaged
cp -r "$GAME/game" mygame
# Each case: the command, then the game's arguments as it prints them.
while IFS='|' read -r command want; do
	read -r -a words <<< "$command"
	[ "${words[0]}" = kivo ] && words[0]=$KIVO
	printf 'arg\t%s\n' "$want" > want.txt
	run_expect want.txt "${words[@]}" || failed=1
done <<'CASES'
./packaged --easy|--easy
./packaged --easy --level 3|--easy --level 3
./packaged --headless --frames 2 --easy|--easy
./packaged --easy --headless|--easy --headless
./packaged level3 --easy|level3 --easy
kivo mygame --easy|mygame --easy
CASES

# An engine option's value is still checked.
timeout 60 $KIVO_RUN ./packaged --frames 0 --easy > out.txt 2> err.txt
status=$?
if [ "$status" -ne 2 ] || [ "$(head -1 err.txt)" != "kivo: --frames needs a positive whole number of frames, not '0'" ]; then
	echo "--frames 0: status $status (expected 2)"
	cat out.txt err.txt
	failed=1
fi
exit "$failed"
