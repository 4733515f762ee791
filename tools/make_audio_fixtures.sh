#!/usr/bin/env bash
# Makes the Ogg Vorbis files the audio test games play, with SoX and
# oggenc (Debian's sox and vorbis-tools); run it again after changing it.
#   tone440.ogg  440 Hz at half of full scale, 1 s, 22050 Hz mono
#   burst.ogg    0.15 s of 660 Hz then 0.15 s of silence, 44100 Hz stereo
#                (a loop of it repeats every 0.3 s)
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/games/audio_stream
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r 22050 -c 1 -b 16 "$work/tone440.wav" synth 1 sine 440 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$work/burst.wav" synth 0.15 sine 660 vol 0.5 pad 0 0.15
for name in tone440 burst; do
	oggenc --quiet --serial 1 --quality 4 -o "$out/$name.ogg" "$work/$name.wav"
done
