# Editing from the keyboard and the context menu: select with Shift+arrows,
# Del, Ctrl+Z, Copy from the context menu, paste with Ctrl+V.

start_editor

# The text as the clipboard gets it from Select All and Copy.
editor_text() {
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -selection clipboard -o
}

xdotool type --delay 40 "abcdef"
xdotool key shift+Left shift+Left shift+Left Delete
expect_equal "$(editor_text)" "abc" "after Del"

# Del with nothing selected leaves the character after the caret alone.
xdotool key End Left Delete
expect_equal "$(editor_text)" "abc" "after Del without a selection"

xdotool key End ctrl+z
expect_equal "$(editor_text)" "abcdef" "after Ctrl+Z"

# Select "abc", then Copy from the context menu over the text.
xdotool key Home shift+Right shift+Right shift+Right
xdotool mousemove --window "$WINDOW" 100 120 click 3
wait_for 5 xdotool search --onlyvisible --class 'zhukor' --name '^$' || true
sleep 0.5
screenshot "context-menu"
# The menu opens with its top-left corner at the pointer; Copy is its first row.
xdotool mousemove --window "$WINDOW" 120 130 click 1
sleep 0.3
xdotool key End ctrl+v
expect_equal "$(editor_text)" "abcdefabc" "after Copy and Ctrl+V"

xdotool key alt+F4
wait_for 10 xdotool search --onlyvisible --name '^Questions$' || fail "no Save? question"
xdotool key n
expect_exit 0
