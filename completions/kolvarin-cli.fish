# fish completion for kolvarin-cli

set -l kinds words-run-together pre-flattened code-commented-out statements-run-together markup-removed

complete -c kolvarin-cli -s h -l help -d 'Show the help and exit'
complete -c kolvarin-cli -l version -d 'Show the version and exit'
complete -c kolvarin-cli -l tsv -d 'Tab-separated rows'
complete -c kolvarin-cli -l json -d 'One JSON object per line'
complete -c kolvarin-cli -s n -l dry-run -d 'Read and measure, write nothing'
complete -c kolvarin-cli -s q -l quiet -d 'Print no rows'
complete -c kolvarin-cli -s r -l recursive -d 'Walk directory arguments'
complete -c kolvarin-cli -l include -x -d 'With -r, take only names matching GLOB'
complete -c kolvarin-cli -l exclude -x -d 'With -r, leave out names matching GLOB'
complete -c kolvarin-cli -l hidden -d 'With -r, take in dot names'
complete -c kolvarin-cli -l backup -d 'Keep the former content under NAME+SUFFIX (--backup=SUFFIX)'
complete -c kolvarin-cli -l check -d 'List what stripping would change, write nothing'
complete -c kolvarin-cli -l kinds -x -a "$kinds" -d 'With --check, the kinds reported'
complete -c kolvarin-cli -s c -l count -d 'With --check, count per kind'
complete -c kolvarin-cli -s l -l files-with-findings -d 'With --check, names only'
