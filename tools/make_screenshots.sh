#!/usr/bin/env bash
# Makes docs/screenshots/<example>.png: runs each example in examples/
# headless with a fresh save folder for some frames (at the examples' 60
# frames a second) and converts the last frame to PNG. Then the pictures of
# docs/workbench.md, the same way.
#   tools/make_screenshots.sh [kivo executable]    (default: build/kivo)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kivo=$(realpath "${1:-$root/build/kivo}")

# How long each example runs before its picture is taken, chosen so the
# picture shows it doing something: the attract modes need a few seconds.
declare -A frames=(
	[sprites]=300 [menu]=150 [physics]=240 [music]=540
	[loader]=150 [chat]=420 [paint]=540 [breakout]=630
)
default_frames=240

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs/screenshots"

for example in "$root"/examples/*/; do
	name=$(basename "$example")
	rm -rf "$work/data"
	if ! XDG_DATA_HOME="$work/data" "$kivo" --headless --frames "${frames[$name]:-$default_frames}" \
		--screenshot "$work/$name.bmp" "$example" > "$work/out.txt" 2>&1; then
		cat "$work/out.txt"
		echo "$name failed" >&2
		exit 1
	fi
	python3 "$root/tools/bmp2png.py" "$work/$name.bmp" "$root/docs/screenshots/$name.png"
	echo "docs/screenshots/$name.png"
done

# The workbench's pictures: the joypad game idle and with controls held,
# and the error screen a watched game shows for a file that fails to load.
mkdir -p "$work/broken"
printf 'function kivo.draw()\n\tkivo.graphics.print("hello", 10, 10\nend\n' > "$work/broken/main.lua"
while read -r picture game args; do
	if ! "$kivo" --headless --frames 3 --screenshot "$work/$picture.bmp" "$game" $args > "$work/out.txt" 2>&1 \
		&& [ "$picture" != workbench_error ]; then
		cat "$work/out.txt"
		echo "$picture failed" >&2
		exit 1
	fi
	python3 "$root/tools/bmp2png.py" "$work/$picture.bmp" "$root/docs/screenshots/$picture.png"
	echo "docs/screenshots/$picture.png"
done <<PICTURES
workbench_joypad $root/docs/workbench/joypad
workbench_joypad_held $root/docs/workbench/joypad held
workbench_error $work/broken
PICTURES
