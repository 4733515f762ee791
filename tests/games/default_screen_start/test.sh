# Started with no game at all, Kivo shows the default screen: it runs
# without an error until it is told to quit (here by SIGTERM, which Kivo's
# own signal handler turns into a quit event) and then exits with status 0,
# printing nothing.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --preserve-status -k 10 -s TERM 4 $KIVO_RUN "$KIVO" > out.txt 2> err.txt
status=$?
failed=0
if [ "$status" -ne 0 ]; then
	echo "exit status $status, expected 0"
	failed=1
fi
if [ -s out.txt ]; then
	echo "the default screen printed:"
	cat out.txt
	failed=1
fi
if [ "$failed" -ne 0 ]; then
	cat err.txt
fi
exit "$failed"
