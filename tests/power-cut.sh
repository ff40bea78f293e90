#!/usr/bin/env bash
# A power cut during and just after a run of kolvarin-cli on ext4 and on XFS, directly and behind a
# FUSE file system (bindfs), each an image on a loop device over a Btrfs image. A snapshot of the inner image
# (cp --reflink) keeps every write the inner file system has issued to its device and loses what
# it still held in memory, as a power cut would; the snapshot is then mounted (so its journal is
# replayed) and every file must be whole: its former content or its whole new one, and all new
# once the run has said it succeeded; every backup whole and former.
# Usage: power-cut.sh KOLVARIN-CLI [FILES]. Exit 77: cannot be run here (not root, no loop device).
set -euo pipefail
cli=$1
files=${2:-600}
skip() { echo "SKIP: $*"; exit 77; }
[[ $(id -u) -eq 0 ]] || skip "needs root to mount images"
for tool in mkfs.btrfs mkfs.ext4 mkfs.xfs bindfs losetup python3; do
    command -v "$tool" >/dev/null || skip "no $tool"
done

work=$(mktemp -d)
loop=
cleanup() {
    set +e
    umount "$work/fuse" "$work/check" 2>/dev/null
    umount "$work/inner" 2>/dev/null
    [[ -n $loop ]] && losetup -d "$loop" 2>/dev/null
    umount "$work/host" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work"/{host,inner,fuse,check}
truncate -s 1G "$work/host.img"
mkfs.btrfs -q "$work/host.img" >/dev/null
mount -o loop "$work/host.img" "$work/host" || skip "cannot mount a loop device"

# Page i: its former content and what stripping makes of it (checked once here).
py=/usr/bin/python3
pages() { # FOLDER
    $py -c 'import sys
for i in range(int(sys.argv[2])):
    open("%s/p%04d.htm" % (sys.argv[1], i), "w").write(("<p>page %d</p>\n<p>a  b</p>\n" % i) * 40)' "$1" "$files"
}
mkdir "$work/sample" && (files=1 && pages "$work/sample")
[[ $("$cli" <"$work/sample/p0000.htm") == "$($py -c "print(('<p>page 0</p><p>a b</p>') * 40, end='')")" ]]

check() { # SNAPSHOT FINISHED
    local image=$1 finished=$2
    mount -o loop "$image" "$work/check" || return 1
    $py - "$work/check/site" "$files" "$finished" <<'PY'
import os, sys
site, files, finished = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
bad, new = [], 0
for i in range(files):
    old = ("<p>page %d</p>\n<p>a  b</p>\n" % i) * 40
    stripped = ("<p>page %d</p><p>a b</p>" % i) * 40
    name = os.path.join(site, "p%04d.htm" % i)
    now = open(name).read()
    if now == stripped:
        new += 1
    elif now != old or finished:
        bad.append("%s: %d bytes" % (name, len(now)))
    if os.path.exists(name + ".bak") and open(name + ".bak").read() != old:
        bad.append(name + ".bak")
    elif now == stripped and not os.path.exists(name + ".bak"):
        bad.append(name + ".bak missing")
print("  %d of %d new, %d not whole" % (new, files, len(bad)))
for b in bad[:5]:
    print("  not whole:", b)
sys.exit(1 if bad else 0)
PY
    local status=$?
    umount "$work/check"
    return $status
}

failed=0
for case in ext4:direct ext4:bindfs xfs:direct xfs:bindfs; do
    fs=${case%:*}
    via=${case#*:}
    rm -f "$work/host/inner.img" "$work"/host/snap*.img
    truncate -s 300M "$work/host/inner.img"
    if [[ $fs == xfs ]]; then mkfs.xfs -q -f "$work/host/inner.img"; else mkfs.ext4 -q -F "$work/host/inner.img"; fi
    loop=$(losetup --direct-io=on -f --show "$work/host/inner.img")
    mount "$loop" "$work/inner"
    mkdir "$work/inner/site"
    pages "$work/inner/site"
    sync -f "$work/inner/site"
    target=$work/inner
    if [[ $via == bindfs ]]; then
        bindfs "$work/inner" "$work/fuse"
        target=$work/fuse
    fi

    start=$(date +%s%N)
    "$cli" -q --backup=.bak -r "$target/site" &
    run=$!
    n=0
    while kill -0 $run 2>/dev/null; do
        cp --reflink=always "$work/host/inner.img" "$work/host/snap$n.img"
        n=$((n + 1))
        sleep 0.3
    done
    wait $run
    cp --reflink=always "$work/host/inner.img" "$work/host/snap-after.img"
    ms=$((($(date +%s%N) - start) / 1000000))
    [[ $via == direct ]] || umount "$work/fuse"
    umount "$work/inner"
    losetup -d "$loop"
    loop=

    echo "$fs ($via): $files files in $ms ms, $n snapshots during the run"
    for ((k = 0; k < n; k++)); do
        echo " during the run ($k):"
        check "$work/host/snap$k.img" 0 || failed=1
    done
    echo " just after it said it succeeded:"
    check "$work/host/snap-after.img" 1 || failed=1
done
exit $failed
