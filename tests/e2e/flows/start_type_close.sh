# Start in an empty directory, type without a click, close the window.

start_editor

expect_equal "$(xdotool getwindowname "$WINDOW")" "Я ЖуКоРQ" "caption"
expect_equal "$(client_size)" "688x446" "client area"

# The editing area starts at 8, 48; its first line is below the toolbar.
grab_client 10 52 300 30 "$WORKDIR/before.png"
xdotool type --delay 40 "Zhukor types"
wait_for 5 differs_from 10 52 300 30 "$WORKDIR/before.png" || fail "typed text did not show in the editing area"
screenshot "typed"

# The text changed, so closing asks first; No closes without saving.
xdotool key alt+F4
wait_for 10 xdotool search --onlyvisible --name '^Questions$' || fail "no Save? question"
xdotool key n
expect_exit 0
