#!/usr/bin/env bash
# What a GIF recording costs a game: each example that draws every frame
# (sprites, physics, breakout, at their 60 frames a second) and
# bench/sprites_game uncapped, run headless for 600 frames without and with
# --gif, with --stats writing each frame's times. Prints per game and run the
# frames per second over the whole run (from the frames' own times) and the
# mean present, which holds the recording's work: taking the screen, and
# every 20 ms or more writing the frame.
#   bench/gif_record.sh [kivo executable]    (default: build/kivo)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kivo=$(realpath "${1:-$root/build/kivo}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=600

# Frames per second and mean present in ms over frames 11 to the last.
summary() {
	awk '!/^#/ && $1 > 10 { total += $2; present += $5; n++ }
		END { printf "%7.1f fps  present %6.3f ms", 1000 * n / total, present / n }' "$1"
}

printf "%-14s %-36s %-36s %s\n" game "without recording" "recording (--gif)" "GIF size"
for game in "$root/examples/sprites" "$root/examples/physics" "$root/examples/breakout" "$root/bench/sprites_game"; do
	name=$(basename "$game")
	for run in plain gif; do
		extra=()
		[ "$run" = gif ] && extra=(--gif "$work/$name.gif")
		XDG_DATA_HOME="$work/data" "$kivo" --headless --frames "$frames" --stats "$work/$name.$run.stats" "${extra[@]}" \
			"$game" > /dev/null
	done
	printf "%-14s %-36s %-36s %s\n" "$name" "$(summary "$work/$name.plain.stats")" "$(summary "$work/$name.gif.stats")" \
		"$(( $(stat -c %s "$work/$name.gif") / 1024 )) KiB"
done
