#!/usr/bin/env bash
# Installs the Debian package built for the tests the way a user does (apt, which also brings its
# dependencies), runs both programs from where the package put them, checks the installed desktop
# entry, purges the package and checks that nothing of it is left. Needs root, apt and dpkg, and is
# skipped (status 77) elsewhere or when a kolvarin package is already installed.
set -euo pipefail
out=$1

if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: installing a package needs root (run the tests as root, as CI does)"
    exit 77
fi
if ! command -v apt-get >/dev/null || ! command -v dpkg >/dev/null; then
    echo "skipped: installing a package needs apt-get and dpkg"
    exit 77
fi
if dpkg-query -W -f='${Status}' kolvarin 2>/dev/null | grep -q 'ok installed'; then
    echo "skipped: a kolvarin package is already installed here; leaving it alone"
    exit 77
fi

debs=("$out"/kolvarin_*.deb)
deb=$(realpath "${debs[0]}")
work=$(mktemp -d)
installed=no
cleanup() {
    [[ $installed == yes ]] && dpkg --purge kolvarin >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# Worked out from the binaries, plus the platform plugin that no link shows.
for package in qt6-qpa-plugins libqt6widgets6 libjpeg62-turbo; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "$package is not in Depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/kolvarin ./usr/bin/kolvarin-cli
    ./usr/share/applications/kolvarin.desktop
    ./usr/share/icons/hicolor/scalable/apps/kolvarin.svg
    ./usr/share/man/man1/kolvarin-cli.1.gz ./usr/share/man/man1/kolvarin.1.gz
    ./usr/share/doc/kolvarin/copyright ./usr/share/doc/kolvarin/changelog.gz
    ./usr/share/metainfo/com.example.kolvarin.metainfo.xml
    ./usr/share/bash-completion/completions/kolvarin-cli
    ./usr/share/zsh/vendor-completions/_kolvarin-cli
    ./usr/share/fish/vendor_completions.d/kolvarin-cli.fish)
for size in 16 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/kolvarin.png")
done
for file in "${expected[@]}"; do
    grep -qxF "$file" <<<"$contents" || fail "$file is not in the package"
done

installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 || fail "apt: $(cat "$work/apt.log")"
mapfile -t files < <(dpkg -L kolvarin | while read -r f; do [[ -f $f ]] && echo "$f"; done)

desktop-file-validate /usr/share/applications/kolvarin.desktop || fail "desktop entry"
gzip -t /usr/share/man/man1/kolvarin-cli.1.gz /usr/share/man/man1/kolvarin.1.gz
# Built as a Debian package is: fortify, stack protector, relro, bind now, PIE. Debian 12's own
# start files carry no control-flow (IBT, SHSTK) property, so no program there can have it.
if command -v hardening-check >/dev/null; then
    hardening-check --nocfprotection /usr/bin/kolvarin /usr/bin/kolvarin-cli ||
        fail "hardening-check"
fi
bash -c 'source /usr/share/bash-completion/completions/kolvarin-cli && complete -p kolvarin-cli' \
    >/dev/null || fail "the bash completion does not load"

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
echo "installed, ran and purged ${#files[@]} files cleanly"
