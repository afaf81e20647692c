# A text file named "1.txt" in the start directory brings the error dialog
# before the window; Yes, the default button, deletes it, and the exit
# writes a fresh layout file.

printf 'Shopping list\r\nmilk\r\n' >"$WORKDIR/1.txt"

(cd "$WORKDIR" && exec "$PROGRAM" >"$ARTIFACTS/$FLOW_NAME-output.txt" 2>&1) &
EDITOR_PID=$!
wait_for 30 xdotool search --onlyvisible --pid "$EDITOR_PID" --name '^Error$' ||
    fail "no error dialog appeared"
DIALOG=$(xdotool search --onlyvisible --pid "$EDITOR_PID" --name '^Error$' | head -n 1)
screenshot "dialog"
[[ -f $WORKDIR/1.txt ]] || fail "the file went before the answer"
xdotool windowactivate --sync "$DIALOG"
xdotool key Return
wait_for 10 test ! -e "$WORKDIR/1.txt" || fail "Yes did not delete the file"

wait_for 30 xdotool search --onlyvisible --pid "$EDITOR_PID" --name 'ЖуКоР' ||
    fail "no main window after the dialog"
WINDOW=$(xdotool search --onlyvisible --pid "$EDITOR_PID" --name 'ЖуКоР' | head -n 1)
wait_for 10 is_active "$WINDOW" || xdotool windowactivate --sync "$WINDOW"
xdotool key alt+F4
expect_exit 0
expect_equal "$(stat -c %s "$WORKDIR/1.txt")" 898 "layout file after the run"
