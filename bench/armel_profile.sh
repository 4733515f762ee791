#!/usr/bin/env bash
# Where the armel build's instructions go in a game's frames: runs the game
# under qemu on an ARM926 (the handheld's core), headless, to its LAST
# presented frame, and prints the instructions per frame of frames FIRST+1
# to LAST: of each thread (0 the main one), of each library, and of the TOP
# functions (default 25).
#   bench/armel_profile.sh <game> [FIRST] [LAST] [TOP]     (default 20 40)
# Needs build-armel with its kivo executable and
# bench/libkivo_frame_limit.so (tools/test.sh --armel builds both).
#
# Counting is armel_instructions.sh's (bench/block_count.c over qemu's -d
# in_asm,nochain,exec log, read straight from a pipe), here by block: qemu
# also logs the guest's system calls (-d strace), so the close(-1000) that
# the preloaded frame limiter makes after each presented frame marks where
# one frame ends in the log. The limiter copies the guest's /proc/self/maps
# (which qemu-user answers with the guest's own addresses) when it ends the
# run, after every library is loaded, and bench/armel_symbols.py maps each
# block to the library that holds it and to the nearest symbol below it
# (arm-linux-gnueabi-nm; Debian's libraries are stripped, so theirs are the
# dynamic symbols, and code of theirs that is not exported is shown as
# "? after" the exported function before it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game=${1:-}
first=${2:-20}
last=${3:-40}
top=${4:-25}
if [ -z "$game" ] || ! [[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ && "$top" =~ ^[0-9]+$ ]] \
	|| [ "$last" -le "$first" ]; then
	echo "usage: $0 <game> [first] [last] [top], 0 <= first < last" >&2
	exit 2
fi

source "$root/bench/armel_common.sh"

# The log goes to descriptor 3, which the counter reads; the game's own
# output is dropped and its errors still show.
{ XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	qemu-arm-static -cpu arm926 -L "$sysroot" -d in_asm,nochain,exec,strace -D /dev/fd/3 \
	-E LD_PRELOAD="$limiter" -E KIVO_BENCH_FRAMES="$last" -E KIVO_BENCH_MAPS="$work/maps" \
	"$build/kivo" "$game" 3>&1 1>/dev/null 2>&4 | "$work/block_count" frames "$first" "$last" >"$work/counts"; } 4>&2
if [ ! -s "$work/maps" ]; then
	echo "$0: the run ended before frame $last" >&2
	exit 1
fi
echo "$game on armel (ARM926 under qemu), frames $((first + 1)) to $last"
python3 "$root/bench/armel_symbols.py" "$work/maps" "$work/counts" $((last - first)) "$top"
