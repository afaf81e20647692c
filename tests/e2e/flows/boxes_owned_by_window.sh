# Every box belongs to the main window: the error report, the "Opening ..."
# progress and the "Save?" question are transient for it. While the question
# is open, the main window takes nothing: raised by a click on its title bar,
# it gets neither typing nor Ctrl+O, and Yes saves the text typed before.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

write_big_text "$WORKDIR/big.txt"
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
save_as_and_exit notes
saved=$(cat "$WORKDIR/notes.txt") || fail "notes.txt was not written"
[[ $saved == *'keep this'* ]] || fail "the typed text was not saved"
[[ $saved != *lost* ]] || fail "typing reached the editor under the question"
