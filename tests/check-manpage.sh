#!/usr/bin/env bash
# The manual page of kolvarin-cli documents exactly the options its --help lists and the --check
# kinds it knows and the file types a walk takes; the shell completions offer those same kinds.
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
# The tool names every kind it knows when asked for one it does not.
from_tool=$({ LC_ALL=C.UTF-8 "$cli" --check --kinds=/ 2>&1 || true; } | sed -n 's/.*(known: \(.*\))$/\1/p' | tr -d ' ' | tr ',' '\n')
from_kinds=$(sed -n '/^The kinds:/,/^\.PP/p' "$page" | grep -A1 '^\.TP' | sed -n 's/^\.B //p' | sed 's/\\-/-/g')
if [[ -z "$from_tool" || "$from_tool" != "$from_kinds" ]]; then
    echo "--check kinds differ between kolvarin-cli (<) and $page (>):"
    diff <(echo "$from_tool") <(echo "$from_kinds") || true
    exit 1
fi
completions=$(dirname "$page")/../completions
for completion in "$completions"/kolvarin-cli.bash "$completions"/_kolvarin-cli "$completions"/kolvarin-cli.fish; do
    offered=$(grep -m1 -E '^ *(local |set -l )?kinds[= ]' "$completion" | grep -oE '[a-z]+(-[a-z]+)+')
    if [[ "$offered" != "$from_tool" ]]; then
        echo "$completion offers other --check kinds than kolvarin-cli knows:"
        diff <(echo "$from_tool") <(echo "$offered") || true
        exit 1
    fi
done
# The types a walk takes: the help lists them from the tool's own table, the page by hand.
masks() { grep -oE '\*\.[a-z0-9]+' | sort; }
walked_help=$(LC_ALL=C.UTF-8 "$cli" --help | tr '\n' ' ' | sed 's/.*style-sheet types: \([^(]*\), in any letter case.*/\1/' | masks)
walked_page=$(sed -n '/^\.BR \\-r /,/in any letter case/p' "$page" | masks)
if [[ -z "$walked_help" || "$walked_help" != "$walked_page" ]]; then
    echo "the types -r walks differ between --help (<) and $page (>):"
    diff <(echo "$walked_help") <(echo "$walked_page") || true
    exit 1
fi
grep -q "Kolvarin $("$cli" --version | awk '{print $2}')" "$page" || {
    echo "$page does not name version $("$cli" --version)"
    exit 1
}
echo "manual page and --help agree on: $(echo $from_help)"
echo "manual page, completions and the tool agree on the kinds: $(echo $from_tool)"
echo "manual page and --help agree on the types -r walks: $(echo $walked_help)"
