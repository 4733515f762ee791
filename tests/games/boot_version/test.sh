# --version as the first argument prints the banner and nothing else runs.
out=$($KIVO_RUN "$KIVO" --version 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "status $status"; exit 1; }
[ "$out" = "KIVO 0.7.0 (Quillfen)" ] || { echo "printed: $out"; exit 1; }
[ "$($KIVO_RUN "$KIVO" --version | od -c | tail -2 | head -1 | awk '{print $NF}')" = '\n' ] || { echo "no final newline"; exit 1; }
# Anything after it is ignored.
[ "$($KIVO_RUN "$KIVO" --version somegame 2>&1)" = "KIVO 0.7.0 (Quillfen)" ] || { echo "not ignored"; exit 1; }
