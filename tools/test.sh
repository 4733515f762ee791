#!/usr/bin/env bash
# Installs what is missing, builds Kivo and runs every test.
#   tools/test.sh              the normal build in build/
#   tools/test.sh --sanitize   a build with AddressSanitizer and
#                              UndefinedBehaviorSanitizer in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

build=build
options=()
if [ "${1:-}" = "--sanitize" ]; then
	build=build-sanitize
	options=(-DKIVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
	# Any report fails the run; leaks in the system libraries are not ours.
	export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86"
	export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
	export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
fi

cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
