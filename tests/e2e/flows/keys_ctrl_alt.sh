# Alt pressed and released while Ctrl is held is no menu key: the menus stay
# closed and the letter typed next reaches the editing area.

start_editor

xdotool type --delay 40 "a"
xdotool keydown ctrl key alt keyup ctrl
xdotool type --delay 40 "b"
expect_text "ab" "after Ctrl+Alt"

xdotool key alt+F4
wait_for 10 xdotool search --onlyvisible --name '^Questions$' || fail "no Save? question"
xdotool key n
expect_exit 0
