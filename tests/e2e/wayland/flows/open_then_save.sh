# On Wayland, Ctrl+O over typed text opens a file through the real dialog;
# Yes at the close saves the opened text under a bare name as notes.txt.

printf 'line one\r\nline two\n' >"$WORKDIR/plain.rtf"

start_editor
type_text "typed first"
keys ctrl+o
window_titled Open
type_text "$WORKDIR/plain.rtf"
keys Return
gone Open
wait_for 5 focused "$WINDOW" || fail "the main window did not get the keyboard back"
screenshot "opened"

close_window
window_titled Questions
keys Return
window_titled "Save As"
type_text "notes"
keys Return
expect_exit 0

saved=$(cat "$WORKDIR/notes.txt") || fail "notes.txt was not written"
[[ $saved == '{\rtf'* ]] || fail "notes.txt is not RTF"
[[ $saved == *'line one'*'line two'* ]] || fail "the opened text was not saved"
[[ $saved != *'typed first'* ]] || fail "the typed text survived the open"
