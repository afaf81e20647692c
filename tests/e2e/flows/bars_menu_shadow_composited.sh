# With a compositing manager running, the drop-down's window is see-through
# (32 bits deep) and its shadow darkens what lies under it.

OUTLINE=8A867A

# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"
# shellcheck source=../shadow.sh
source "$(dirname "$FLOW")/../shadow.sh"

# It ends with the X server; the program asks whether it runs as each
# drop-down opens.
xcompmgr >/dev/null 2>&1 &
start_editor

xdotool key alt+f
expect_colour 0 24 300 60 $OUTLINE "Alt+F opens File"
menu=
for id in $(xdotool search --onlyvisible --pid "$EDITOR_PID" --name '' 2>/dev/null); do
    [[ $id == "$WINDOW" ]] || menu=$id
done
[[ -n $menu ]] || fail "no drop-down window"
expect_equal "$(xwininfo -id "$menu" | awk '/Depth:/ { print $2 }')" 32 "the drop-down's depth"
expect_shadow_below 100 24 $OUTLINE "File's shadow"

xdotool key Escape Escape
xdotool key alt+F4
expect_exit 0
