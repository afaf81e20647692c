# An open drop-down left alone costs no more than the window left alone: the
# highlighted row's hint is set once, not fought over with the pointer's at
# every idle moment.

# The program's CPU time so far, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$EDITOR_PID/stat"; }
# CPU time over three seconds of doing nothing, in ms.
cpu_over_3s() {
    local before after
    before=$(ticks)
    sleep 3
    after=$(ticks)
    echo $(((after - before) * 1000 / $(getconf CLK_TCK)))
}

start_editor
# The pointer over the editing area, whose hint is empty.
xdotool mousemove --window "$WINDOW" 300 250
sleep 1
closed=$(cpu_over_3s)

xdotool key alt+e Down
sleep 1
open=$(cpu_over_3s)
echo "CPU over 3 s: menus closed $closed ms, Edit open $open ms"
((open <= 2 * closed + 150)) || fail "an open menu took $open ms against $closed ms closed"

xdotool key Escape Escape
xdotool key alt+F4
expect_exit 0
