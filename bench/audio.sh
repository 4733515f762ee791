#!/usr/bin/env bash
# Audio costs, run by hand:  bench/audio.sh build/kivo
# Makes a 3-minute Ogg Vorbis file (SoX and oggenc), then runs the game in
# audio_game/ three times with SDL's disk audio driver writing as fast as it
# can to a file: streaming the music with eight effects looping, streaming
# the music alone, and silent. It prints each run's thread CPU times (the one that is not main
# is SDL's mixer thread: its time over 180 s of music is the mixer's cost
# per second) and peak resident memory.
set -euo pipefail
kivo=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$here/audio_game" "$work/game"
sox -n -r 44100 -c 2 -b 16 "$work/music.wav" synth 180 sine 220-880 sine 330 vol 0.4
oggenc --quiet -o "$work/game/music.ogg" "$work/music.wav"
ls -l "$work/game/music.ogg"
for mode in stream music silent; do
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" SDL_DISKAUDIODELAY=0 \
		"$kivo" "$work/game" "$mode" 2> /dev/null
	echo "recorded $(($(stat -c %s "$work/out.raw") / 176400)) s"
done
