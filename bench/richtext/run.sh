#!/bin/sh
# Generates the inputs, builds zhukor-rtf and the in-process benchmark in
# Release, and prints every figure side by side: RTF to text, and RTF to PDF.
# LibreOffice and AbiWord are measured when installed. Usage: bench/richtext/run.sh [BUILD]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}
data="$build/data"

[ -f "$data/bench.rtf" ] && [ -f "$data/bench.txt" ] || python3 "$here/generate.py" "$data"
cmake -S "$root" -B "$build/main" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZHUKOR_SANITIZE=OFF \
    -DZHUKOR_TESTS=OFF >/dev/null
# quietly BUILD_ARGS...: a build that shows its output only when it fails
# (ninja reports compile errors on standard output).
quietly() {
    cmake --build "$@" >"$build/build.log" 2>&1 || { cat "$build/build.log" >&2; exit 1; }
}
quietly "$build/main" --target zhukor-rtf
cmake -S "$here" -B "$build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
quietly "$build/bench"

# measure NAME RUNS COMMAND...: best wall time and its peak resident memory.
measure() {
    name=$1
    runs=$2
    shift 2
    best=""
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%e %M" -o "$build/time.txt" "$@" >"$build/out-$name.txt" 2>&1 ||
            echo "$name failed: $(head -c 300 "$build/out-$name.txt")" >&2
        read -r secs kb <<EOT
$(tail -n 1 "$build/time.txt")
EOT
        if [ -z "$best" ] || [ "$(echo "$secs < $best" | bc)" = 1 ]; then
            best=$secs
            bestkb=$kb
        fi
    done
    printf '%-34s %8.2f s %8d MB\n' "$name" "$best" $((bestkb / 1024))
    eval "time_$name=$best; mem_$name=$bestkb"
}

rtf="$data/bench.rtf"
echo "Input: $(du -h "$rtf" | cut -f1) RTF, $(du -h "$data/bench.txt" | cut -f1) text"
echo "(a) and (e): RTF to text, wall time and peak memory"
measure zhukor 3 "$build/main/tools/zhukor-rtf" --to text "$rtf"
measure unrtf 3 unrtf --text "$rtf"
if command -v soffice >/dev/null; then
    measure libreoffice 1 soffice --headless --convert-to txt:Text --outdir "$build/lo" "$rtf"
fi
if command -v abiword >/dev/null; then
    measure abiword 1 abiword --to=txt --to-name="$build/abiword.txt" "$rtf"
fi
echo "zhukor-rtf / unrtf time: $(echo "scale=2; $time_zhukor / $time_unrtf" | bc) x (target < 1)"
echo "zhukor-rtf / unrtf peak memory: $(echo "scale=2; $mem_zhukor / $mem_unrtf" | bc) x (target <= 1.2)"
if [ -n "${time_libreoffice:-}" ]; then
    echo "LibreOffice / zhukor-rtf time: $(echo "scale=1; $time_libreoffice / $time_zhukor" | bc) x (target >= 10)"
fi
echo
echo "RTF to PDF, wall time and peak memory"
measure zhukor_pdf 3 "$build/main/tools/zhukor-rtf" --to pdf -o "$build/bench.pdf" "$rtf"
if command -v soffice >/dev/null; then
    measure libreoffice_pdf 1 soffice --headless --convert-to pdf --outdir "$build/lo" "$rtf"
    echo "LibreOffice / zhukor-rtf PDF time: $(echo "scale=1; $time_libreoffice_pdf / $time_zhukor_pdf" | bc) x (target >= 10)"
fi
echo
echo "(b), (c), (d): in process, best of three"
"$build/bench/richtext_bench" "$rtf" "$data/bench.txt"
