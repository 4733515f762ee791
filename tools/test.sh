#!/usr/bin/env bash
# Installs what is missing, builds Kivo and runs every test.
#   tools/test.sh              the normal build in build/
#   tools/test.sh --sanitize   a build with AddressSanitizer and
#                              UndefinedBehaviorSanitizer in build-sanitize/
#   tools/test.sh --armel      the handheld's build (Debian armel) in
#                              build-armel/, tested under qemu
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
options=()
setup=()
if [ "${1:-}" = "--sanitize" ]; then
	build=build-sanitize
	options=(-DKIVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
	# Any report fails the run; leaks in the system libraries are not ours.
	export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86"
	export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
	export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
elif [ "${1:-}" = "--armel" ]; then
	build=build-armel
	options=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-armel.cmake")
	setup=(--armel)
	# The tests' temporary folders go on tmpfs. Under qemu-user on a 64-bit
	# machine the 32-bit PhysFS reads directories with the 64-bit system call,
	# and ext4 answers with 64-bit entry offsets that its 32-bit readdir cannot
	# hold (EOVERFLOW), so listings and the save folder fail there; tmpfs's
	# small offsets fit. Giving PhysFS large-file offsets would need a PhysFS
	# of our own instead of Debian's, which the handheld does not need.
	shm=/dev/shm
	if [ "$(stat -f -c %T "$shm")" != tmpfs ]; then
		echo "$shm is not a tmpfs; the armel tests need one for their temporary folders" >&2
		exit 1
	fi
	TMPDIR=$(mktemp -d "$shm/kivo-armel-tests.XXXXXX")
	export TMPDIR
	trap 'rm -rf "$TMPDIR"' EXIT
fi

bash tools/setup.sh "${setup[@]}"
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
