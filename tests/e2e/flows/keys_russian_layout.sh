# Access keys with a Russian layout active: the menus' captions are Latin, so
# a key is matched by its character in the Latin layout when its Cyrillic one
# matches nothing; in the menu bar, its drop-downs and the context menu.

SELECTED=C6D3EF
OUTLINE=8A867A

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"

editor_text() {
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -selection clipboard -o
}

start_editor
xdotool type --delay 40 "abc"
# Russian first, Latin second, as a Russian desktop has them.
setxkbmap -layout ru,us || fail "no Russian layout"
sleep 0.5

# The key of F gives "а": File opens at its first row.
xdotool key alt+Cyrillic_a
expect_colour 0 24 300 60 $OUTLINE "Alt+а opens File"
expect_colour 0 24 300 30 $SELECTED "with Open... highlighted"
# In the drop-down, the key of O ("щ") chooses Open...
xdotool key Cyrillic_shcha
window_titled Open
xdotool key Escape
gone Open
xdotool windowactivate --sync "$WINDOW"
# The key of E gives "у": Edit opens.
xdotool key alt+Cyrillic_u
expect_colour 0 24 300 160 $OUTLINE "Alt+у opens Edit"
xdotool key Escape Escape
expect_no_colour 0 24 300 160 $OUTLINE "menu mode left"

# The context menu: the key of A ("ф") is Select All, so "x" replaces all.
xdotool key shift+F10
sleep 0.5
xdotool key Cyrillic_ef
sleep 0.3
setxkbmap -layout us
xdotool type --delay 40 "x"
expect_equal "$(editor_text)" "x" "after Select All by its key under the Russian layout"

ask_to_close
xdotool key n
expect_exit 0
