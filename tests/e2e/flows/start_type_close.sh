# Start in an empty directory, type without a click, close the window.

start_editor

expect_equal "$(xdotool getwindowname "$WINDOW")" "Я ЖуКоРQ" "caption"
expect_equal "$(client_size)" "688x446" "client area"

# The editing area starts at 8, 48; its first line is below the toolbar.
grab_client 10 52 300 30 "$WORKDIR/before.png"
xdotool type --delay 40 "Zhukor types"
sleep 0.5
grab_client 10 52 300 30 "$WORKDIR/after.png"
changed=$(compare -metric AE "$WORKDIR/before.png" "$WORKDIR/after.png" null: 2>&1 || true)
((changed > 100)) || fail "typed text did not show in the editing area ($changed pixels changed)"
screenshot "typed"

# The text changed, so closing asks first; No closes without saving.
xdotool key alt+F4
wait_for 10 xdotool search --onlyvisible --name '^Questions$' || fail "no Save? question"
xdotool key n
expect_exit 0
