# The short form of the Lua API fuzzer (tests/fuzz): a few hundred thousand
# calls on the sanitizer build, fewer on the normal build and fewer still
# under the emulator, so each run takes well under two minutes.
if [ -n "${KIVO_RUN:-}" ]; then
	calls=50000
elif [ -n "${ASAN_OPTIONS:-}" ]; then
	calls=300000
else
	calls=200000
fi
bash "$GAME/../../fuzz/run.sh" --calls "$calls" --seed 1 --timeout 110 "$KIVO"
