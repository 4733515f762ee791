# Set-up shared by the armel counting scripts, sourced after they set
# root: the armel build's paths (build, sysroot, limiter), a check that
# they exist, a temporary folder work removed at exit, and the block
# counter compiled into it as $work/block_count.
build="$root/build-armel"
sysroot="$root/build-armel-sysroot"
limiter="$build/bench/libkivo_frame_limit.so"
for needed in "$build/kivo" "$limiter" "$sysroot/usr/include/stdio.h"; do
	if [ ! -e "$needed" ]; then
		echo "$0: $needed is missing; build the armel executable first (tools/test.sh --armel)" >&2
		exit 1
	fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/block_count" "$root/bench/block_count.c"
