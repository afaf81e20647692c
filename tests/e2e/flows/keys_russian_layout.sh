# Access keys with a Russian layout active: the menus' captions are Latin, so
# a key is matched by its character in the Latin layout when its Cyrillic one
# matches nothing; in the menu bar, its drop-downs and the context menu.

SELECTED=C6D3EF
OUTLINE=8A867A

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"

start_editor
xdotool type --delay 40 "abc"
# Russian first, Latin second, as a Russian desktop has them. Once the
# program has the new layout, the key of F types "а".
setxkbmap -layout ru,us || fail "no Russian layout"
xdotool key Cyrillic_a
expect_text "abcа" "typed under the Russian layout"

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
wait_for 5 other_window || fail "Shift+F10 opened no menu"
xdotool key Cyrillic_ef
wait_for 5 no_other_window || fail "the context menu stayed open"
setxkbmap -layout us
xdotool type --delay 40 "x"
expect_text "x" "after Select All by its key under the Russian layout"

ask_to_close
xdotool key n
expect_exit 0
