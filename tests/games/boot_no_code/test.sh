# A mounted game holding neither main.lua nor conf.lua fails in init with
# the "No code to run" message. SIGTERM, which asks the game to quit,
# dismisses the error screen when a screen is up.
source "$TESTLIB"
mkdir empty
timeout -k 10 -s TERM 3 $KIVO_RUN "$KIVO" empty > out.txt 2>&1
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 124 ]; then
	echo "status $status"
	cat out.txt
	exit 1
fi
head -4 out.txt | normalize_output > first.txt
cat > want.txt <<'WANT'
Error: [string "boot.lua"]:N: No code to run
Your game might be packaged incorrectly
Make sure main.lua is at the top level of the zip
stack traceback:
WANT
diff -u want.txt first.txt
