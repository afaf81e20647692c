# The drop-down casts its shadow on Wayland, where the screen cannot be read,
# and under XWayland, where reading it gives black: its window is see-through
# there. The window is made small, so that File's drop-down hangs out of it
# over the desktop's white background.

OUTLINE=8A867A

# shellcheck source=../../colours.sh
source "$(dirname "$FLOW")/../../colours.sh"
# shellcheck source=../../shadow.sh
source "$(dirname "$FLOW")/../../shadow.sh"

for platform in wayland xcb; do
    start_editor $platform
    swaymsg "[con_id=$WINDOW] floating enable, resize set 120 px 60 px, move position 0 0" >/dev/null
    wait_for 5 eval '[[ $(views | cut -f 5,6) == "120	60" ]]' || fail "the window was not made small ($platform)"
    keys alt+f
    expect_colour 0 24 100 30 $OUTLINE "Alt+F opens File ($platform)"
    expect_shadow_below 140 24 $OUTLINE "$platform"
    keys Escape Escape
    close_window
    expect_exit 0
done
