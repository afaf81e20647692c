# Opening a large file shows a progress box; Cancel (Escape) keeps the text
# that was there and its changed state: typed text is still asked about and
# saved, an untouched window still closes without a question.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

python3 -c '
import sys
line = b"a line of a large plain text file, long enough to wrap a little here\n"
sys.stdout.buffer.write(line * 600000)
' >"$WORKDIR/big.txt"
progress_title=$(basename "$PROGRAM")

# Starts the load and cancels it in the progress box.
open_big_then_cancel() {
    xdotool key ctrl+o
    window_titled Open
    xdotool type --delay 20 "$WORKDIR/big.txt"
    xdotool key Return
    gone Open
    window_titled "$progress_title"
    screenshot "progress-$1"
    xdotool key Escape
    gone "$progress_title"
}

start_editor
xdotool type --delay 40 "typed first"
open_big_then_cancel changed
ask_to_close
xdotool key Return
window_titled "Save As"
xdotool type --delay 20 "notes"
xdotool key Return
expect_exit 0
saved=$(cat "$WORKDIR/notes.txt") || fail "notes.txt was not written"
[[ $saved == *'typed first'* ]] || fail "the typed text did not survive the cancelled open"
[[ $saved != *'a line of a large'* ]] || fail "the cancelled file was shown"

start_editor
open_big_then_cancel unchanged
xdotool windowactivate --sync "$WINDOW"
xdotool key alt+F4
expect_exit 0
