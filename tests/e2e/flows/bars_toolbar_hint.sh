# The toolbar's Open gives its long hint to the status bar; File empties it.

# The pointer starts over the editing area, which has no hint: the status
# bar is empty.
start_editor
# The status bar's rectangle in the client area: X Y W H.
size=$(client_size)
STATUS_BAR="0 $((${size#*x} - 19)) 400 19"
xdotool mousemove --window "$WINDOW" 400 300
wait_for 5 settled $STATUS_BAR "$WORKDIR/empty.png" || fail "the status bar kept changing"
grab_client 0 0 688 446 "$ARTIFACTS/bars-start.png"

# Open is the first button of the toolbar, below the menu bar.
xdotool mousemove --window "$WINDOW" 20 36
wait_for 5 differs_from $STATUS_BAR "$WORKDIR/empty.png" || fail "no hint over Open"
grab_client 0 0 688 446 "$ARTIFACTS/bars-toolbar-hint.png"

xdotool mousemove --window "$WINDOW" 12 11
wait_for 5 looks_like $STATUS_BAR "$WORKDIR/empty.png" || fail "File did not empty the status bar"

# Narrow window: the toolbar wraps onto a second row and keeps all buttons.
xdotool mousemove --window "$WINDOW" 100 250
xdotool windowsize "$WINDOW" 150 300
# The bars, clear of the editing area's blinking caret.
wait_for 5 settled 20 0 130 80 "$SCRATCH/bars.png" || fail "the narrow window's bars kept changing"
grab_client 0 0 150 300 "$ARTIFACTS/bars-toolbar-wrapped.png"
xdotool key alt+F4
expect_exit 0
