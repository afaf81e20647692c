# Alt+E then p chooses Paste: the copied text appears a second time.

OUTLINE=8A867A

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"
# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"

start_editor
xdotool type --delay 40 "paste me"
expect_text "paste me" "typed"
xdotool key End
grab_client 10 52 300 30 "$WORKDIR/before.png"

xdotool key alt+e
expect_colour 0 24 300 160 $OUTLINE "Alt+E opens Edit"
xdotool key p
wait_for 5 differs_from 10 52 300 30 "$WORKDIR/before.png" || fail "Paste from the Edit menu changed nothing"
screenshot "pasted"

# The content changed: closing asks first.
ask_to_close
xdotool key n
expect_exit 0
