# Three runs in one directory, Copy chosen once in the first: in the third,
# Edit opens collapsed to Copy and the expand button, Help opens expanded,
# and the layout file keeps the counts.

# The drop-downs' outline. Here the unused glyph columns are as white as
# the menu, so the menus are told apart by their height.
OUTLINE=8A867A

# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"

# Number of times the layout file holds property $1 with the one-byte
# integer $2.
count_in_layout() {
    LC_ALL=C grep -a -o -P "$1\\x02\\x$(printf %02x "$2")" "$WORKDIR/1.txt" | wc -l
}

# Just below the menu bar, where the first rows stand; the foot of a first
# row, which an expand button alone would not reach; and further down, where
# only a menu of several rows reaches.
TOP_ROWS="0 24 300 30"
FIRST_ROW_FOOT="0 44 300 3"
LOWER_ROWS="0 80 300 80"

# Session 1: Copy, disabled in the empty editing area, chosen from the
# keyboard counts once for itself and once for Edit.
start_editor
xdotool key alt+e
expect_colour $LOWER_ROWS $OUTLINE "session 1: Edit opens with every row"
xdotool key c
expect_no_colour $TOP_ROWS $OUTLINE "Copy chosen closes the menu"
xdotool key alt+F4
expect_exit 0
expect_equal "$(count_in_layout UsageCount 1)" 2 "counts of 1 after session 1"
expect_equal "$(count_in_layout LastSession 1)" 2 "last sessions of 1 after session 1"

start_editor
xdotool key alt+F4
expect_exit 0

# Session 3: every Edit item but Copy is rarely used.
start_editor
xdotool key alt+e
expect_colour $TOP_ROWS $OUTLINE "session 3: Edit opens"
expect_no_colour $LOWER_ROWS $OUTLINE "Edit is collapsed"
grab_client 0 0 688 446 "$ARTIFACTS/usage-edit-collapsed.png"
xdotool key ctrl+Down
expect_colour $LOWER_ROWS $OUTLINE "Ctrl+Down expands Edit"
grab_client 0 0 688 446 "$ARTIFACTS/usage-edit-expanded.png"
xdotool key Escape Escape
expect_no_colour $TOP_ROWS $OUTLINE "menu mode left"

# A new menu mode: Help opens expanded by itself, About never used.
xdotool key alt+h
expect_colour $FIRST_ROW_FOOT $OUTLINE "Help opens expanded with About"
xdotool key Escape Escape
xdotool key alt+F4
expect_exit 0
expect_equal "$(count_in_layout UsageCount 1)" 2 "counts after session 3"
expect_equal "$(count_in_layout LastSession 1)" 2 "last sessions after session 3"
