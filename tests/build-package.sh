#!/usr/bin/env bash
# Builds the Debian package of this build into a folder of its own, for the tests that check it.
set -euo pipefail
build=$1 out=$2

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
debs=("$out"/kolvarin_*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: no package in $out"; exit 1; }
echo "built $(basename "${debs[0]}")"
dpkg-deb -I "${debs[0]}" control
