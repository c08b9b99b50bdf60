# fish completion for haw, the command-line companion of Hush-And-Write.
set -l commands seal open inspect ciphers phrase help

complete -c haw -f
complete -c haw -n "not __fish_seen_subcommand_from $commands" -a seal -d 'Seal the bytes of IN into a note'
complete -c haw -n "not __fish_seen_subcommand_from $commands" -a open -d 'Open a note, also one inside an e-mail'
complete -c haw -n "not __fish_seen_subcommand_from $commands" -a inspect -d 'Describe a text'
complete -c haw -n "not __fish_seen_subcommand_from $commands" -a ciphers -d 'List the ciphers this machine provides'
complete -c haw -n "not __fish_seen_subcommand_from $commands" -a phrase -d 'Suggest a phrase of random words'
complete -c haw -n "not __fish_seen_subcommand_from $commands" -a help -d 'Show help for a command'
complete -c haw -n "not __fish_seen_subcommand_from $commands" -l help -s h -d 'Show help'
complete -c haw -n "not __fish_seen_subcommand_from $commands" -l version -s V -d 'Show the version'

complete -c haw -n '__fish_seen_subcommand_from help' -a "$commands"

complete -c haw -n '__fish_seen_subcommand_from seal' -l cipher -x -a '(haw ciphers 2>/dev/null | string split -f1 " ")' -d 'Cipher identifier'
complete -c haw -n '__fish_seen_subcommand_from seal' -l scramble -d 'Seal without a phrase'
complete -c haw -n '__fish_seen_subcommand_from seal' -s q -l quiet -d 'No warning for a weak phrase'
complete -c haw -n '__fish_seen_subcommand_from seal open' -l phrase-file -r -F -d 'The first line of PATH is the phrase'
complete -c haw -n '__fish_seen_subcommand_from seal open' -l phrase-fd -x -d 'The first line read from descriptor N'
complete -c haw -n '__fish_seen_subcommand_from seal open' -s o -l output -r -F -d 'Write to OUT'
complete -c haw -n '__fish_seen_subcommand_from seal open inspect' -F
complete -c haw -n '__fish_seen_subcommand_from inspect' -l json -d 'One JSON object'
complete -c haw -n '__fish_seen_subcommand_from phrase' -l words -x -d 'How many words (4 to 20)'
complete -c haw -n '__fish_seen_subcommand_from phrase' -s q -l quiet -d 'Leave out the entropy line'
complete -c haw -n "__fish_seen_subcommand_from $commands" -l help -d 'Show help'
