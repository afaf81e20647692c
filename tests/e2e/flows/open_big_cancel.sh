# Opening a large file shows a progress box; Cancel (Escape) keeps the text
# that was there and its changed state: typed text is still asked about and
# saved, an untouched window still closes without a question.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

write_big_text "$WORKDIR/big.txt"
progress_title=$(basename "$PROGRAM")

# Starts the load and cancels it in the progress box.
open_big_then_cancel() {
    open_file "$WORKDIR/big.txt"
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
save_as_and_exit notes
saved=$(cat "$WORKDIR/notes.txt") || fail "notes.txt was not written"
[[ $saved == *'typed first'* ]] || fail "the typed text did not survive the cancelled open"
[[ $saved != *'a line of a large'* ]] || fail "the cancelled file was shown"

start_editor
open_big_then_cancel unchanged
xdotool windowactivate --sync "$WINDOW"
xdotool key alt+F4
expect_exit 0
