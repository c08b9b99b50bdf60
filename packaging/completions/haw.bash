# bash completion for haw, the command-line companion of Hush-And-Write.

# Adds the files for $cur to COMPREPLY, each name one entry, blanks and all.
_haw_files() {
    if declare -F _filedir >/dev/null; then
        _filedir
    else
        compopt -o filenames 2>/dev/null
        mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -f -- "$cur")
    fi
}

_haw() {
    local cur prev words cword split=false
    if declare -F _init_completion >/dev/null; then
        _init_completion -s || return
    else
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    fi

    local named="seal open inspect ciphers phrase edit" commands
    commands="$named help"
    local command="" at i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -*) ;;
            *) command=${words[i]}; at=$i; break ;;
        esac
    done
    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "-h --help -V --version" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
        fi
        return
    fi

    # Walk the words after the command as haw reads them: an option's value is never taken for
    # an option or the input, and after "--" every word is the input.
    local ended=false input=false value_of="" w
    for ((i = at + 1; i < cword; i++)); do
        w=${words[i]}
        if [[ -n $value_of ]]; then
            value_of=""
        elif ! $ended && [[ $w == -- ]]; then
            ended=true
        elif ! $ended && [[ $w == -?* ]]; then
            case $w in
                --cipher | --phrase-file | --phrase-fd | -o | --output | --words) value_of=$w ;;
            esac
        else
            input=true
        fi
    done
    $split && value_of=$prev

    case $value_of in
        --cipher)
            # The ciphers this machine provides, as haw itself lists them.
            local ids
            ids=$("${words[0]}" ciphers 2>/dev/null | cut -d' ' -f1)
            mapfile -t COMPREPLY < <(compgen -W "$ids" -- "$cur")
            return ;;
        --phrase-file | -o | --output)
            _haw_files
            return ;;
        --phrase-fd | --words)
            return ;;
    esac

    local options
    case $command in
        seal) options="--cipher --scramble --phrase-file --phrase-fd -o --output -q --quiet -h --help" ;;
        open) options="--phrase-file --phrase-fd -o --output -h --help" ;;
        inspect) options="--json -h --help" ;;
        ciphers) options="-h --help" ;;
        phrase) options="--words -q --quiet --rate --phrase-file --phrase-fd --json -h --help" ;;
        edit) options="--cipher --phrase-file --phrase-fd --allow-disk -h --help" ;;
        help)
            ((cword == at + 1)) &&
                mapfile -t COMPREPLY < <(compgen -W "$named" -- "$cur")
            return ;;
        *) return ;;
    esac
    if ! $ended && [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    elif [[ $command != ciphers && $command != phrase ]] && ! $input; then
        _haw_files
        # Before "--" haw takes a word that starts with a dash for an option.
        if ! $ended; then
            local -a names=()
            for w in "${COMPREPLY[@]}"; do
                [[ $w == -* ]] || names+=("$w")
            done
            COMPREPLY=("${names[@]}")
        fi
    fi
}
complete -F _haw haw
