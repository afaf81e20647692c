# uses: session bus
# Orca, the screen reader, walks the menus from the keyboard; each step waits
# for what it should say. Orca logs what it speaks; without a sound device its
# speech is switched off (it may hang otherwise), which keeps the log.

ORCA_LOG=$ARTIFACTS/$FLOW_NAME-orca.txt
mkdir -p "$WORKDIR/orca"
# Its log is written a line at a time only to a terminal.
script -qfec "orca -u '$WORKDIR/orca' -d speech -d braille --debug-file /dev/stdout" "$ORCA_LOG" \
    >/dev/null 2>&1 &
FLOW_PIDS+=($!)
wait_for 30 grep -q "ORCA: Starting ATSPI registry" "$ORCA_LOG" || fail "Orca did not start"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_editor

# What Orca said since the last key pressed with `say`, an utterance a line.
SAID=0
spoken() {
    grep -a "SPEECH OUTPUT: '" "$ORCA_LOG" | tail -n +$((SAID + 1)) | sed "s/^.*SPEECH OUTPUT: '\(.*\)' *{'established.*$/\1/"
}
heard() {
    spoken | grep -q -- "^$1"
}
# Presses KEYS; Orca says a line starting with each further argument.
say() {
    local keys=$1 words
    shift
    SAID=$(grep -ac "SPEECH OUTPUT: '" "$ORCA_LOG" || true)
    xdotool key --delay 100 $keys
    for words in "$@"; do
        wait_for 10 heard "$words" || fail "after $keys Orca did not say '$words' but: $(spoken | tr '\n' '|')"
    done
}

wait_for 10 heard "Я ЖуКоРQ frame" || fail "Orca did not find the window"
say alt+f "Open..."
say Right "Cut"
say Escape "Edit"
say Escape "text"
say alt+f "Open..."
heard collapsed && fail "File said collapsed with its menu open: $(spoken | tr '\n' '|')"
# A disabled row is reached and said greyed, with its hint.
say Right "Cut grayed" "Cuts the selection"
# Where am I on it: Orca's summary of a menu item leaves out whether it is
# greyed, in every program; it was said on arrival.
say KP_Enter "Cut" "T$" "Cuts the selection"
say "Left Down" "Save As..."
# Where am I: the row's access key is said.
say KP_Enter "A$"
say "Escape Escape" "text"
say F10 "File"
say Escape "text"
