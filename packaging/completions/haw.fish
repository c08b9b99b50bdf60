# fish completion for haw, the command-line companion of Hush-And-Write.

# __haw_wants WHAT [COMMAND...]: whether haw would read the word under the cursor as WHAT, for
# one of the COMMANDs. WHAT is "command" (no command yet), "option", "input" (the input file,
# before "--"), "input-any" (after "--", where a name may start with a dash) or an option that
# takes a value, meaning that value.
function __haw_wants
    set -l what $argv[1]
    set -l commands $argv[2..-1]
    set -l tokens (commandline -opc)
    set -e tokens[1]
    set -l command
    while set -q tokens[1]
        set -l word $tokens[1]
        set -e tokens[1]
        if not string match -q -- '-*' $word
            set command $word
            break
        end
    end
    if test -z "$command"
        test $what = command
        return
    end
    set -q commands[1]; and not contains -- $command $commands; and return 1
    # Walk the words after the command as haw reads them.
    set -l value
    set -l ended 0
    set -l input 0
    for word in $tokens
        if test -n "$value"
            set value
        else if test $ended = 0 -a "$word" = --
            set ended 1
        else if test $ended = 0; and string match -q -- '-?*' $word
            contains -- $word --cipher --phrase-file --phrase-fd -o --output --words
            and set value $word
        else
            set input 1
        end
    end
    test "$value" = -o; and set value --output
    switch $what
        case command
            return 1
        case option
            test -z "$value" -a $ended = 0
        case input
            test -z "$value" -a $ended = 0 -a $input = 0
        case input-any
            test -z "$value" -a $ended = 1 -a $input = 0
        case '*'
            test "$value" = $what
    end
end

# Files for the word under the cursor, leaving out those haw would take for an option.
function __haw_input_files
    complete -C"__haw_no_such_command "(commandline -ct) | string replace -r '\t.*' '' |
        string match -v -- '-*'
end

# The ciphers this machine provides, as haw itself lists them: "ID  NAME".
function __haw_ciphers
    set -l program (commandline -opc)[1]
    $program ciphers 2>/dev/null | string replace -r '^(\S+)\s+' '$1\t'
end

complete -c haw -f

complete -c haw -n '__haw_wants command' -a seal -d 'Seal the bytes of IN into a note'
complete -c haw -n '__haw_wants command' -a open -d 'Open a note, also one inside an e-mail'
complete -c haw -n '__haw_wants command' -a inspect -d 'Describe a text'
complete -c haw -n '__haw_wants command' -a ciphers -d 'List the ciphers this machine provides'
complete -c haw -n '__haw_wants command' -a phrase -d 'Suggest a phrase of random words'
complete -c haw -n '__haw_wants command' -a edit -d 'Edit a note in your own editor'
complete -c haw -n '__haw_wants command' -a help -d 'Show the help of a command'
complete -c haw -n '__haw_wants command' -s h -l help -d 'Show help'
complete -c haw -n '__haw_wants command' -s V -l version -d 'Show the version'

complete -c haw -n '__haw_wants input help' -a 'seal open inspect ciphers phrase edit'

complete -c haw -n '__haw_wants option seal open inspect ciphers phrase edit' -s h -l help -d 'Show help'
complete -c haw -n '__haw_wants option seal edit' -l cipher -d 'Cipher identifier'
complete -c haw -n '__haw_wants option seal' -l scramble -d 'Seal without a phrase'
complete -c haw -n '__haw_wants option seal' -s q -l quiet -d 'No warning for a weak phrase'
complete -c haw -n '__haw_wants option seal open edit phrase' -l phrase-file -d 'The first line of PATH is the phrase'
complete -c haw -n '__haw_wants option seal open edit phrase' -l phrase-fd -d 'The first line read from descriptor N'
complete -c haw -n '__haw_wants option edit' -l allow-disk -d 'Without a memory file system, keep the text on a disk'
complete -c haw -n '__haw_wants option seal open' -s o -l output -d 'Write to OUT'
complete -c haw -n '__haw_wants option inspect phrase' -l json -d 'One JSON object'
complete -c haw -n '__haw_wants option phrase' -l words -d 'How many words (4 to 20)'
complete -c haw -n '__haw_wants option phrase' -s q -l quiet -d 'Leave out the entropy line'
complete -c haw -n '__haw_wants option phrase' -l rate -d 'Judge a phrase instead of making one'

complete -c haw -n '__haw_wants --cipher' -a '(__haw_ciphers)'
complete -c haw -n '__haw_wants --phrase-file' -F
complete -c haw -n '__haw_wants --output' -F
complete -c haw -n '__haw_wants input seal open inspect edit' -a '(__haw_input_files)'
complete -c haw -n '__haw_wants input-any seal open inspect edit' -F
