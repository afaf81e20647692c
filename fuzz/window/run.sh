#!/bin/bash
# Random input on the real window: keys, clicks, drags, resizes and answers
# to whatever dialog is open, for a bounded time, on a program built with the
# sanitizers. The program is started again whenever it ends. Stops by itself
# and prints its figures: actions, starts, reports (sanitizer reports,
# deaths by a signal, unexpected exit codes, windows that stopped answering).
#
#   fuzz/window/run.sh PROGRAM [SECONDS] [OUT_DIR] [SEED]
#
# Each report keeps the program's output and the last actions in OUT_DIR.
# Run as root, the program runs as nobody, so that a file dialog driven at
# random cannot write outside the folders everyone may write.
set -euo pipefail

PROGRAM=$(realpath "$1")
SECONDS_TO_RUN=${2:-600}
OUT=$(realpath -m "${3:-$PWD/window-fuzz}")
RANDOM=${4:-$$}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$OUT"

WORKDIR=$(mktemp -d)
XVFB_PID=
WM_PID=
EDITOR_PID=
RUN_AS=()
if [[ $(id -u) == 0 ]]; then
    RUN_AS=(runuser -u nobody --)
    chown nobody "$WORKDIR"
fi

cleanup() {
    [[ -z $EDITOR_PID ]] || stop KILL
    for pid in $EDITOR_PID $WM_PID $XVFB_PID; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$WORKDIR"
}
trap cleanup EXIT

source "$here/../../scripts/xvfb.sh"
start_xvfb
openbox >/dev/null 2>&1 &
WM_PID=$!
for ((i = 0; i < 300; ++i)); do
    xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 2

# Documents for the Open dialog to find.
printf '{\\rtf1\\ansi {\\b bold} plain\\par {\\i italic}}' >"$WORKDIR/doc.rtf"
printf 'plain\r\ntext\n' >"$WORKDIR/notes.txt"
chmod -R a+rwX "$WORKDIR"

actions=0
starts=0
reports=0
log=
history=()

start() {
    starts=$((starts + 1))
    log="$OUT/start-$starts.txt"
    (cd "$WORKDIR" && exec "${RUN_AS[@]}" env HOME="$WORKDIR" ASAN_OPTIONS=detect_leaks=0 \
        UBSAN_OPTIONS=print_stacktrace=1 "$PROGRAM" >"$log" 2>&1) &
    EDITOR_PID=$!
    for ((i = 0; i < 300; ++i)); do
        xdotool search --onlyvisible --name '.' >/dev/null 2>&1 && break
        kill -0 "$EDITOR_PID" 2>/dev/null || break
        sleep 0.1
    done
    sleep 0.5
    history=()
}

report() {
    reports=$((reports + 1))
    {
        echo "report $reports: $1"
        printf '%s\n' "${history[@]}"
    } >>"$OUT/report-$reports.txt"
    cp "$log" "$OUT/report-$reports-output.txt"
    echo "report $reports: $1" >&2
}

# Ends the program's run: looks at how it ended and at what it printed.
finished() {
    local code=0
    wait "$EDITOR_PID" || code=$?
    EDITOR_PID=
    if grep -qE 'ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer' "$log"; then
        report "sanitizer report (exit $code)"
    elif ((code > 128)); then
        report "killed by signal $((code - 128))"
    elif ((code != 0)); then
        report "exit code $code"
    else
        rm -f "$log"
    fi
}

# The window that takes keys and clicks now, and its geometry.
target() {
    local window
    window=$(xdotool getactivewindow 2>/dev/null) || window=$(xdotool search --onlyvisible --name '.' 2>/dev/null | tail -n 1)
    [[ -n $window ]] || return 1
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || return 1
    TARGET=$window
}

keys=(a b c x y z 1 space Return BackSpace Delete Tab shift+Tab Escape Left Right Up Down Home End
    Prior Next shift+Left shift+Right shift+End ctrl+a ctrl+c ctrl+x ctrl+v ctrl+z ctrl+o ctrl+s
    shift+Insert ctrl+Insert shift+Delete alt+f alt+e alt+h alt+F4 F10 Menu alt n y Return Escape)

act() {
    target || return 0
    local x=$((RANDOM % (WIDTH > 1 ? WIDTH : 1))) y=$((RANDOM % (HEIGHT > 1 ? HEIGHT : 1))) what=$((RANDOM % 100))
    local action
    if ((what < 55)); then
        action="key ${keys[RANDOM % ${#keys[@]}]}"
        xdotool key --clearmodifiers "${action#key }"
    elif ((what < 80)); then
        local button=$((RANDOM % 10 < 7 ? 1 : RANDOM % 2 + 2))
        action="click $button at $x,$y"
        xdotool mousemove --window "$TARGET" "$x" "$y" click "$button"
    elif ((what < 92)); then
        local x2=$((RANDOM % WIDTH)) y2=$((RANDOM % HEIGHT))
        action="drag $x,$y to $x2,$y2"
        xdotool mousemove --window "$TARGET" "$x" "$y" mousedown 1 \
            mousemove --window "$TARGET" "$x2" "$y2" mouseup 1
    elif ((what < 97)); then
        local w=$((RANDOM % 900 + 50)) h=$((RANDOM % 700 + 50))
        action="resize to ${w}x$h"
        xdotool windowsize "$TARGET" "$w" "$h"
    else
        local text= letters='abcdefghijklmnopqrstuvwxyz .' i
        for ((i = RANDOM % 12; i >= 0; --i)); do
            text+=${letters:RANDOM % ${#letters}:1}
        done
        action="type '$text'"
        xdotool type --delay 5 "$text"
    fi
    history+=("$action")
    ((${#history[@]} <= 200)) || history=("${history[@]:1}")
    actions=$((actions + 1))
}

# The program's own process (under runuser, its child).
program_pid() {
    pgrep -P "$EDITOR_PID" 2>/dev/null | head -n 1 || true
}

# True while the program reads what the X server sends it: stopped for a
# while, it must have emptied its connection's queue within 15 seconds.
answers() {
    local pid queued i
    pid=$(program_pid)
    pid=${pid:-$EDITOR_PID}
    for ((i = 0; i < 150; ++i)); do
        queued=$(ss -xpH 2>/dev/null | awk -v p="pid=$pid," 'index($0, p) { q += $3 } END { print q + 0 }')
        ((queued == 0)) && return 0
        sleep 0.1
    done
    return 1
}

# Ends the program at once.
stop() {
    local pid
    pid=$(program_pid)
    kill -"$1" ${pid:+"$pid"} "$EDITOR_PID" 2>/dev/null || true
}

deadline=$((SECONDS + SECONDS_TO_RUN))
start
while ((SECONDS < deadline)); do
    if ! kill -0 "$EDITOR_PID" 2>/dev/null; then
        finished
        start
        continue
    fi
    act || true
    sleep 0.0$((RANDOM % 10))
    if ((actions % 50 == 0)) && ! answers; then
        report "stopped answering"
        stop KILL
        wait "$EDITOR_PID" 2>/dev/null || true
        EDITOR_PID=
        start
    fi
done
if [[ -n $EDITOR_PID ]]; then
    stop TERM
    sleep 2
    stop KILL
    wait "$EDITOR_PID" 2>/dev/null || true
    EDITOR_PID=
    if grep -qE 'ERROR: AddressSanitizer|runtime error:' "$log"; then
        report "sanitizer report at the end"
    fi
fi
echo "actions $actions, starts $starts, reports $reports, ${SECONDS_TO_RUN}s"
