# Alt with "-" is a key of the window, not a character: it types nothing and
# leaves the selection alone.

start_editor

xdotool type --delay 40 "abc"
xdotool key shift+Left alt+minus
xdotool key End
xdotool type --delay 40 "d"
expect_text "abcd" "after Alt+- over a selected c"

xdotool key alt+F4
wait_for 10 xdotool search --onlyvisible --name '^Questions$' || fail "no Save? question"
xdotool key n
expect_exit 0
