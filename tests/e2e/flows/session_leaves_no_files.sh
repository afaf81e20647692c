# A whole session (typing, Open and Save As through the real dialogs, the
# menus, the close question answered Yes) writes nothing but the layout file
# and the saved documents: no settings, history or cache file in the home or
# XDG folders, which point at an empty folder of their own here.

OUTLINE=8A867A

# shellcheck source=../windows.sh
source "$(dirname "$FLOW")/../windows.sh"
# shellcheck source=../colours.sh
source "$(dirname "$FLOW")/../colours.sh"

HOME_DIR=$(mktemp -d)
trap 'rm -rf "$HOME_DIR"; cleanup' EXIT
mkdir -p "$HOME_DIR/runtime"
chmod 700 "$HOME_DIR/runtime"
export HOME="$HOME_DIR/home" XDG_CONFIG_HOME="$HOME_DIR/config" XDG_CACHE_HOME="$HOME_DIR/cache"
export XDG_DATA_HOME="$HOME_DIR/data" XDG_STATE_HOME="$HOME_DIR/state"
export XDG_RUNTIME_DIR="$HOME_DIR/runtime"
mkdir -p "$HOME"

printf 'opened text\n' >"$WORKDIR/input.txt"

start_editor
xdotool type --delay 40 "typed"
xdotool key ctrl+o
window_titled Open
xdotool type --delay 20 "$WORKDIR/input.txt"
xdotool key Return
gone Open

# The menus, and Save As from the File menu.
xdotool windowactivate --sync "$WINDOW"
xdotool key alt+e Escape Escape
xdotool key alt+f
expect_colour 0 24 300 120 $OUTLINE "Alt+F opens File"
xdotool key a
window_titled "Save As"
xdotool type --delay 20 "first"
xdotool key Return
gone "Save As"

xdotool windowactivate --sync "$WINDOW"
xdotool type --delay 40 " more"
ask_to_close
xdotool key Return
window_titled "Save As"
xdotool type --delay 20 "second"
xdotool key Return
expect_exit 0

[[ -f $WORKDIR/first.txt && -f $WORKDIR/second.txt ]] || fail "the documents were not saved"
left=$(cd "$WORKDIR" && find . -mindepth 1 ! -name 1.txt ! -name input.txt ! -name first.txt \
    ! -name second.txt | sort)
expect_equal "$left" "" "files left in the start directory"
left=$(cd "$HOME_DIR" && find . -mindepth 1 ! -path ./home ! -path ./runtime | sort)
left+=$(cd "$HOME" && find . -mindepth 1)
expect_equal "$left" "" "files left in the home and XDG folders"
