# bash completion for haw, the command-line companion of Hush-And-Write.
_haw() {
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion || return
    else
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    fi

    local commands="seal open inspect ciphers phrase help"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -*) ;;
            *) command=${words[i]}; break ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    case $prev in
        --cipher)
            # The ciphers this machine provides, as haw itself lists them.
            COMPREPLY=($(compgen -W "$("${words[0]}" ciphers 2>/dev/null | cut -d' ' -f1)" -- "$cur"))
            return ;;
        --phrase-file | -o | --output)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
        --phrase-fd | --words)
            return ;;
    esac

    local options
    case $command in
        seal) options="--cipher --scramble --phrase-file --phrase-fd -o --output -q --quiet --help" ;;
        open) options="--phrase-file --phrase-fd -o --output --help" ;;
        inspect) options="--json --help" ;;
        ciphers) options="--help" ;;
        phrase) options="--words -q --quiet --help" ;;
        help) COMPREPLY=($(compgen -W "$commands" -- "$cur")); return ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == seal || $command == open || $command == inspect ]]; then
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -F _haw haw
