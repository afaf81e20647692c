# Alt pressed and released while Ctrl is held is no menu key: the menus stay
# closed and the letter typed next reaches the editing area.

start_editor

clipboard() {
    xclip -selection clipboard -o 2>/dev/null
}
clipboard_holds() {
    [[ $(clipboard) == "$1" ]]
}

xdotool type --delay 40 "a"
xdotool keydown ctrl key alt keyup ctrl
xdotool type --delay 40 "b"
xdotool key ctrl+a ctrl+c
wait_for 5 clipboard_holds "ab" || fail "the editing area holds '$(clipboard)' after Ctrl+Alt, not 'ab'"

xdotool key alt+F4
wait_for 10 xdotool search --onlyvisible --name '^Questions$' || fail "no Save? question"
xdotool key n
expect_exit 0
