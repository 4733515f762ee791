#!/usr/bin/env bash
# Builds the Debian package from a build folder into a temporary folder,
# checks its control fields and contents, unpacks it (dpkg-deb -x, so the
# machine running the tests is left as it is; installing it for real is the
# manual check in the README) and runs the unpacked executable headless on
# each installed example, or on a small game when there are none.
#   package.sh <build folder> <source folder>
set -u
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
	echo "$*"
	failed=1
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.txt" 2>&1; then
	cat "$work/cpack.txt"
	exit 1
fi
deb=$(ls "$work"/out/kivo_*.deb)

field() {
	dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = kivo ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
for library in libsdl1.2debian libsdl-image1.2 libsdl-gfx1.2-5 libsdl-mixer1.2 liblua5.1-0 \
	libphysfs1 libfreetype6 libvorbisfile3 libmodplug1 libbox2d2; do
	grep -Eq "(^|, )$library( |,|$)" <<< "$depends" || fail "Depends lacks $library: $depends"
done
grep -q -- "-dev" <<< "$depends" && fail "Depends names a development package: $depends"

dpkg-deb -x "$deb" "$work/root"
root="$work/root"
[ -x "$root/usr/games/kivo" ] || fail "no /usr/games/kivo"
zcat "$root/usr/share/man/man6/kivo.6.gz" | grep -q '^\.TH KIVO 6' || fail "no manual page kivo.6"
if [ -d "$source/examples" ]; then
	[ -d "$root/usr/share/doc/kivo/examples" ] || fail "examples not installed"
fi
[ "$("$root/usr/games/kivo" --version)" = "KIVO 0.7.0 (Quillfen)" ] || fail "--version"

games=()
for example in "$root"/usr/share/doc/kivo/examples/*/; do
	[ -f "$example/main.lua" ] && games+=("$example")
done
if [ ${#games[@]} -eq 0 ]; then
	mkdir "$work/game"
	echo 'function kivo.draw() kivo.graphics.rectangle("fill", 10, 10, 50, 50) end' > "$work/game/main.lua"
	games=("$work/game")
fi
export XDG_DATA_HOME="$work/data"
for game in "${games[@]}"; do
	shot="$work/shot.bmp"
	rm -f "$shot"
	if ! (cd "$work" && env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER timeout 60 \
		"$root/usr/games/kivo" --headless --frames 30 --screenshot "$shot" "$game") > "$work/run.txt" 2>&1; then
		cat "$work/run.txt"
		fail "$game did not run from the unpacked package"
	fi
	[ "$(head -c 2 "$shot" 2>/dev/null)" = BM ] || fail "$game: no screenshot"
done
exit "$failed"
