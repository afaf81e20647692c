# Two runs in an empty directory: the first leaves an 898-byte layout file of
# session 1, the second counts session 2.

# The session number's byte: after the signature, the record's two names,
# FileName = "1.txt", the property name and the integer tag.
session_in_layout() {
    od -An -tu1 -j75 -N1 "$WORKDIR/1.txt" | tr -d ' '
}

start_editor
xdotool key alt+F4
expect_exit 0
[[ -f $WORKDIR/1.txt ]] || fail "no layout file after the first run"
expect_equal "$(stat -c %s "$WORKDIR/1.txt")" 898 "size after the first run"
expect_equal "$(head -c 4 "$WORKDIR/1.txt")" "TPF0" "signature"
expect_equal "$(session_in_layout)" 1 "session after the first run"

start_editor
xdotool key alt+F4
expect_exit 0
expect_equal "$(stat -c %s "$WORKDIR/1.txt")" 898 "size after the second run"
expect_equal "$(session_in_layout)" 2 "session after the second run"
