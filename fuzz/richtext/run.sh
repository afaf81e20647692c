#!/bin/sh
# Builds the fuzzers with clang and runs both side by side at the lowest
# priority for SECONDS (default 1800). Findings land in BUILD/findings-*;
# each one becomes a regression case in the reader's tests.
# Usage: fuzz/richtext/run.sh [SECONDS] [BUILD] [TARGET...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-1800}
build=${2:-$root/build-fuzz}
shift $(($# < 2 ? $# : 2))
targets=${*:-rtf plaintext}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 19 cmake --build "$build" -j1

for target in $targets; do
    mkdir -p "$build/corpus-$target" "$build/findings-$target"
    dict=""
    [ "$target" = rtf ] && dict="-dict=$here/rtf.dict"
    ASAN_OPTIONS=detect_leaks=0 QT_LOGGING_RULES="*.warning=false" nice -n 19 "$build/fuzz_$target" \
        -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 $dict \
        -artifact_prefix="$build/findings-$target/" \
        "$build/corpus-$target" "$here/seeds" >"$build/fuzz_$target.log" 2>&1 &
done
status=0
for job in $(jobs -p); do
    wait "$job" || status=1
done
for target in $targets; do
    echo "fuzz_$target: $(grep -E '^#[0-9]+.*(DONE|pulse|NEW)' "$build/fuzz_$target.log" | tail -1)"
    ls "$build/findings-$target"
done
exit $status
