#!/usr/bin/env bash
# The handheld's folder (tools/package.sh --armel-bundle): made from the
# armel build, unpacked, and run through its own kivo.sh under qemu with an
# empty root in place of the sysroot, so every file it loads must come from
# the folder: `kivo --version`, then the music example headless, which
# decodes a tracker module and plays it (the two libraries the executable
# opens itself). The dynamic loader's log of the libraries it starts
# (LD_DEBUG=libs) shows where each came from. Then the folder without
# those two libraries, whose absence a game is told of.
#   package_armel.sh <armel build folder> <source folder> <sysroot> <qemu-arm executable>
set -u
build=$(realpath "$1")
source=$(realpath "$2")
sysroot=$(realpath "$3")
qemu=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
	echo "$*"
	failed=1
}

if ! bash "$source/tools/package.sh" --armel-bundle "$build" "$sysroot" > "$work/package.txt" 2>&1; then
	cat "$work/package.txt"
	exit 1
fi
mkdir "$work/empty" "$work/data"
tar -C "$work" -xzf "$build/kivo-armel.tar.gz"
folder="$work/kivo-armel"
for file in kivo.sh kivo lib/ld-linux.so.3 lib/libc.so.6 lib/libSDL-1.2.so.0 lib/libSDL_mixer-1.2.so.0 \
	lib/libmodplug.so.1; do
	[ -f "$folder/$file" ] || fail "the folder has no $file"
done
head -1 "$folder/kivo.sh" | grep -qx '#!/bin/sh' || fail "kivo.sh is not a sh script"

export KIVO_EMULATOR="$qemu -cpu arm926 -L $work/empty -E LD_DEBUG=libs"
version=$(sh "$folder/kivo.sh" --version 2> "$work/version.txt")
[ "$version" = "KIVO 0.7.0 (Quillfen)" ] || {
	fail "--version printed '$version'"
	cat "$work/version.txt"
}

(cd "$work" && XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 \
	sh kivo-armel/kivo.sh --headless --frames 30 --screenshot shot.bmp "$source/examples/music") \
	> "$work/out.txt" 2> "$work/err.txt"
status=$?
[ "$status" -eq 0 ] || fail "the music example exited with status $status"
[ "$(head -c 2 "$work/shot.bmp" 2>/dev/null)" = BM ] || fail "the music example saved no screenshot"
started=$(grep -o 'calling init: .*' "$work/err.txt" | sed 's/calling init: //')
outside=$(grep -v "^$folder/lib/" <<< "$started")
[ -z "$outside" ] || fail "libraries from outside the folder: $outside"
for library in libSDL_mixer-1.2.so.0 libmodplug.so.1; do
	grep -qx "$folder/lib/$library" <<< "$started" || fail "the music example did not load $library"
done
# Without the two libraries it opens itself, a game still runs: the audio
# module silent, a tracker module refused, each saying which library is
# missing.
cp -r "$folder" "$work/without"
rm "$work/without/lib/libSDL_mixer-1.2.so.0" "$work/without/lib/libmodplug.so.1"
mkdir "$work/game"
cp "$source/tests/games/sound_decode/sounds/square.mod" "$work/game/"
cat > "$work/game/main.lua" <<'LUA'
print("audio", kivo.audio.newSource ~= nil)
print(pcall(kivo.sound.newSoundData, "square.mod"))
kivo.event.push("q")
LUA
missing=$(cd "$work" && KIVO_EMULATOR="$qemu -cpu arm926 -L $work/empty" XDG_DATA_HOME="$work/data" \
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 sh without/kivo.sh --headless game 2>&1)
expected="Could not load the audio library libSDL_mixer-1.2.so.0: libSDL_mixer-1.2.so.0: cannot open shared object file: No such file or directory
audio	true
false	square.mod: Could not load the tracker library libmodplug.so.1: libmodplug.so.1: cannot open shared object file: No such file or directory"
[ "$missing" = "$expected" ] || fail "without SDL_mixer and libmodplug it printed:
$missing"

if [ "$failed" -ne 0 ]; then
	cat "$work/package.txt" "$work/out.txt"
	grep -v "^ *[0-9]*:" "$work/err.txt"
fi
exit "$failed"
