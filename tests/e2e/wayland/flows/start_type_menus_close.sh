# On Wayland: start, type, work the menus by keys, and close through the
# desktop, which asks "Save?" first.

SELECTED=C6D3EF
OUTLINE=8A867A

# shellcheck source=../../colours.sh
source "$(dirname "$FLOW")/../../colours.sh"

start_editor
expect_equal "$(views | cut -f 7)" "Я ЖуКоРQ" "caption"

# The editing area starts at 8, 48; its first line is below the toolbar.
grab_client 10 52 300 30 "$SCRATCH/before.png"
type_text "Zhukor types"
wait_for 5 differs_from 10 52 300 30 "$SCRATCH/before.png" || fail "typed text did not show in the editing area"

# Alt alone, Down: File opens at Open...; Right: Edit; Esc twice leaves.
keys alt Down
expect_colour 0 24 300 30 $SELECTED "Alt, Down opens File at Open..."
keys Right
expect_colour 0 24 300 160 $OUTLINE "Right opens Edit"
keys Escape
expect_no_colour 0 24 300 160 $OUTLINE "Esc closes Edit"
keys Escape
screenshot "menus-left"

# The desktop's close asks first: Esc keeps the window, No closes.
close_window
window_titled Questions
keys Escape
gone Questions
wait_for 5 focused "$WINDOW" || fail "the main window did not get the keyboard back"
kill -0 "$EDITOR_PID" || fail "the program ended after Escape"
close_window
window_titled Questions
keys n
expect_exit 0
