# Looking for colours on screen, for flows to source.

# Whether the client area's rectangle X Y W H holds the colour HEX.
has_colour() {
    local colours
    grab_client "$1" "$2" "$3" "$4" "$SCRATCH/region.png"
    colours=$(convert "$SCRATCH/region.png" -format %c histogram:info:-)
    grep -qi "#$5" <<<"$colours"
}
lacks_colour() { ! has_colour "$@"; }
# The program repaints in its own time: wait a little for the look.
expect_colour() { wait_for 5 has_colour "$@" || fail "$6: no #$5 in $1,$2 ${3}x$4"; }
expect_no_colour() { wait_for 5 lacks_colour "$@" || fail "$6: #$5 in $1,$2 ${3}x$4"; }
