# Set-up shared by the armel counting scripts, sourced after they set
# root: the armel build's paths (build, sysroot, limiter), a check that
# they exist, a temporary folder work removed at exit, the block counter
# compiled into it as $work/block_count, and run_cases.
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

# run_cases <jobs>: runs each command of the array cases, at most jobs at
# once, its output into $work/<index>.line, then prints those lines in the
# cases' order; status 1 when any case failed.
run_cases() {
	local jobs=$1 index status=0 running=0
	for index in "${!cases[@]}"; do
		if [ "$running" -ge "$jobs" ]; then
			wait -n || status=1
			running=$((running - 1))
		fi
		${cases[$index]} >"$work/$index.line" &
		running=$((running + 1))
	done
	while [ "$running" -gt 0 ]; do
		wait -n || status=1
		running=$((running - 1))
	done
	for index in "${!cases[@]}"; do
		cat "$work/$index.line"
	done
	return $status
}
