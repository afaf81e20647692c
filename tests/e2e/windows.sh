# The program's dialogs and boxes, for flows to source: finding them by
# their exact title, and the steps through Open and Save As.

# The program's visible window titled exactly $1. xdotool's own name match
# also takes the main window, whose title is not ASCII; windows may go away
# while they are listed.
titled() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$EDITOR_PID" --name '.' 2>/dev/null || true); do
        if [[ $(xdotool getwindowname "$id" 2>/dev/null || true) == "$1" ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Waits for the window titled $1 and activates it, so that keys go there.
window_titled() {
    wait_for 10 titled "$1" || fail "no window titled '$1'"
    xdotool windowactivate --sync "$(titled "$1")"
}

# Waits until no window is titled $1.
gone() {
    local deadline=$((SECONDS + 10))
    while titled "$1" >/dev/null; do
        ((SECONDS < deadline)) || fail "'$1' is still open"
        sleep 0.1
    done
}

# Closes the main window with Alt+F4 and waits for the question.
ask_to_close() {
    xdotool windowactivate --sync "$WINDOW"
    xdotool key alt+F4
    window_titled Questions
}

# Clicks the close box of the main window's frame, at the right end of the
# title bar just above the client area.
click_close_box() {
    local info x y w
    info=$(xwininfo -id "$WINDOW")
    x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    w=$(awk '/^  Width/ { print $2 }' <<<"$info")
    xdotool mousemove --sync $((x + w - 9)) $((y - 10)) click 1
    window_titled Questions
}

# Writes a plain text file of 600,000 wrapping lines (about 40 MB) to $1:
# opening it takes long enough to show the progress box.
write_big_text() {
    python3 -c '
import sys
line = b"a line of a large plain text file, long enough to wrap a little here\n"
sys.stdout.buffer.write(line * 600000)
' >"$1"
}

# Opens the file $1 through Ctrl+O and the Open dialog, replacing the name
# it proposes, and waits until the dialog is gone.
open_file() {
    xdotool key ctrl+o
    window_titled Open
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    gone Open
}

# Answers the Save As dialog with the name $1 and waits for the program to
# end as it should after saving.
save_as_and_exit() {
    window_titled "Save As"
    xdotool type --delay 20 "$1"
    xdotool key Return
    expect_exit 0
}
