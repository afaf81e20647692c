# Open replaces typed text without a question, and Undo brings it back:
# Ctrl+Z right after the Open shows the typed text, Redo the opened file
# again, Edit > Undo the typed text once more. Closing still asks "Save?",
# and Yes saves the typed text.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

printf 'the opened file\n' >"$WORKDIR/other.txt"

# The whole text, as Select All and Copy give it to the clipboard.
text_is() {
    xdotool key ctrl+a ctrl+c
    [[ $(xclip -selection clipboard -o 2>/dev/null) == "$1" ]]
}

start_editor
xdotool type --delay 40 "typed first"
open_file "$WORKDIR/other.txt"
xdotool windowactivate --sync "$WINDOW"
wait_for 10 text_is "the opened file" || fail "the file was not opened"

xdotool key ctrl+z
wait_for 10 text_is "typed first" || fail "Ctrl+Z did not bring back the typed text"
xdotool key ctrl+shift+z
wait_for 10 text_is "the opened file" || fail "Redo did not bring back the opened file"
xdotool key alt+e u
wait_for 10 text_is "typed first" || fail "Edit > Undo did not bring back the typed text"
screenshot "undone"

ask_to_close
xdotool key Return
save_as_and_exit notes
saved=$(cat "$WORKDIR/notes.txt") || fail "notes.txt was not written"
[[ $saved == *'typed first'* ]] || fail "the typed text was not saved"
[[ $saved != *'the opened file'* ]] || fail "the opened file was saved"
