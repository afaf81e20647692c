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
grab_client 0 0 688 446 "$ARTIFACTS/bars-start.png"

# Open is the first button of the toolbar, below the menu bar.
xdotool mousemove --window "$WINDOW" 20 36
sleep 0.6
status_bar "$WORKDIR/open.png"
(($(changed "$WORKDIR/empty.png" "$WORKDIR/open.png") > 100)) || fail "no hint over Open"
grab_client 0 0 688 446 "$ARTIFACTS/bars-toolbar-hint.png"

xdotool mousemove --window "$WINDOW" 12 11
sleep 0.6
status_bar "$WORKDIR/file.png"
(($(changed "$WORKDIR/empty.png" "$WORKDIR/file.png") == 0)) || fail "File did not empty the status bar"

# Narrow window: the toolbar wraps onto a second row and keeps all buttons.
xdotool mousemove --window "$WINDOW" 100 250
xdotool windowsize "$WINDOW" 150 300
sleep 0.6
grab_client 0 0 150 300 "$ARTIFACTS/bars-toolbar-wrapped.png"
xdotool key alt+F4
expect_exit 0
