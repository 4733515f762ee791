# The same game run as a folder (named in three ways), as a zip, and as a
# zip appended to a copy of the executable behaves alike; the identity comes
# from the folder's or archive's resolved name.
source "$TESTLIB"
set -u
cp -r "$GAME/game" mygame
mkdir sub

cat > folder.txt <<'WANT'
save	$DATA/kivo/mygame
module	helper loaded
asset	game asset
listing	asset.txt,conf.lua,lib,main.lua
write	true
WANT
run_expect folder.txt "$KIVO" mygame || exit 1
test -f data/kivo/mygame/save.txt || { echo "no save file"; exit 1; }
# Once saved, the save file is part of the merged listing.
sed 's/^listing.*/listing\tasset.txt,conf.lua,lib,main.lua,save.txt/' folder.txt > saved.txt
run_expect saved.txt "$KIVO" mygame/ || exit 1
(cd mygame && run_expect ../saved.txt "$KIVO" .) || exit 1
(cd sub && run_expect ../saved.txt "$KIVO" ../mygame) || exit 1
run_expect saved.txt "$KIVO" --game mygame || exit 1
run_expect saved.txt "$KIVO" --console mygame || exit 1

(cd mygame && zip -qr ../mygame.zip .)
rm -rf data/kivo
# The archive's file name is its identity.
sed 's/^save.*/save\t$DATA\/kivo\/mygame.zip/' folder.txt > zip.txt
run_expect zip.txt "$KIVO" mygame.zip || exit 1
test -f data/kivo/mygame.zip/save.txt || { echo "no save file for the zip"; exit 1; }

# Appended to the executable, the game mounts from the executable itself and
# has no identity unless its conf.lua gives one.
cat "$KIVO" mygame.zip > packaged
chmod +x packaged
sed -e 's/^save.*/save\t/' -e 's/^write.*/write\tCould not set write directory./' folder.txt > packaged.txt
run_expect packaged.txt ./packaged || exit 1
run_expect packaged.txt ./packaged some/other/game || exit 1
