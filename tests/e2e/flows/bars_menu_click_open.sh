# A click on File, then on Open..., opens the open dialog.

SELECTED=C6D3EF
OUTLINE=8A867A

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"
# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"

start_editor
xdotool mousemove --window "$WINDOW" 12 11 click 1
expect_colour 0 24 300 120 $OUTLINE "File opens"
screenshot "file-open"
# The first row of the drop-down below File.
xdotool mousemove --window "$WINDOW" 50 36
expect_colour 0 24 300 30 $SELECTED "Open... highlighted"
xdotool click 1
window_titled Open
xdotool key Escape
gone Open
xdotool windowactivate --sync "$WINDOW"
xdotool key alt+F4
expect_exit 0
