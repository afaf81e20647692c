# A click on File, then on Open..., opens the open dialog.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

start_editor
xdotool mousemove --window "$WINDOW" 12 11 click 1
sleep 0.5
screenshot "file-open"
# The first row of the drop-down below File.
xdotool mousemove --window "$WINDOW" 50 36
sleep 0.3
xdotool click 1
window_titled Open
xdotool key Escape
gone Open
xdotool windowactivate --sync "$WINDOW"
xdotool key alt+F4
expect_exit 0
