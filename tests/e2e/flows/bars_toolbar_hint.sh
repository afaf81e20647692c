# The toolbar's Open gives its long hint to the status bar; File empties it.

status_bar() {
    local size
    size=$(client_size)
    grab_client 0 $((${size#*x} - 19)) 400 19 "$1"
}
changed() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

start_editor
xdotool mousemove --window "$WINDOW" 400 300
sleep 0.5
status_bar "$WORKDIR/empty.png"

# Open is the first button of the toolbar, below the menu bar.
xdotool mousemove --window "$WINDOW" 20 36
sleep 0.6
status_bar "$WORKDIR/open.png"
(($(changed "$WORKDIR/empty.png" "$WORKDIR/open.png") > 100)) || fail "no hint over Open"
screenshot "hint"

xdotool mousemove --window "$WINDOW" 12 11
sleep 0.6
status_bar "$WORKDIR/file.png"
(($(changed "$WORKDIR/empty.png" "$WORKDIR/file.png") == 0)) || fail "File did not empty the status bar"

# Narrow window: the toolbar wraps onto a second row and keeps all buttons.
xdotool windowsize "$WINDOW" 150 300
sleep 0.6
screenshot "wrapped"
xdotool key alt+F4
expect_exit 0
