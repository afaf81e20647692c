# A close asked for again while "Save?" is open (the close box, File > Exit,
# the toolbar's Exit) is absorbed by the open question: the window and its
# text stay, and the answer given then decides as for a single close.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

questions() {
    local id count=0
    for id in $(xdotool search --onlyvisible --pid "$EDITOR_PID" --name '.' 2>/dev/null || true); do
        [[ $(xdotool getwindowname "$id" 2>/dev/null || true) == Questions ]] && count=$((count + 1))
    done
    echo "$count"
}

# Checks, after the second close $1, that the main window is still on screen
# with one question open.
absorbed() {
    settle
    kill -0 "$EDITOR_PID" 2>/dev/null || fail "$1: the program ended"
    xwininfo -id "$WINDOW" 2>/dev/null | grep -q IsViewable || fail "$1: the main window is gone"
    expect_equal "$(questions)" 1 "$1: open questions"
}

# Clicks at X Y in the main window's client area.
click_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
}

# Cancel after a second click on the close box: nothing closes.
start_editor
xdotool type --delay 40 "keep this"
click_close_box
click_close_box
absorbed "close box"
window_titled Questions
xdotool key Escape
gone Questions
settle
kill -0 "$EDITOR_PID" 2>/dev/null || fail "the program ended after Cancel"
xwininfo -id "$WINDOW" | grep -q IsViewable || fail "no main window after Cancel"

# File > Exit and the toolbar's Exit while the question is open; Yes then
# saves what was typed.
ask_to_close
click_at 12 11
# Exit is the third row of the drop-down below File.
click_at 50 80
absorbed "File > Exit"
# Exit is the toolbar's third button.
click_at 185 37
absorbed "toolbar Exit"
screenshot "question-kept"
window_titled Questions
xdotool key Return
window_titled "Save As"
xdotool type --delay 20 "$WORKDIR/kept"
xdotool key Return
expect_exit 0
grep -q 'keep this' "$WORKDIR/kept.txt" || fail "the typed text was not saved"
[[ -e $WORKDIR/1.txt ]] || fail "the layout file was not written"

# No after a second close ends the program without saving.
rm -f "$WORKDIR/kept.txt"
start_editor
xdotool type --delay 40 "let go"
click_close_box
click_close_box
absorbed "the close box again"
window_titled Questions
xdotool key alt+n
expect_exit 0
[[ -z $(find "$WORKDIR" -name 'kept*') ]] || fail "a file was written after No"
