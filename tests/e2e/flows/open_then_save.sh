# Ctrl+O over typed text opens a plain text file named .rtf through the real
# dialog; Yes at the close saves it under a bare name as notes.txt, in RTF.

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"

printf 'line one\r\nline two\n' >"$WORKDIR/plain.rtf"

start_editor
xdotool type --delay 40 "typed first"
xdotool key ctrl+o
window_titled Open
xdotool type --delay 20 "$WORKDIR/plain.rtf"
xdotool key Return
gone Open
screenshot "opened"

ask_to_close
xdotool key Return
window_titled "Save As"
xdotool type --delay 20 "notes"
xdotool key Return
expect_exit 0

saved=$(cat "$WORKDIR/notes.txt") || fail "notes.txt was not written"
[[ $saved == '{\rtf'* ]] || fail "notes.txt is not RTF"
[[ $saved == *'line one'*'line two'* ]] || fail "the opened text was not saved"
[[ $saved != *'typed first'* ]] || fail "the typed text survived the open"
