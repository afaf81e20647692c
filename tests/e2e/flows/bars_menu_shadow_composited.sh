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
# The drop-down's window: the topmost child of the root over a point of
# File's drop-down (xwininfo lists them top to bottom).
info=$(xwininfo -id "$WINDOW")
x=$(($(awk '/Absolute upper-left X/ { print $4 }' <<<"$info") + 20))
y=$(($(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info") + 40))
menu=$(xwininfo -root -children | awk -v x=$x -v y=$y '$1 ~ /^0x/ {
    split($(NF - 1), g, "[x+]"); if (top == "" && x >= g[3] && x < g[3] + g[1] && y >= g[4] && y < g[4] + g[2]) top = $1 }
    END { print top }')
[[ -n $menu ]] || fail "no window over the drop-down"
expect_equal "$(xwininfo -id "$menu" | awk '/Depth:/ { print $2 }')" 32 "the drop-down's depth"
expect_shadow_below 100 24 $OUTLINE "File's shadow"

xdotool key Escape Escape
xdotool key alt+F4
expect_exit 0
