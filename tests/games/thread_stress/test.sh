source "$TESTLIB"
# 8 x 10000 natively; under the emulator, where a message costs some fifty
# times as much, 8 x 1000 (the same shape, a tenth of the traffic).
n=10000
if [ -n "$KIVO_RUN" ]; then
	n=1000
fi
printf 'messages\t%d\twrong here\t0\twrong there\t0\tleft over\t0\n' $((16 * n)) > expected.txt
run_expect expected.txt "$KIVO" "$GAME" "$n"
