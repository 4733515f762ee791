# An error raised in load, update or draw reaches the error handler while the
# screen is up: the traceback starts with the error, the error screen ends on
# the queued "q", and the process exits with status 0.
failed=0
for stage in load update draw; do
	timeout 20 $KIVO_RUN "$KIVO" "$GAME/$stage" > "$stage.out" 2> "$stage.err"
	status=$?
	if [ "$status" -ne 0 ]; then
		echo "$stage: exit status $status, expected 0"
		failed=1
	fi
	line=$(grep -n . "$stage.out" | head -3 | cut -d: -f2-)
	case $stage in
		load) where=5 ;;
		update) where=8 ;;
		draw) where=5 ;;
	esac
	expected="screen up: true
Error: [string \"main.lua\"]:$where: boom in $stage
stack traceback:"
	if [ "$line" != "$expected" ]; then
		echo "$stage: output starts differently; expected:"
		echo "$expected"
		echo "got:"
		cat "$stage.out" "$stage.err"
		failed=1
	fi
done
exit "$failed"
