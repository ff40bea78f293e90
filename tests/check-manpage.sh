#!/usr/bin/env bash
# The manual page of kolvarin-cli documents exactly the options its --help lists.
set -euo pipefail
cli=$1
page=$2
options() { grep -oE -- '(^|[^a-z\\-])-(-[a-z][a-z-]*|[a-z])\b' | grep -oE -- '-(-[a-z-]+|[a-z])$' | sort -u; }
from_help=$("$cli" --help | sed -n '/^Options:/,/^Arguments:/p' | options)
from_page=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed 's/\\-/-/g' | options)
if [[ "$from_help" != "$from_page" ]]; then
    echo "options differ between --help (<) and $page (>):"
    diff <(echo "$from_help") <(echo "$from_page") || true
    exit 1
fi
grep -q "Kolvarin $("$cli" --version | awk '{print $2}')" "$page" || {
    echo "$page does not name version $("$cli" --version)"
    exit 1
}
echo "manual page and --help agree on: $(echo $from_help)"
