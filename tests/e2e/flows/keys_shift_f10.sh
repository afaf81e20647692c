# Shift+F10 asks the editing area for its context menu, which opens at the
# top-left corner of the area's client part; its access keys work.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

start_editor

# The top-left corner on the screen of the program's visible window other
# than the main one (the menu), or nothing.
menu_corner() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null || true); do
        if [[ $id != "$WINDOW" ]]; then
            xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'
            return 0
        fi
    done
    return 1
}

xdotool type --delay 40 "hello"
xdotool key shift+F10
wait_for 5 menu_corner || fail "Shift+F10 opened no menu"
read -r menu_x menu_y < <(menu_corner)
client_x=$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ { print $4 }')
client_y=$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left Y/ { print $4 }')
# Below both bars, at the editing area's left edge inside its frame.
((menu_x - client_x >= 0 && menu_x - client_x <= 12)) || fail "menu at x $((menu_x - client_x))"
((menu_y - client_y >= 40 && menu_y - client_y <= 80)) || fail "menu at y $((menu_y - client_y))"
screenshot "shift-f10-menu"

# "Select &All": the whole text is selected, so typing replaces it.
xdotool key a
wait_for 5 no_other_window || fail "the menu stayed open"
xdotool type --delay 40 "x"
expect_text "x" "after Select All from the menu"

xdotool key alt+F4
window_titled Questions
xdotool key n
expect_exit 0
