# Alt+E then p chooses Paste: the copied text appears a second time.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

start_editor
xdotool type --delay 40 "paste me"
xdotool key ctrl+a ctrl+c End
sleep 0.3
grab_client 10 52 300 30 "$WORKDIR/before.png"

xdotool key alt+e
sleep 0.4
xdotool key p
sleep 0.5
grab_client 10 52 300 30 "$WORKDIR/after.png"
changed=$(compare -metric AE "$WORKDIR/before.png" "$WORKDIR/after.png" null: 2>&1 || true)
((changed > 100)) || fail "Paste from the Edit menu changed $changed pixels"
screenshot "pasted"

# The content changed: closing asks first.
ask_to_close
xdotool key n
expect_exit 0
