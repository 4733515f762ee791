#!/usr/bin/env bash
# Installs what is missing, builds Kivo and runs every test.
#   tools/test.sh              the normal build in build/
#   tools/test.sh --sanitize   a build with AddressSanitizer and
#                              UndefinedBehaviorSanitizer in build-sanitize/
#   tools/test.sh --armel      the handheld's build (Debian armel) in
#                              build-armel/, tested under qemu
#   tools/test.sh --tsan       a build with ThreadSanitizer in build-tsan/,
#                              running the audio tests (the mixer thread
#                              shares streams with the game) and the thread
#                              tests and examples (Lua states on several
#                              threads)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
options=()
setup=()
test_tmpfs=""
test_filter=()
if [ "${1:-}" = "--sanitize" ]; then
	build=build-sanitize
	options=(-DKIVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
	# Any report fails the run; leaks in the system libraries are not ours.
	export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86"
	export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
	export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
elif [ "${1:-}" = "--tsan" ]; then
	build=build-tsan
	options=(-DKIVO_TSAN=ON -DCMAKE_BUILD_TYPE=Debug)
	# Any report fails the run.
	export TSAN_OPTIONS="halt_on_error=1:exitcode=88"
	test_filter=(-R "audio|Audio|game\.thread_|ThreadSlots|game\.sandbox_threads|example\.(loader|chat|music)|FolderWatch|game\.workbench_watch")
elif [ "${1:-}" = "--armel" ]; then
	build=build-armel
	options=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-armel.cmake")
	setup=(--armel)
	# The tests' temporary folders go on tmpfs. Under qemu-user on a 64-bit
	# machine the 32-bit PhysFS reads directories with the 64-bit system call,
	# and ext4 answers with 64-bit entry offsets that its 32-bit readdir cannot
	# hold (EOVERFLOW), so listing a folder fails there; tmpfs's small offsets
	# fit. Large-file offsets in PhysFS instead would mean building PhysFS
	# ourselves rather than using Debian's, and on the handheld's own 32-bit
	# kernel ext4's offsets fit anyway.
	test_tmpfs=/dev/shm
	if [ "$(stat -f -c %T "$test_tmpfs")" != tmpfs ]; then
		echo "$test_tmpfs is not a tmpfs; the armel tests need one for their temporary folders" >&2
		exit 1
	fi
fi

bash tools/setup.sh "${setup[@]}"
# Every build here treats warnings as errors and builds the benchmarks, so
# that neither a warning nor a benchmark that no longer builds goes unseen.
cmake -S . -B "$build" -DKIVO_WERROR=ON -DKIVO_BENCH=ON "${options[@]}"
cmake --build "$build" -j"$(nproc)"
if [ -n "$test_tmpfs" ]; then
	TMPDIR=$(mktemp -d "$test_tmpfs/kivo-tests.XXXXXX")
	export TMPDIR
	trap 'rm -rf "$TMPDIR"' EXIT
fi
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "${test_filter[@]}"
