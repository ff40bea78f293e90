#!/usr/bin/env bash
# Builds the Debian package of this build, installs it, runs both programs from where the package
# put them, removes it again and checks that nothing of it is left. Needs root and dpkg, and is
# skipped (status 77) elsewhere or when a kolvarin package is already installed.
set -euo pipefail
build=$1

if [[ $(id -u) -ne 0 ]] || ! command -v dpkg >/dev/null || ! command -v cpack >/dev/null; then
    echo "skipped: installing a package needs root, dpkg and cpack"
    exit 77
fi
if dpkg-query -W -f='${Status}' kolvarin 2>/dev/null | grep -q 'ok installed'; then
    echo "skipped: a kolvarin package is already installed here; leaving it alone"
    exit 77
fi

work=$(mktemp -d)
installed=no
cleanup() {
    [[ $installed == yes ]] && dpkg --purge kolvarin >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/kolvarin_1.0.0_*.deb)
echo "built $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
[[ -n $(dpkg-deb -f "$deb" Depends) ]] || fail "no dependencies worked out"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/kolvarin ./usr/bin/kolvarin-cli \
    ./usr/share/applications/kolvarin.desktop \
    ./usr/share/icons/hicolor/16x16/apps/kolvarin.png \
    ./usr/share/icons/hicolor/32x32/apps/kolvarin.png \
    ./usr/share/man/man1/kolvarin-cli.1 ./usr/share/man/man1/kolvarin.1 \
    ./usr/share/metainfo/com.example.kolvarin.metainfo.xml; do
    grep -qxF "$file" <<<"$contents" || fail "$file is not in the package"
done

dpkg -i "$deb" >/dev/null
installed=yes
mapfile -t files < <(dpkg -L kolvarin | while read -r f; do [[ -f $f ]] && echo "$f"; done)

printf 'a  b\r\n' >"$work/page.htm"
row=$(LC_ALL=C.UTF-8 /usr/bin/kolvarin-cli --tsv "$work/page.htm")
[[ $row == "page.htm	$work/page.htm	0.01 KB	0.00 KB	0.00 KB	42 %" ]] || fail "row: $row"
[[ $(cat "$work/page.htm") == "a b" ]] || fail "the file was not stripped"

QT_QPA_PLATFORM=offscreen /usr/bin/kolvarin >"$work/gui.log" 2>&1 &
gui=$!
sleep 3
kill -0 "$gui" 2>/dev/null || fail "kolvarin ended early: $(cat "$work/gui.log")"
kill "$gui"
wait "$gui" 2>/dev/null || true
echo "kolvarin ran with its window for 3 s"

dpkg --purge kolvarin >/dev/null
installed=no
for file in "${files[@]}"; do
    [[ ! -e $file ]] || fail "$file is still there after removal"
done
echo "installed, ran and removed ${#files[@]} files cleanly"
