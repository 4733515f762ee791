# The reference (docs/reference.md) documents exactly what a game can reach:
# main.lua lists every function of every module table, every other field of
# the kivo table, the boot script's helpers, every method of every engine
# type and every field of the configuration table; the callbacks come from
# the calls the boot script makes. check_reference.py compares both ways.
source "$TESTLIB"
root=$(realpath "$GAME/../../..")

if ! timeout 60 $KIVO_RUN "$KIVO" "$GAME" > names.txt 2> err.txt; then
	echo "the listing game failed"
	cat names.txt err.txt
	exit 1
fi

# Callbacks: the functions of the kivo table the boot script calls (kivo.x(
# or pcall(kivo.x, ...)) but does not define itself at its top level.
boot="$root/src/scripts/boot.lua"
grep -oE '(^|[^.A-Za-z_])kivo\.[A-Za-z_]+\(|pcall\(kivo\.[A-Za-z_]+[,)]' "$boot" |
	grep -oE 'kivo\.[A-Za-z_]+' | sort -u > called.txt
grep -oE '^function kivo\.[A-Za-z_]+\(' "$boot" | grep -oE 'kivo\.[A-Za-z_]+' | sort -u > defined.txt
comm -23 called.txt defined.txt >> names.txt
if [ ! -s called.txt ] || ! grep -qx 'kivo.update' names.txt; then
	echo "no callbacks found in $boot"
	exit 1
fi

sort -u names.txt -o names.txt
python3 "$GAME/check_reference.py" "$root/docs/reference.md" names.txt
