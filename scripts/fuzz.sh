#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 20) on its corpus
# folder under build/fuzz-corpus. A finding stops the run with the crashing input saved there.
#   scripts/fuzz.sh          # the short run that `make test` does
#   scripts/fuzz.sh 3600     # an hour each, for a developer's machine
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for fuzzer in build/fuzz/fuzz/fuzz_*; do
    [[ -x $fuzzer ]] || continue
    name=$(basename "$fuzzer")
    corpus=build/fuzz-corpus/$name
    mkdir -p "$corpus"
    echo "== $name for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$corpus/" "$corpus" 2>&1 | grep -E '^(stat::number_of_executed_units|#[0-9]+ +DONE|==[0-9]+==|SUMMARY)' || true
    [[ ${PIPESTATUS[0]} -eq 0 ]] || { echo "$name found a failure; input saved in $corpus"; exit 1; }
done
