# The drop shadow shows what lies under it, not the drop-down that was open
# before: File opened straight away and File reached from Edit look the same.

OUTLINE=8A867A

# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"

start_editor
# The top-level items' centres in the client area: File, then Edit.
FILE="18 11"
EDIT="52 11"
# Below the menu bar, across both drop-downs and their shadows, clear of the
# editing area's blinking caret at its left edge.
AREA="20 24 380 200"

xdotool mousemove --window "$WINDOW" $FILE click 1
expect_colour $AREA $OUTLINE "File opens"
wait_for 5 settled $AREA "$WORKDIR/straight.png" || fail "File's drop-down kept changing"
xdotool click 1
expect_no_colour $AREA $OUTLINE "File closes"

xdotool mousemove --window "$WINDOW" $EDIT click 1
expect_colour $AREA $OUTLINE "Edit opens"
wait_for 5 settled $AREA "$WORKDIR/edit.png" || fail "Edit's drop-down kept changing"
xdotool mousemove --window "$WINDOW" $FILE
cp "$WORKDIR/straight.png" "$ARTIFACTS/$FLOW_NAME-straight.png"
wait_for 5 looks_like $AREA "$WORKDIR/straight.png" || {
    cp "$SCRATCH/look.png" "$ARTIFACTS/$FLOW_NAME-from-edit.png"
    fail "File reached from Edit looks other than File opened straight"
}

# Alt+F4 reaches the window manager only once the drop-down has let the
# keyboard go.
xdotool key Escape
expect_no_colour $AREA $OUTLINE "Esc closes File"
xdotool key Escape alt+F4
expect_exit 0
