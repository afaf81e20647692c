# Text typed in the window's font, saved and opened again, comes back in the
# size it was shown in.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

# The box around the dark pixels at the start of the first line, clear of
# the caret that follows the text.
glyph_box() {
    grab_client 12 50 26 30 "$WORKDIR/glyphs.png"
    convert "$WORKDIR/glyphs.png" -colorspace Gray -threshold 50% -format %@ info: 2>/dev/null
}

# Sets `typed` to the box once the typed text is painted: not the empty
# line's, and the same a moment later.
typed_box() {
    local box
    box=$(glyph_box)
    [[ $box != "$empty" ]] || return 1
    sleep 0.2
    [[ $(glyph_box) == "$box" ]] && typed=$box
}
box_is() { [[ $(glyph_box) == "$1" ]]; }

start_editor
empty=$(glyph_box)
xdotool type --delay 40 "HHHH"
wait_for 5 typed_box || fail "the typed text did not show"
grab_client 0 0 300 100 "$ARTIFACTS/font-typed.png"

# Save As is the toolbar's second button.
xdotool mousemove --window "$WINDOW" 110 37 click 1
window_titled "Save As"
xdotool type --delay 20 "$WORKDIR/size.rtf"
xdotool key Return
gone "Save As"
wait_for 5 grep -q 'fs16 HHHH' "$WORKDIR/size.rtf" || fail "not saved at 8 points: $(cat "$WORKDIR/size.rtf")"

xdotool windowactivate --sync "$WINDOW"
xdotool key ctrl+o
window_titled Open
xdotool type --delay 20 "$WORKDIR/size.rtf"
xdotool key Return
gone Open
xdotool windowactivate --sync "$WINDOW"
xdotool key ctrl+End
wait_for 5 box_is "$typed" || fail "the text's box after reopening: $(glyph_box), typed $typed"
grab_client 0 0 300 100 "$ARTIFACTS/font-reopened.png"

ask_to_close
xdotool key alt+n
expect_exit 0
