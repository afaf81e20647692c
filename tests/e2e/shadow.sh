# The drop-down's shadow, for flows to source.

# Whether, down the client area's column $1 from row $2, the first row below
# the last pixel of the colour HEX $3 (the drop-down's frame) is darker than
# what lies 10 rows further down, and not black. SHADOW_LEVELS keeps the two
# red levels seen.
has_shadow_below() {
    local shadow ground
    grab_client "$1" "$2" 1 300 "$SCRATCH/column.png"
    SHADOW_LEVELS=$(convert "$SCRATCH/column.png" -depth 8 txt:- |
        awk -v frame="#$3" 'NR > 1 { split($1, at, "[,:]"); split($2, rgb, "[(,]");
            red[at[2]] = rgb[2]; if (toupper($3) == toupper(frame)) edge = at[2] }
            END { if (edge != "") print red[edge + 1], red[edge + 11] }')
    read -r shadow ground <<<"$SHADOW_LEVELS"
    [[ -n $shadow && -n $ground ]] && ((shadow > 40 && shadow < ground - 40))
}
expect_shadow_below() {
    wait_for 5 has_shadow_below "$@" ||
        fail "$4: no shadow below the frame #$3 at column $1 (red levels: ${SHADOW_LEVELS:-no frame})"
}
