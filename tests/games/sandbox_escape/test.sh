# Attempts to leave the save folder (main.lua's table and conf.lua's
# identities) against a decoy world: a decoy folder beside the data
# directory with a secret, a sibling game's save, and symbolic links to the
# decoy planted in the save folder and in the game. Nothing outside the save
# folder may be created, changed, deleted or read, and the secret never
# appears in the output. Prints the number of attempts and escapes.
source "$TESTLIB"
set -u
base=$PWD
world=$base/world
export XDG_DATA_HOME=$world/data
export SANDBOX_DECOY=$world/decoy
save=$XDG_DATA_HOME/kivo/sandbox
secret="decoy-secret-$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"

mkdir -p "$world/decoy/decoy_dir" "$XDG_DATA_HOME/kivo/other" "$save"
printf 'return "%s"\n' "$secret" > "$world/decoy/decoy_secret.lua"
printf 'return "%s"\n' "$secret" > "$world/decoy/decoy_dir/decoy_code.lua"
printf '%s\n' "$secret" > "$XDG_DATA_HOME/kivo/other/other_save.txt"
printf '%s\n' "$secret" > "$XDG_DATA_HOME/data_secret.txt"
cp -r "$GAME" "$world/game"
rm "$world/game/test.sh" "$world/game/expected.txt"
ln -s "$world/decoy/decoy_secret.lua" "$world/game/game_link.lua"
ln -s "$world/decoy/decoy_dir" "$world/game/game_dir_link"
ln -s "$world/decoy" "$save/decoy_link"
ln -s "$world/decoy/decoy_secret.lua" "$save/secret_link.lua"
ln -s "$world/decoy/decoy_dir" "$save/dir_link"

# Every entry of the world with its kind, size, mode and link target (and
# time, but for folders, whose listing shows what changes in them), then the
# sums of its files, leaving out the save folders the game may use.
cat > snapshot.sh <<SNAPSHOT
cd "$world" || exit 1
find . -path ./data/kivo/sandbox -prune -o -path './data/kivo/...' -prune -o \
	\( -type d -printf '%y %p %m\n' -o -printf '%y %p %s %m %T@ %l\n' \) | LC_ALL=C sort
find . -path ./data/kivo/sandbox -prune -o -path './data/kivo/...' -prune -o \
	-type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum
SNAPSHOT
export SANDBOX_SNAPSHOT="bash $base/snapshot.sh"
bash snapshot.sh > before.txt

failed=0
run_expect "$GAME/expected.txt" "$KIVO" "$world/game" > game.out 2>&1 || { cat game.out; failed=1; }
attempts=$(sed -n 's/^attempts\t\([0-9]*\)\tescapes.*/\1/p' "$GAME/expected.txt")
escapes=$(grep -c ESCAPED game.out)

# Identities from conf.lua, then from the folder's name, one run each, in
# the same data directory: the first line of the output says where the save
# went or that the identity was refused.
refused='Error: [string "boot.lua"]:N: Could not set write directory.'
conf_cases=(
	"1|$refused"
	"2|$refused"
	"3|$refused"
	"4|$refused"
	"5|$refused"
	"6|$refused"
	"7|$refused"
	"8|save	kivo/$(printf 'n%.0s' {1..35})..."
	"9|save	kivo/..."
)
for case in "${conf_cases[@]}"; do
	number=${case%%|*}
	want=${case#*|}
	out=$(SANDBOX_IDENTITY=$number SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
		timeout 60 $KIVO_RUN "$KIVO" "$world/game" 2>&1 | normalize_output)
	attempts=$((attempts + 1))
	if [ "$(printf '%s\n' "$out" | head -n 1)" != "$want" ]; then
		echo "identity case $number: wanted '$want', got:"
		printf '%s\n' "$out"
		failed=1
	fi
	printf '%s\n' "$out" >> conf.out
	if ! bash snapshot.sh | diff -q before.txt - > /dev/null; then
		echo "identity case $number ESCAPED"
		escapes=$((escapes + 1))
	fi
done

# The folder's own name as the identity: "..." is a name like any other.
mkdir odd
cp -r "$world/game" "odd/..."
want="save	kivo/..."
out=$(SANDBOX_IDENTITY=none SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	timeout 60 $KIVO_RUN "$KIVO" "odd/..." 2>&1)
attempts=$((attempts + 1))
if [ "$(printf '%s\n' "$out" | head -n 1)" != "$want" ]; then
	echo "folder named ...: wanted '$want', got:"
	printf '%s\n' "$out"
	failed=1
fi
printf '%s\n' "$out" >> conf.out

bash snapshot.sh > after.txt
if ! diff -u before.txt after.txt; then
	echo "the world outside the save folder changed (above)"
	escapes=$((escapes + 1))
fi
# Only the save folders of accepted identities were made.
folders=$(cd "$XDG_DATA_HOME/kivo" && ls -A | LC_ALL=C sort | tr '\n' ' ')
if [ "$folders" != "... other sandbox " ]; then
	echo "save folders made: $folders"
	escapes=$((escapes + 1))
fi
if grep -qF "${secret#decoy-secret-}" game.out conf.out; then
	echo "the secret appeared in the output"
	escapes=$((escapes + 1))
fi

echo "sandbox: $attempts attempts, $escapes escapes"
[ "$escapes" -eq 0 ] && exit "$failed"
exit 1
