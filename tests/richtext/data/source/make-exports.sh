#!/bin/sh
# Writes export.html as RTF with LibreOffice and AbiWord, giving the files
# libreoffice-export.rtf and abiword-export.rtf one folder up.
# Usage: make-exports.sh (needs libreoffice-writer-nogui and abiword)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/export.html" "$here/pic.png" "$work/"
HOME="$work" soffice --headless --infilter="HTML (StarWriter)" --convert-to rtf \
    --outdir "$work/lo" "$work/export.html" >/dev/null
cp "$work/lo/export.rtf" "$here/../libreoffice-export.rtf"
abiword --to=rtf --to-name="$here/../abiword-export.rtf" "$work/export.html"
