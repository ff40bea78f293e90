#!/usr/bin/env bash
# Prints the speed and memory figures of an existing build; builds nothing.
#   bench/figures.sh BUILD_FOLDER [CORPUS_FOLDER]
# 1. the filter on real pages against a copy of the same bytes (kolvarin-bench);
# 2. kolvarin-cli as a filter on 200 MB of real pages against cat, best of three each;
# 3. kolvarin-cli in place on the pages against a durable copy (cp -r && sync) and the Go minify;
# 4. the same on 10,000 files of about 5 KB cut from the pages;
# 5. kolvarin-cli on a 1 GiB file: time against a durable copy, and peak memory (GNU time);
# 6. kolvarin-cli --check on the pages: what it finds, and its speed in memory and end to end;
# 7. bytes saved and speed on the pages: the desktop rule, --keep-meaning, html-minifier-terser
#    (npm, installed into the build folder) and minify;
# 8. as root, 3. and 4. again on loop-mounted ext4 with a journal, XFS and Btrfs, as ratios.
# 3., 4. and 8. also time the bare steps of a durable rewrite in place on the same disk, and
# freeing the old files alone.
# Medians of five runs with a warm page cache, side by side in one run; of nine for the figures
# whose rounds spread widely here (3., 4. and --check end to end). The copies write their
# bytes (--reflink=never): on XFS and Btrfs a plain cp only shares the blocks it copies.
# The pages are the .html files of CORPUS_FOLDER, else $KOLVARIN_CORPUS, else Debian's Python
# documentation.
# The big inputs are made in a temporary folder (about 2.5 GB) and removed at the end.
set -euo pipefail

build=${1:?usage: bench/figures.sh BUILD_FOLDER [CORPUS_FOLDER]}
default_corpus=/usr/share/doc/python3-doc/html
[[ -d $default_corpus ]] || default_corpus=/usr/share/doc/python3.11/html
corpus=${2:-${KOLVARIN_CORPUS:-$default_corpus}}
cli=$build/cli/kolvarin-cli
floor=$build/bench/kolvarin-replace-floor
free_floor=$build/bench/kolvarin-free-floor
for program in "$cli" "$build/bench/kolvarin-bench" "$build/bench/kolvarin-bench-files" \
               "$build/bench/kolvarin-bench-check" "$floor" "$free_floor"; do
    [[ -x $program ]] || { echo "missing $program: build first" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "missing /usr/bin/time: apt-get install time" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kolvarin-figures.XXXXXX")
trap 'rm -rf "$work"' EXIT
find -L "$corpus" -name '*.html' -type f | sort > "$work/pages.list"
if [[ ! -s $work/pages.list ]]; then
    echo "NO CORPUS: no .html files under $corpus (apt-get install python3-doc)" >&2
    exit 1
fi
corpus_bytes=$(xargs -d '\n' cat < "$work/pages.list" | wc -c)

# Joins the corpus pages, over and over, into exactly $2 bytes.
make_input() {
    local rounds=$(( $2 / corpus_bytes + 1 ))
    { for _ in $(seq "$rounds"); do xargs -d '\n' cat < "$work/pages.list"; done 2>/dev/null || true; } |
        head -c "$2" > "$1"
    [[ $(stat -c %s "$1") -eq $2 ]] || { echo "could not make $1" >&2; exit 1; }
}

# The best wall time of three runs of a command reading the file $1, in seconds.
best_of_three() {
    local input=$1 best=0 start end
    shift
    for _ in 1 2 3; do
        start=${EPOCHREALTIME//[!0-9]/}
        "$@" < "$input" > /dev/null
        end=${EPOCHREALTIME//[!0-9]/}
        if (( best == 0 || end - start < best )); then best=$((end - start)); fi
    done
    awk -v us="$best" 'BEGIN { printf "%.3f", us / 1e6 }'
}

echo "== Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
echo "== Corpus: $(wc -l < "$work/pages.list") pages under $corpus"
echo
echo "== 1. CompressText on real pages against a copy of the same bytes"
"$build/bench/kolvarin-bench" "$corpus" --benchmark_min_time=0.5 2>&1 | sed -n '/^run /,$p'
echo
echo "== 2. kolvarin-cli as a filter on 200 MB of real pages, against cat"
make_input "$work/in200" 209715200
cat_s=$(best_of_three "$work/in200" cat)
cli_s=$(best_of_three "$work/in200" "$cli")
awk -v c="$cat_s" -v k="$cli_s" 'BEGIN { printf "cat %.3f s, kolvarin-cli %.3f s: %.2fx (target 2x or less)\n", c, k, k / c }'
rm -f "$work/in200"
echo
# The median of five, in milliseconds, of the wall time of command $2, after running $1 (not
# timed) before each round; the page cache is warm.
median_ms() {
    local prepare=$1 run=$2 times=() start end
    for _ in 1 2 3 4 5; do
        eval "$prepare"
        start=${EPOCHREALTIME//[!0-9]/}
        eval "$run"
        end=${EPOCHREALTIME//[!0-9]/}
        times+=($(( (end - start) / 1000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }

# Command $2 (after $1, not timed) and command $4 (after $3) in turn, $5 rounds (five unless
# given), the page cache warm: prints the median ms of each and the median of the ratios of each
# round, $4 over $2, taken from microseconds. A figure whose rounds spread widely takes more of
# them: the median of five can land anywhere in the spread.
pairwise() {
    local a=() b=() r=() start end ta tb
    for _ in $(seq "${5:-5}"); do
        eval "$1"
        start=${EPOCHREALTIME//[!0-9]/}; eval "$2"; end=${EPOCHREALTIME//[!0-9]/}
        ta=$(( end - start ))
        eval "$3"
        start=${EPOCHREALTIME//[!0-9]/}; eval "$4"; end=${EPOCHREALTIME//[!0-9]/}
        tb=$(( end - start ))
        a+=("$(( ta / 1000 ))") b+=("$(( tb / 1000 ))")
        r+=("$(awk -v x="$ta" -v y="$tb" 'BEGIN { printf "%.4f", y / (x > 0 ? x : 1) }')")
    done
    echo "$(median "${a[@]}") $(median "${b[@]}") $(median "${r[@]}")"
}

# What prepares a run of kolvarin-cli over a fresh copy of folder $1 at $2: the copy, flushed,
# and read once so that the page cache is as warm for it as for the copy's source.
fresh_copy() { echo "rm -rf '$2'; cp -r '$1' '$2'; sync -f '$(dirname "$2")'; cat '$2'/* >/dev/null"; }

# A durable copy of folder $1 against kolvarin-cli rewriting a copy of it in place.
batch_against_copy() {
    local folder=$1 files bytes copy_ms cli_ms ratio
    files=$(find "$folder" -type f | wc -l)
    bytes=$(du -sb "$folder" | cut -f1)
    read -r copy_ms cli_ms ratio < <(pairwise "rm -rf '$work/copy' '$work/work'; sync" \
        "cp -r --reflink=never '$folder' '$work/copy' && sync -f '$work'" \
        "rm -rf '$work/copy'; $(fresh_copy "$folder" "$work/work")" "'$cli' -q -r '$work/work'" 9)
    awk -v n="$files" -v b="$bytes" -v c="$copy_ms" -v k="$cli_ms" -v r="$ratio" 'BEGIN {
        printf "%d files, %.1f MB: cp -r && sync %d ms, kolvarin-cli -q -r %d ms: %.2fx (target 1.8x or less), %.3f ms per file\n",
               n, b / 1e6, c, k, r, k / n }'
    rm -rf "$work/copy" "$work/work"
    floor_against_copy "$folder" "$work"
}

# The steps that every durable rewrite in place of folder $1 takes, and nothing else, on the file
# system of folder $2, against the durable copy (kolvarin-replace-floor, on one thread: read, write
# an unnamed file, a flush per group, name it over the old): how far the file system alone sets
# such a rewrite from the copy. kolvarin-cli spreads the same steps over the cores. Then the part of
# them that a copy never takes: freeing the old files' blocks (kolvarin-free-floor), which some
# disks do slowly, one discard a file.
floor_against_copy() {
    local folder=$1 at=$2 copy_ms floor_ms ratio
    read -r copy_ms floor_ms ratio < <(pairwise "rm -rf '$at/copy' '$at/work'; sync -f '$at'" \
        "cp -r --reflink=never '$folder' '$at/copy' && sync -f '$at'" \
        "rm -rf '$at/copy'; $(fresh_copy "$folder" "$at/work")" "'$floor' '$at/work'")
    awk -v c="$copy_ms" -v f="$floor_ms" -v r="$ratio" 'BEGIN {
        printf "   its steps alone, on one thread (kolvarin-replace-floor): %d ms against cp -r && sync %d ms: %.2fx\n", f, c, r }'
    read -r copy_ms floor_ms ratio < <(pairwise "rm -rf '$at/copy' '$at/work'; sync -f '$at'" \
        "cp -r --reflink=never '$folder' '$at/copy' && sync -f '$at'" \
        "rm -rf '$at/copy'; $(fresh_copy "$folder" "$at/work")" "'$free_floor' '$at/work'")
    awk -v c="$copy_ms" -v f="$floor_ms" -v r="$ratio" 'BEGIN {
        printf "   freeing the old files alone, 64 at once (kolvarin-free-floor): %d ms against cp -r && sync %d ms: %.2fx\n", f, c, r }'
    rm -rf "$at/copy" "$at/work"
}

# kolvarin-cli rewriting a copy of folder $1 in place, durably, against minify writing it into
# another folder without a flush.
against_minify() {
    local folder=$1 minify_ms cli_ms ratio
    if ! command -v minify >/dev/null; then
        echo "minify: not installed (apt-get install minify)"
        return
    fi
    read -r minify_ms cli_ms ratio < <(pairwise "rm -rf '$work/min' '$work/work'; mkdir '$work/min'" \
        "minify -r -o '$work/min/' '$folder' 2>/dev/null || true" \
        "rm -rf '$work/min'; $(fresh_copy "$folder" "$work/work")" "'$cli' -q -r '$work/work'")
    awk -v m="$minify_ms" -v k="$cli_ms" -v r="$ratio" 'BEGIN {
        printf "minify (to another folder, no flush) %d ms, kolvarin-cli (in place, durable) %d ms: %.2fx as fast (target: faster)\n",
               m, k, 1 / r }'
    rm -rf "$work/min" "$work/work"
}

echo "== 3. In place on the pages, durable, against a durable copy and the Go minify"
mkdir "$work/pages"
i=0
while read -r page; do cp "$page" "$work/pages/$((i++)).html"; done < "$work/pages.list"
batch_against_copy "$work/pages"
against_minify "$work/pages"
echo
echo "== 4. 10,000 files of about 5 KB cut from the pages"
mkdir "$work/small"
make_input "$work/small.all" $((10000 * 5120))
split -b 5120 -a 5 -d --additional-suffix=.html "$work/small.all" "$work/small/p"
rm -f "$work/small.all"
batch_against_copy "$work/small"
against_minify "$work/small"
echo
echo "== 5. kolvarin-cli FILE on a 1 GiB file: time against a durable copy, and peak memory"
make_input "$work/big.html" 1073741824
cp "$work/big.html" "$work/big.keep"
# Both start with every byte on the disk: a run must not pay for flushing what the set-up wrote.
sync
read -r copy_ms cli_ms ratio < <(pairwise "rm -f '$work/big.copy'; sync" \
    "cp --reflink=never '$work/big.html' '$work/big.copy' && sync" \
    "rm -f '$work/big.copy'; cp '$work/big.keep' '$work/big.html'; sync" "'$cli' -q '$work/big.html'")
cp "$work/big.keep" "$work/big.html"
sync
peak_kb=$(/usr/bin/time -v "$cli" -q "$work/big.html" 2>&1 >/dev/null |
          awk -F': ' '/Maximum resident set size/ { print $2 }')
awk -v kb="$peak_kb" -v c="$copy_ms" -v k="$cli_ms" -v r="$ratio" 'BEGIN {
    printf "cp && sync %d ms, kolvarin-cli %d ms: %.2fx (target 2x or less); peak %d KB (target 32768 KB or less)\n",
           c, k, r, kb }'
rm -f "$work/big.html" "$work/big.keep"
echo
echo "== 6. kolvarin-cli --check on the pages"
# The counts per kind, as the tool prints them on standard error.
xargs -d '\n' "$cli" --check -q < "$work/pages.list" 2>&1 >/dev/null || true
echo "-- the scan alone, pages in memory (median of 9 runs; target 1000 MB/s or more):"
"$build/bench/kolvarin-bench-check" "$corpus" 9 | tail -3
# End to end: start-up, reading every page, the scan and printing every finding, against minify
# over the same pages.
if command -v minify >/dev/null; then
    read -r minify_ms check_ms ratio < <(pairwise "rm -rf '$work/min'; mkdir '$work/min'" \
        "minify -r -o '$work/min/' '$work/pages' 2>/dev/null || true" \
        "rm -rf '$work/min'" "'$cli' --check -r '$work/pages' >/dev/null 2>&1 || true" 9)
    awk -v m="$minify_ms" -v k="$check_ms" -v r="$ratio" -v bytes="$corpus_bytes" 'BEGIN {
        printf "-- end to end, every page: kolvarin-cli --check -r %d ms (%.0f MB/s), minify -r %d ms: %.1fx as fast (target 10x or more)\n",
               k, bytes / 1e3 / k, m, 1 / r }'
    rm -rf "$work/min"
else
    echo "minify: not installed (apt-get install minify)"
fi
echo
echo "== 7. Bytes saved on the pages, and speed: the desktop rule, --keep-meaning, html-minifier-terser, minify"
# html-minifier-terser comes from npm, into the build folder, once.
hmt=$build/npm/node_modules/.bin/html-minifier-terser
if [[ ! -x $hmt ]] && command -v npm >/dev/null; then
    npm install --silent --no-audit --no-fund --prefix "$build/npm" html-minifier-terser >/dev/null 2>&1 || true
fi
mkdir "$work/src"
i=0
while read -r page; do cp "$page" "$work/src/$((i++)).html"; done < "$work/pages.list"
src_bytes=$(du -sb "$work/src" | cut -f1)
# Saved bytes and speed of command $2 (called $1), which rewrites $work/run, a fresh copy of the
# pages, when $3 is "in-place" (median of 5), else writes $work/src into $work/out (one run).
saving() {
    local name=$1 run=$2 where=$3 ms after start end
    if [[ $where == in-place ]]; then
        ms=$(median_ms "rm -rf '$work/run'; cp -r '$work/src' '$work/run'; sync" "$run")
        after=$(du -sb "$work/run" | cut -f1)
    else
        # Slow enough that one run tells.
        rm -rf "$work/out"
        mkdir "$work/out"
        start=${EPOCHREALTIME//[!0-9]/}
        eval "$run"
        end=${EPOCHREALTIME//[!0-9]/}
        ms=$(( (end - start) / 1000 ))
        after=$(du -sb "$work/out" | cut -f1)
    fi
    awk -v n="$name" -v b="$src_bytes" -v a="$after" -v ms="$ms" 'BEGIN {
        printf "%-58s saves %9d bytes (%5.2f %%) at %6.0f MB/s\n", n, b - a, 100 * (b - a) / b, b / 1e3 / ms }'
    echo "$ms" > "$work/ms.$name"
}
saving "kolvarin-cli (the desktop rule), in place, durable" "'$cli' -q -r '$work/run'" in-place
saving "kolvarin-cli --keep-meaning, in place, durable" "'$cli' --keep-meaning -q -r '$work/run'" in-place
if [[ -x $hmt ]]; then
    saving "html-minifier-terser --collapse-whitespace --remove-comments" \
        "'$hmt' --collapse-whitespace --remove-comments --input-dir '$work/src' --output-dir '$work/out' --file-ext html" out
else
    echo "html-minifier-terser: not installed (npm install html-minifier-terser)"
fi
if command -v minify >/dev/null; then
    saving "minify (to another folder, no flush)" "minify -r -o '$work/out/' '$work/src' 2>/dev/null" out
    awk -v m="$(cat "$work/ms.minify (to another folder, no flush)")" \
        -v k="$(cat "$work/ms.kolvarin-cli --keep-meaning, in place, durable")" 'BEGIN {
        printf "--keep-meaning against minify end to end: %.1fx (target 10x or more)\n", m / k }'
fi
echo "-- --keep-meaning in memory (target 1 GB/s or more):"
"$build/bench/kolvarin-bench" "$corpus" --benchmark_filter='(copy|keep-meaning)/pages-all' \
    --benchmark_min_time=0.5 2>&1 | grep '^keep-meaning/pages-all'
rm -rf "$work/src" "$work/run" "$work/out"
echo "== 8. 3. and 4. on loop-mounted file systems: median ms of 5 each, side by side in one run"
# kolvarin-cli in place against a durable copy (cp -r && sync -f), and against minify writing to
# another folder of the same file system without a flush: medians of the ratios of five rounds.
on_file_system() {
    local kind=$1 image=$work/$1.img mount=$work/$1.mnt set name copy_ms cli_ms minify_ms ratio
    truncate -s 1536M "$image"
    case $kind in
        ext4) mkfs.ext4 -q -F "$image" ;;
        xfs) mkfs.xfs -q -f "$image" ;;
        btrfs) mkfs.btrfs -q -f "$image" >/dev/null ;;
    esac
    mkdir -p "$mount"
    mount -o loop "$image" "$mount" || { echo "$kind: cannot mount a loop device"; rm -f "$image"; return; }
    mounted=$mount
    for set in pages small; do
        name=$([[ $set == pages ]] && echo "$(ls "$work/pages" | wc -l) pages" || echo "10,000 files of 5 KB")
        cp -r "$work/$set" "$mount/$set"
        read -r copy_ms cli_ms ratio < <(pairwise "rm -rf '$mount/copy' '$mount/work'; sync -f '$mount'" \
            "cp -r --reflink=never '$mount/$set' '$mount/copy' && sync -f '$mount'" \
            "rm -rf '$mount/copy'; $(fresh_copy "$mount/$set" "$mount/work")" "'$cli' -q -r '$mount/work'")
        printf '| %-5s | %-20s | kolvarin-cli %5d ms | cp -r && sync %5d ms | %.2fx |' "$kind" "$name" "$cli_ms" "$copy_ms" "$ratio"
        if command -v minify >/dev/null; then
            read -r minify_ms cli_ms ratio < <(pairwise "rm -rf '$mount/work' '$mount/min'; mkdir '$mount/min'; sync -f '$mount'" \
                "minify -r -o '$mount/min/' '$mount/$set' 2>/dev/null || true" \
                "rm -rf '$mount/min'; $(fresh_copy "$mount/$set" "$mount/work")" "'$cli' -q -r '$mount/work'")
            printf ' minify %5d ms | %.2fx as fast |\n' "$minify_ms" "$(awk -v r="$ratio" 'BEGIN { print 1 / r }')"
        else
            echo " minify not installed |"
        fi
        floor_against_copy "$mount/$set" "$mount"
        rm -rf "$mount/$set" "$mount/min" "$mount/work" "$mount/copy"
    done
    umount "$mount"
    mounted=
    rm -f "$image"
}
if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: mounting file system images needs root; the figures above are for $(df -T "$work" | awk 'NR == 2 { print $2 }') only"
else
    mounted=
    trap '[[ -n $mounted ]] && umount "$mounted"; rm -rf "$work"' EXIT
    for kind in ext4 xfs btrfs; do
        if command -v "mkfs.$kind" >/dev/null; then
            on_file_system "$kind"
        else
            echo "$kind: mkfs.$kind is not installed"
        fi
    done
fi
rm -rf "$work/small" "$work/pages"
