#!/bin/sh
# Builds the layout reader's fuzzer with clang and runs it at the lowest
# priority: run.sh [seconds] (default 1200). Also runs the byte sweep of the
# first-session file and the kept regression cases.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build-fuzz-layout"
corpus="$root/fuzz/corpus-layout"
regressions="$root/tests/layoutstore/data/regressions"
seconds=${1:-1200}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
nice -n 19 cmake --build "$build" -j2

export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
mkdir -p "$corpus"
"$build/layout_sweep" "$corpus"
nice -n 19 "$build/layout_sweep"
nice -n 19 "$build/layout_reader_fuzzer" -runs=0 "$regressions"
nice -n 19 "$build/layout_reader_fuzzer" -max_total_time="$seconds" -max_len=4096 \
  -artifact_prefix="$build/" "$corpus"
