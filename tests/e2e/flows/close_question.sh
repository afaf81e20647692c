# With typed text every close, by the close box or Alt+F4, asks "Save?":
# Escape keeps the window, Yes with a cancelled or failing save keeps it too,
# No closes without saving.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

still_running() {
    settle
    kill -0 "$EDITOR_PID" 2>/dev/null || fail "the program ended: $1"
}

start_editor
xdotool type --delay 40 "keep this"

click_close_box
xdotool key Escape
gone Questions
still_running "after Escape"

# Yes, then the save dialog cancelled: nothing saved, so nothing closes.
ask_to_close
xdotool key Return
window_titled "Save As"
xdotool key Escape
gone "Save As"
still_running "after a cancelled save"

# Yes, then a name that cannot be created: the report, and the window stays.
ask_to_close
xdotool key Return
window_titled "Save As"
xdotool type --delay 20 "$WORKDIR/missing/doc"
xdotool key Return
gone "Save As"
window_titled zhukor
screenshot "save-error"
xdotool key Return
gone zhukor
still_running "after a failed save"

ask_to_close
xdotool key alt+n
expect_exit 0
[[ ! -e $WORKDIR/missing && -z $(find "$WORKDIR" -name 'doc*') ]] || fail "a file was written"
