# A click on File, then on Open..., opens the open dialog.

start_editor
xdotool mousemove --window "$WINDOW" 12 11 click 1
sleep 0.5
screenshot "file-open"
# The first row of the drop-down below File.
xdotool mousemove --window "$WINDOW" 50 36
sleep 0.3
xdotool click 1
wait_for 10 xdotool search --onlyvisible --name '^Open$' || fail "no open dialog"
xdotool key Escape
sleep 0.3
xdotool key alt+F4
expect_exit 0
