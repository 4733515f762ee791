# The short form of the Lua API fuzzer (tests/fuzz): a few hundred thousand
# calls on the sanitizer build, fewer on the normal build and fewer still
# under the emulator, so each run takes a minute or two on a quiet machine.
# The limit, which catches a hang, leaves room for a machine busy with the
# other tests: the sanitizer run has taken 64 to 110 seconds.
if [ -n "${KIVO_RUN:-}" ]; then
	calls=50000
elif [ -n "${ASAN_OPTIONS:-}" ]; then
	calls=300000
else
	calls=200000
fi
bash "$GAME/../../fuzz/run.sh" --calls "$calls" --seed 1 --timeout 600 "$KIVO"
