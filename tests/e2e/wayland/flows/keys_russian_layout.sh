# Access keys with a Russian layout active, on Wayland: the menus' captions are
# Latin, so a key is matched by its character in the keyboard's Latin layout
# when its Cyrillic one matches nothing.

OUTLINE=8A867A

# shellcheck source=../../colours.sh
source "$(dirname "$FLOW")/../../colours.sh"

start_editor
# Russian first, Latin second, as a Russian desktop has them.
keyboard_layout ru,us

# The key of F gives "а": File opens.
keys alt+Cyrillic_a
expect_colour 0 24 300 60 $OUTLINE "Alt+а opens File"
# In File, the key of A ("ф") chooses Save As...
keys Cyrillic_ef
window_titled "Save As"
keys Escape
gone "Save As"
wait_for 10 focused "$WINDOW" || fail "the main window did not get the keyboard back"

# Alt alone, then the key of E ("у"): Edit opens.
keys alt Cyrillic_u
expect_colour 0 24 300 160 $OUTLINE "у in menu mode opens Edit"
keys Escape Escape
expect_no_colour 0 24 300 160 $OUTLINE "menu mode left"

close_window
expect_exit 0
