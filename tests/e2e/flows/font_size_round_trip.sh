# Text typed in the window's font, saved and opened again, comes back in the
# size it was shown in.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

# The box around the dark pixels at the start of the first line, clear of
# the caret that follows the text.
glyph_box() {
    grab_client 12 50 26 30 "$WORKDIR/glyphs.png"
    convert "$WORKDIR/glyphs.png" -colorspace Gray -threshold 50% -format %@ info:
}

start_editor
xdotool type --delay 40 "HHHH"
sleep 0.5
typed=$(glyph_box)
grab_client 0 0 300 100 "$ARTIFACTS/font-typed.png"

# Save As is the toolbar's second button.
xdotool mousemove --window "$WINDOW" 110 37
sleep 0.3
xdotool click 1
window_titled "Save As"
xdotool type --delay 20 "$WORKDIR/size.rtf"
xdotool key Return
gone "Save As"
grep -q 'fs16 HHHH' "$WORKDIR/size.rtf" || fail "not saved at 8 points: $(cat "$WORKDIR/size.rtf")"

xdotool windowactivate --sync "$WINDOW"
xdotool key ctrl+o
window_titled Open
xdotool type --delay 20 "$WORKDIR/size.rtf"
xdotool key Return
gone Open
xdotool windowactivate --sync "$WINDOW"
xdotool key ctrl+End
sleep 0.5
grab_client 0 0 300 100 "$ARTIFACTS/font-reopened.png"
expect_equal "$(glyph_box)" "$typed" "the text's box after reopening"

ask_to_close
xdotool key alt+n
expect_exit 0
