#!/usr/bin/env bash
# Prints the speed and memory figures of an existing build; builds nothing.
#   bench/figures.sh BUILD_FOLDER [CORPUS_FOLDER]
# 1. the filter on real pages against a copy of the same bytes (kolvarin-bench);
# 2. kolvarin-cli as a filter on 200 MB of real pages against cat, best of three each;
# 3. peak memory of kolvarin-cli FILE on a 1 GiB file (GNU time);
# 4. time per file of 10,000 files of 5 KB against a plain read and atomic rewrite;
# 5. kolvarin-cli --check on the pages: what it finds, and its speed in memory and end to end.
# The pages are the .html files of CORPUS_FOLDER, else $KOLVARIN_CORPUS, else Debian's python3-doc.
# The big inputs are made in a temporary folder (about 2.5 GB) and removed at the end.
set -euo pipefail

build=${1:?usage: bench/figures.sh BUILD_FOLDER [CORPUS_FOLDER]}
corpus=${2:-${KOLVARIN_CORPUS:-/usr/share/doc/python3-doc/html}}
cli=$build/cli/kolvarin-cli
for program in "$cli" "$build/bench/kolvarin-bench" "$build/bench/kolvarin-bench-files" \
               "$build/bench/kolvarin-bench-check"; do
    [[ -x $program ]] || { echo "missing $program: build first" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "missing /usr/bin/time: apt-get install time" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kolvarin-figures.XXXXXX")
trap 'rm -rf "$work"' EXIT
find -L "$corpus" -name '*.html' -type f | sort > "$work/pages"
if [[ ! -s $work/pages ]]; then
    echo "NO CORPUS: no .html files under $corpus (apt-get install python3-doc)" >&2
    exit 1
fi
corpus_bytes=$(xargs -d '\n' cat < "$work/pages" | wc -c)

# Joins the corpus pages, over and over, into exactly $2 bytes.
make_input() {
    local rounds=$(( $2 / corpus_bytes + 1 ))
    { for _ in $(seq "$rounds"); do xargs -d '\n' cat < "$work/pages"; done 2>/dev/null || true; } |
        head -c "$2" > "$1"
    [[ $(stat -c %s "$1") -eq $2 ]] || { echo "could not make $1" >&2; exit 1; }
}

# The best wall time of three runs of a command reading the file $1, in seconds.
best_of_three() {
    local input=$1 best=0 start end
    shift
    for _ in 1 2 3; do
        start=$(date +%s%N)
        "$@" < "$input" > /dev/null
        end=$(date +%s%N)
        if (( best == 0 || end - start < best )); then best=$((end - start)); fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

echo "== Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
echo "== Corpus: $(wc -l < "$work/pages") pages under $corpus"
echo
echo "== 1. CompressText on real pages against a copy of the same bytes"
"$build/bench/kolvarin-bench" "$corpus" --benchmark_min_time=0.5 2>&1 | sed -n '/^run /,$p'
echo
echo "== 2. kolvarin-cli as a filter on 200 MB of real pages, against cat"
make_input "$work/in200" 209715200
cat_s=$(best_of_three "$work/in200" cat)
cli_s=$(best_of_three "$work/in200" "$cli")
awk -v c="$cat_s" -v k="$cli_s" 'BEGIN { printf "cat %.3f s, kolvarin-cli %.3f s: %.2fx (target 3x or less)\n", c, k, k / c }'
rm -f "$work/in200"
echo
echo "== 3. Peak memory of kolvarin-cli FILE on a 1 GiB file"
make_input "$work/big.html" 1073741824
peak_kb=$(/usr/bin/time -v "$cli" -q "$work/big.html" 2>&1 >/dev/null |
          awk -F': ' '/Maximum resident set size/ { print $2 }')
awk -v kb="$peak_kb" 'BEGIN { printf "peak %d KB for a file of 1048576 KB: %.3fx (target 1.25x or less)\n", kb, kb / 1048576 }'
rm -f "$work/big.html"
echo
echo "== 4. 10,000 files of 5 KB"
mkdir "$work/files"
"$build/bench/kolvarin-bench-files" 10000 5120 "$work/files"
echo
echo "== 5. kolvarin-cli --check on the pages"
# The counts per kind, as the tool prints them on standard error.
xargs -d '\n' "$cli" --check -q < "$work/pages" 2>&1 >/dev/null || true
echo "-- the scan alone, pages in memory (median of 9 runs; target 1000 MB/s or more):"
"$build/bench/kolvarin-bench-check" "$corpus" 9 | tail -3
# End to end: start-up, reading every page, the scan and printing every finding.
times=()
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    xargs -d '\n' "$cli" --check --tsv < "$work/pages" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($((end - start)))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
awk -v ns="$median" -v bytes="$corpus_bytes" 'BEGIN { printf "-- kolvarin-cli --check --tsv, every page, median of 5 runs: %.3f s, %.0f MB/s\n", ns / 1e9, bytes / (ns / 1e9) / 1e6 }'
