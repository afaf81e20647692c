# The drop shadow shows what lies under it, not the drop-down that was open
# before: File opened straight away and File reached from Edit look the same.

OUTLINE=8A867A

# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"

start_editor
# The top-level items' centres in the client area: File, then Edit.
FILE="18 11"
EDIT="52 11"
# Below the menu bar, across both drop-downs and their shadows.
AREA="0 24 400 200"

xdotool mousemove --window "$WINDOW" $FILE click 1
expect_colour $AREA $OUTLINE "File opens"
sleep 0.5
grab_client $AREA "$WORKDIR/straight.png"
xdotool click 1
expect_no_colour $AREA $OUTLINE "File closes"

xdotool mousemove --window "$WINDOW" $EDIT click 1
expect_colour $AREA $OUTLINE "Edit opens"
sleep 0.5
xdotool mousemove --window "$WINDOW" $FILE
sleep 0.5
grab_client $AREA "$WORKDIR/from-edit.png"
cp "$WORKDIR/straight.png" "$ARTIFACTS/$FLOW_NAME-straight.png"
cp "$WORKDIR/from-edit.png" "$ARTIFACTS/$FLOW_NAME-from-edit.png"
differing=$(compare -metric AE "$WORKDIR/straight.png" "$WORKDIR/from-edit.png" null: 2>&1 || true)
expect_equal "$differing" 0 "pixels that differ between File opened straight and from Edit"

xdotool key Escape Escape
xdotool key alt+F4
expect_exit 0
