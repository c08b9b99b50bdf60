#!/usr/bin/env zsh
# Types each query into an interactive zsh on a pseudo-terminal, presses Tab, and records what
# the completion system offered and the line Tab left.
#   zsh -f ask_zsh.zsh COMPLETION_FILE QUERIES RESULTS
# RESULTS gets, for each query: "> QUERY", one "c CANDIDATE" per offered match, "l LINE".
emulate -L zsh
setopt err_return no_unset
zmodload zsh/zpty zsh/datetime

local completion=${1:A} queries=${2:A} results=${3:A}
local fdir=$(mktemp -d)
trap 'zpty -d haw_shell 2>/dev/null; rm -rf -- $fdir' EXIT
cp -- $completion $fdir/_haw
: >| $results

# The shell under test: no user or system start-up files, only compinit with our function first.
cat >| $fdir/setup.zsh <<EOF
PS1='' PS2='' RPS1=''
unsetopt beep list_beep auto_list auto_menu
fpath=(${(q)fdir} \$fpath)
autoload -Uz compinit && compinit -u -D
haw_results=${(q)results}
# Every match a completion function adds, recorded as the whole word it stands for (the folder
# part comes as a prefix) before it goes on to the real compadd. Calls that only ask which
# words match (-O, -A, -D) are the completion system's own.
compadd() {
  local a prefix='' next=''
  for a; do
    if [[ -n \$next ]]; then
      prefix+=\${(Q)a}
      next=''
      continue
    fi
    [[ \$a == (-|--) ]] && break
    [[ \$a == -[[:alnum:]]#[OAD]* ]] && { builtin compadd "\$@"; return }
    [[ \$a == -[pP] ]] && next=1
  done
  local -a got
  builtin compadd -O got "\$@"
  (( \$#got )) && print -rl -- "c \$prefix"\${(Q)^got} >> \$haw_results
  builtin compadd "\$@"
}
haw-test-tab() {
  print -r -- "> \$BUFFER" >> \$haw_results
  zle complete-word
  print -r -- "l \$BUFFER" >> \$haw_results
  print -r -- "." >> \$haw_results
  BUFFER=''
}
zle -N haw-test-tab
bindkey '^I' haw-test-tab
print -r -- ready >> \$haw_results
EOF

zpty haw_shell zsh -f -i
local junk
# Waits until RESULTS ends with the line $1, draining the terminal so the shell never blocks.
await() {
  local deadline=$(( EPOCHREALTIME + 20 ))
  while [[ $(tail -n 1 -- $results 2>/dev/null) != $1 ]]; do
    while zpty -rt haw_shell junk 2>/dev/null; do :; done
    if (( EPOCHREALTIME > deadline )); then
      print -u2 "zsh did not answer (waiting for '$1')"
      return 1
    fi
    sleep 0.02
  done
}
zpty -w haw_shell "source ${(q)fdir}/setup.zsh"
await ready
: >| $results
local q
while IFS= read -r q; do
  zpty -w -n haw_shell "$q"$'\t'
  await .
done < $queries
zpty -w haw_shell exit
