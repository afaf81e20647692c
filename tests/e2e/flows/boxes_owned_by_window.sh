# Every box belongs to the main window: the error report, the "Opening ..."
# progress and the "Save?" question are transient for it. While the question
# is open, the main window takes nothing: raised by a click on its title bar,
# it gets neither typing nor Ctrl+O, and Yes saves the text typed before.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

python3 -c '
import sys
line = b"a line of a large plain text file, long enough to wrap a little here\n"
sys.stdout.buffer.write(line * 600000)
' >"$WORKDIR/big.txt"
report_title=$(basename "$PROGRAM")

# The window that the box titled $1 is transient for, in decimal.
owner_of() {
    local hex
    hex=$(xprop -id "$(titled "$1")" WM_TRANSIENT_FOR | awk '/window id/ { print $NF }')
    [[ -n $hex ]] && echo $((hex))
}

expect_owned() {
    expect_equal "$(owner_of "$1" || true)" "$WINDOW" "the window '$1' is transient for"
}

# Opens $1 through the Open dialog, replacing the name it proposes.
open_file() {
    xdotool key ctrl+o
    window_titled Open
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    gone Open
}

start_editor

open_file "$WORKDIR/missing.rtf"
window_titled "$report_title"
expect_owned "$report_title"
xdotool key Return
gone "$report_title"

open_file "$WORKDIR/big.txt"
window_titled "$report_title"
expect_owned "$report_title"
xdotool key Escape
gone "$report_title"

xdotool windowactivate --sync "$WINDOW"
xdotool type --delay 40 "keep this"
click_close_box
expect_owned Questions

# A click on the main window's title bar, then typing and Ctrl+O.
info=$(xwininfo -id "$WINDOW")
x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
xdotool mousemove --sync $((x + 80)) $((y - 10)) click 1
xdotool type --delay 40 "lost"
xdotool key ctrl+o
# What must not come would have come by now.
sleep 1
screenshot "question-after-input"
! titled Open >/dev/null || fail "Ctrl+O opened a dialog under the question"
titled Questions >/dev/null || fail "the question went away"

window_titled Questions
xdotool key Return
window_titled "Save As"
xdotool type --delay 20 "notes"
xdotool key Return
expect_exit 0
saved=$(cat "$WORKDIR/notes.txt") || fail "notes.txt was not written"
[[ $saved == *'keep this'* ]] || fail "the typed text was not saved"
[[ $saved != *lost* ]] || fail "typing reached the editor under the question"
