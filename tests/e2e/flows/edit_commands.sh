# Editing from the keyboard and the context menu: select with Shift+arrows,
# Del, Ctrl+Z, Copy from the context menu, paste with Ctrl+V.

start_editor

xdotool type --delay 40 "abcdef"
xdotool key shift+Left shift+Left shift+Left Delete
expect_text "abc" "after Del"

# Del with nothing selected leaves the character after the caret alone.
xdotool key End Left Delete
expect_text "abc" "after Del without a selection"

xdotool key End ctrl+z
expect_text "abcdef" "after Ctrl+Z"

# Select "abc", then Copy from the context menu over the text.
xdotool key Home shift+Right shift+Right shift+Right
xdotool mousemove --window "$WINDOW" 100 120 click 3
wait_for 5 other_window || fail "no context menu"
screenshot "context-menu"
# The menu opens with its top-left corner at the pointer; Copy is its first row.
xdotool mousemove --window "$WINDOW" 120 130 click 1
wait_for 5 no_other_window || fail "the context menu stayed open"
xdotool key End ctrl+v
expect_text "abcdefabc" "after Copy and Ctrl+V"

xdotool key alt+F4
wait_for 10 xdotool search --onlyvisible --name '^Questions$' || fail "no Save? question"
xdotool key n
expect_exit 0
