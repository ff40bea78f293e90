#!/usr/bin/env bash
# Debian's own checks on the package: any error or warning tag fails; info tags are only shown.
set -euo pipefail
out=$1

if ! command -v lintian >/dev/null; then
    echo "skipped: lintian is not installed (scripts/setup-deps.sh installs it)"
    exit 77
fi
# Lintian leaves a cache file of its own (mldbm-elf-*) in the temporary folder: it gets one that
# goes away with the check.
TMPDIR=$(mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
# Lintian says so when it runs as root; that is no finding about the package.
lintian --fail-on error,warning --display-level '>=info' "$out"/kolvarin_*.deb 2> >(
    grep -v 'running with root privileges is not recommended' >&2)
echo "lintian: no error or warning tag"
