# Shift+Insert while nothing owns the clipboard and a middle click while
# nothing owns the primary selection insert nothing; the program lives on
# and the typed text stays.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

start_editor
xdotool type --delay 40 "stays"
settle
[[ -z $(xclip -selection clipboard -o 2>/dev/null) ]] || fail "the clipboard is not empty"
[[ -z $(xclip -selection primary -o 2>/dev/null) ]] || fail "the primary selection is not empty"

xdotool key shift+Insert
settle
kill -0 "$EDITOR_PID" 2>/dev/null || fail "Shift+Insert ended the program"

xdotool mousemove --window "$WINDOW" 200 200 click 2
settle
kill -0 "$EDITOR_PID" 2>/dev/null || fail "the middle click ended the program"

expect_text "stays" "text after the pastes"

ask_to_close
xdotool key n
expect_exit 0
