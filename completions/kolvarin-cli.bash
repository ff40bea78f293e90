# bash completion for kolvarin-cli

_kolvarin_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    local kinds="words-run-together pre-flattened code-commented-out statements-run-together markup-removed"
    case $cur in
    --kinds=*)
        local typed=${cur#--kinds=}
        local done=${typed%"${typed##*,}"}
        COMPREPLY=($(compgen -P "$done" -W "$kinds" -- "${typed##*,}"))
        return
        ;;
    --backup=* | --include=* | --exclude=*)
        return
        ;;
    -*)
        COMPREPLY=($(compgen -W "--help --version --tsv --json --dry-run --quiet --recursive
            --include= --exclude= --hidden --backup --backup= --check --kinds= --count
            --files-with-findings" -- "$cur"))
        [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace
        return
        ;;
    esac
    case $prev in
    --include | --exclude)
        return
        ;;
    esac
    compopt -o filenames
    COMPREPLY=($(compgen -f -- "$cur"))
}
complete -F _kolvarin_cli kolvarin-cli
