# uses: session bus
# The window as a screen reader reads it over the accessibility bus: the frame
# with its bars, editing area and status bar, then the focus on a row of a
# drop-down opened from the keyboard.

READER=(/usr/bin/python3 "$(dirname "$FLOW")/../screen_reader.py" "Я ЖуКоРQ")

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_editor

"${READER[@]}" tree || fail "the window's tree"

xdotool key alt+f Down
"${READER[@]}" focused "Save As..." || fail "the focus after Alt+F, Down"

xdotool key Escape Escape
