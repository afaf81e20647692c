# Sourced by bash scripts: start_xvfb starts a virtual X server on a free
# display, sets DISPLAY and XVFB_PID, and waits until it takes clients.
# A server can die while it starts (a display number taken at the same
# moment), so a few attempts are made.

start_xvfb() {
    local attempt display fd
    for attempt in 1 2 3 4 5; do
        exec {fd}<> <(:)
        # -noreset: with no client left, the server would reset and refuse the
        # next one for a moment.
        Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        XVFB_PID=$!
        if read -r -t 30 -u "$fd" display; then
            export DISPLAY=":$display"
            local i
            for ((i = 0; i < 50; ++i)); do
                if xdpyinfo >/dev/null 2>&1; then
                    exec {fd}>&-
                    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
                    return 0
                fi
                kill -0 "$XVFB_PID" 2>/dev/null || break
                sleep 0.1
            done
        fi
        exec {fd}>&-
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        echo "Xvfb did not start (attempt $attempt)" >&2
    done
    return 1
}
