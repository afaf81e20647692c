# Menu mode from the keyboard: Alt, Down, Right, Esc, Esc.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

# Colours of the bars' scheme.
SELECTED=C6D3EF
FRAME=3169C6
OUTLINE=8A867A

# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"

MENU_BAR="0 0 300 22"
BELOW_BAR="0 24 300 180"

start_editor
xdotool mousemove --window "$WINDOW" 400 300
expect_no_colour $MENU_BAR $SELECTED "at start"

xdotool key alt
expect_colour $MENU_BAR $SELECTED "Alt highlights File"
expect_colour $MENU_BAR $FRAME "Alt frames File"
expect_no_colour $BELOW_BAR $OUTLINE "Alt opens no drop-down"

xdotool key Down
expect_colour $BELOW_BAR $OUTLINE "Down opens the File menu"
expect_colour $BELOW_BAR $SELECTED "Down highlights Open..."
grab_client 0 0 688 446 "$ARTIFACTS/bars-file-menu.png"

xdotool key Right
expect_colour $MENU_BAR $OUTLINE "Right opens Edit below its item"
# Cut is disabled: highlighted from the keyboard, it is framed but not filled.
expect_no_colour $BELOW_BAR $SELECTED "Cut highlighted"
expect_colour $BELOW_BAR $FRAME "Cut framed"
grab_client 0 0 688 446 "$ARTIFACTS/bars-edit-menu.png"

xdotool key Escape
expect_no_colour $BELOW_BAR $OUTLINE "Esc closes the drop-down"
expect_colour $MENU_BAR $SELECTED "Edit stays highlighted"

xdotool key Escape
expect_no_colour $MENU_BAR $SELECTED "Esc again leaves menu mode"

# Shortcuts work again: Ctrl+O opens the open dialog.
xdotool key ctrl+o
window_titled Open
xdotool key Escape
gone Open
xdotool windowactivate --sync "$WINDOW"
xdotool key alt+F4
expect_exit 0
