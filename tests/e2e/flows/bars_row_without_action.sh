# A layout file whose Copy item names an action the window does not have:
# the row is empty and disabled (no highlight, a click does nothing and is
# not counted), and so is a toolbar button naming a missing action.

SELECTED=C6D3EF
OUTLINE=8A867A

# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"

# A first session writes the layout file; then two references lose their
# action (same length, so the file stays well formed).
start_editor
xdotool key alt+F4
expect_exit 0
LC_ALL=C sed -i 's/Form1\.EditCopy1/Form1.EditCopy9/; s/Form1\.FileSaveAs1/Form1.FileSaveAs9/' "$WORKDIR/1.txt"
LC_ALL=C grep -a -q 'EditCopy9' "$WORKDIR/1.txt" || fail "the layout file was not changed"

start_editor
grab_client 0 0 688 80 "$ARTIFACTS/row-without-action-toolbar.png"
xdotool key alt+e
# Rows: Cut at 24..45, the empty one below it.
ROW2="30 48 100 16"
expect_colour 0 24 300 120 $OUTLINE "Edit opens"
xdotool mousemove --window "$WINDOW" 60 55
settle
grab_client 0 0 688 200 "$ARTIFACTS/row-without-action-menu.png"
expect_no_colour $ROW2 $SELECTED "the empty row is not highlighted"
xdotool click 1
settle
expect_colour 0 24 300 120 $OUTLINE "a click on the empty row leaves the menu open"
xdotool key Escape Escape

# The toolbar's Save As button: empty and narrow between Open and Exit, and
# disabled, so the pointer does not light it.
xdotool mousemove --window "$WINDOW" 77 36
settle
expect_no_colour 66 24 22 24 $SELECTED "the empty toolbar button stays flat"
xdotool click 1
settle
xdotool key alt+F4
expect_exit 0
LC_ALL=C grep -a -q UsageCount "$WORKDIR/1.txt" && fail "a use was counted"
true
