#!/usr/bin/env bash
# Instruction counts of the armel build under qemu on an ARM926 (the
# handheld's core), one line each:
#   example <name> <M> M   the main thread's instructions per frame over
#                          frames 21 to 40 of examples/<name>
#   start <name> <M> M     every thread's instructions up to and with the
#                          presentation of its first frame
#   audio <M> M            the audio thread's (the busiest beside the main
#                          one) instructions per second of sound, streaming 10 s of Ogg Vorbis with eight
#                          effects looping over it through SDL's disk driver
#                          writing as fast as it can
#   ogg <M> M              instructions per second of sound of
#                          kivo.sound.newSoundData for 10 s of 44.1 kHz
#                          stereo Ogg Vorbis
#   mappixel <I> <L>       ImageData:mapPixel's instructions per pixel (I)
#                          with a function returning the pixel unchanged,
#                          and those of calling that function from a Lua
#                          loop (L): I - L is the engine's side
# (audio and ogg in bench/armel_sound_game, mappixel in
# bench/armel_mappixel_game)
#   bench/armel_examples.sh [jobs] [case...]
# jobs: runs at once, default 4; cases: example names, audio, ogg or
# mappixel (all of them when none is named).
# Needs build-armel with its kivo executable and
# bench/libkivo_frame_limit.so (tools/test.sh --armel builds both), and
# libvorbisenc for this machine (for bench/ogg_file.c).
#
# Counting is armel_profile.sh's: bench/block_count.c reads qemu's -d
# in_asm,nochain,exec,strace log from a pipe and counts each emulated CPU
# (one per thread, 0 the main one) frame by frame, a frame ending at the
# close(-1000) the preloaded frame limiter makes after each presented
# frame. The Ogg file is bench/ogg_encode.c's, the one kivo_sound_bench
# decodes. An example's run takes one to several minutes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs=${1:-4}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
	echo "usage: $0 [jobs]" >&2
	exit 2
fi
first=20
last=40

source "$root/bench/armel_common.sh"
# shellcheck disable=SC2046
cc -O2 -o "$work/ogg_file" "$root/bench/ogg_file.c" "$root/bench/ogg_encode.c" \
	$(pkg-config --cflags --libs vorbisenc vorbis ogg) -lm
"$work/ogg_file" "$work/music.ogg" 10

# Counts a run of the executable frame by frame into the file named first,
# ending it after the number of frames named second (0: when it ends by
# itself); the rest are the executable's arguments. The game's own output is
# dropped and its errors still show.
count_frames() {
	local out=$1 frames=$2
	shift 2
	{ XDG_DATA_HOME="$work/data-$RANDOM$RANDOM" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
		qemu-arm-static -cpu arm926 -L "$sysroot" -d in_asm,nochain,exec,strace -D /dev/fd/3 \
		-E LD_PRELOAD="$limiter" -E KIVO_BENCH_FRAMES="$frames" "$build/kivo" "$@" \
		3>&1 1>/dev/null 2>&4 | "$work/block_count" frames >"$out"; } 4>&2
}

example() {
	local name=$1
	count_frames "$work/$name.counts" "$last" "$root/examples/$name"
	awk -v name="$name" -v first="$first" -v last="$last" '
		$1 == "frame" && $2 == 1 { start += $4 }
		$1 == "frame" && $3 == 0 && $2 > first && $2 <= last { main += $4 }
		$1 == "frame" && $2 > ended { ended = $2 }
		END {
			if (ended <= last) {
				printf "%s: the run ended before frame %d\n", name, last > "/dev/stderr"
				exit 1
			}
			printf "example %s %.2f M\nstart %s %.1f M\n", name, main / (last - first) / 1e6, name, start / 1e6
		}' "$work/$name.counts"
}

audio() {
	cp -r "$root/bench/armel_sound_game" "$work/audio_game"
	cp "$work/music.ogg" "$work/audio_game/music.ogg"
	SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" SDL_DISKAUDIODELAY=0 \
		count_frames "$work/audio.counts" 0 "$work/audio_game" stream "$work/audio.result"
	# The game names the frames between which the disk driver wrote how many
	# bytes, of 16-bit stereo at 44100 Hz: 176400 bytes a second.
	read -r from to bytes <"$work/audio.result"
	awk -v from="$from" -v to="$to" -v bytes="$bytes" '
		$1 == "frame" && $3 != 0 && $2 > from && $2 <= to { thread[$3] += $4 }
		END {
			for (cpu in thread)
				if (thread[cpu] > audio)
					audio = thread[cpu]
			printf "audio %.2f M\n", audio / (bytes / 176400) / 1e6
		}' "$work/audio.counts"
}

ogg() {
	cp -r "$root/bench/armel_sound_game" "$work/ogg_game"
	cp "$work/music.ogg" "$work/ogg_game/music.ogg"
	count_frames "$work/ogg.counts" 3 "$work/ogg_game" decode
	awk '$1 == "frame" && $3 == 0 { main[$2] = $4 }
		END { printf "ogg %.2f M\n", (main[2] - main[3]) / 10 / 1e6 }' "$work/ogg.counts"
}

mappixel() {
	count_frames "$work/mappixel.counts" 4 "$root/bench/armel_mappixel_game"
	# The game's image data has 128 x 128 pixels.
	awk '$1 == "frame" && $3 == 0 { main[$2] = $4 }
		END { printf "mappixel %.0f %.0f\n", (main[2] - main[4]) / 16384, (main[3] - main[4]) / 16384 }' \
		"$work/mappixel.counts"
}

# Each case prints into a file of its own, at most $jobs at once; the lines
# come out in order at the end.
cases=()
shift $(($# > 0 ? 1 : 0))
for name in "$@"; do
	case $name in
		audio | ogg | mappixel) cases+=("$name") ;;
		*)
			if [ ! -e "$root/examples/$name/main.lua" ]; then
				echo "$0: no example $name" >&2
				exit 2
			fi
			cases+=("example $name")
			;;
	esac
done
if [ ${#cases[@]} -eq 0 ]; then
	for folder in "$root"/examples/*/; do
		[ -e "$folder/main.lua" ] && cases+=("example $(basename "$folder")")
	done
	cases+=(audio ogg mappixel)
fi
run_cases "$jobs"
