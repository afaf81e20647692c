# uses: session bus
# The menus walked from the keyboard as a screen reader follows them over the
# accessibility bus, keeping what it has read as one does: each key moves the
# focus where it should, every state a screen reader speaks changes with an
# event, each row has a key binding, and every object the focus was on is
# still reachable from the frame once its drop-down has closed.

READER=(/usr/bin/python3 "$(dirname "$FLOW")/../screen_reader.py" "Я ЖуКоРQ")

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_editor

"${READER[@]}" walk "alt+f=Open..." "Down=Save As..." "Right=Cut" "Escape=Edit" "Left=File" \
    "Down=Open..." "Escape Escape=[text]" "F10=File" "Escape=[text]" || fail "the walk through the menus"
