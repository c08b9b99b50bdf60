#!/usr/bin/env bash
# Types each query into an interactive bash with bash-completion loaded, on a pseudo-terminal
# that script(1) provides, presses Tab, and records what the completion function returned and
# the line readline made of it.
#   bash ask_bash.sh COMPLETION_FILE QUERIES RESULTS
# RESULTS gets, for each query: "> QUERY", one "c CANDIDATE" per entry of COMPREPLY, "l LINE".
set -uo pipefail
completion=$1 queries=$2 results=$3
library=/usr/share/bash-completion/bash_completion
[ -r "$library" ] || { echo "bash-completion is not installed ($library)" >&2; exit 1; }
work=$(mktemp -d)
trap 'exec 3>&-; [ -n "${pid-}" ] && kill "$pid" 2>/dev/null; rm -rf -- "$work"' EXIT
: >"$results"

cat >"$work/rc" <<EOF
PS1='' PS2=''
source $(printf '%q' "$library")
source $(printf '%q' "$completion")
bind 'set bell-style none'
bind 'set page-completions off'
bind 'set completion-query-items 0'
results=$(printf '%q' "$results")
EOF
cat >>"$work/rc" <<'EOF'
# The function that `complete -p haw` names, called through one that notes what it returned.
registered=$(complete -p haw)
[[ $registered =~ -F\ ([^ ]+) ]] && haw_function=${BASH_REMATCH[1]}
haw_test_record() {
  "$haw_function" "$@"
  local status=$?
  ((${#COMPREPLY[@]})) && printf 'c %s\n' "${COMPREPLY[@]}" >>"$results"
  return $status
}
eval "${registered/-F $haw_function /-F haw_test_record }"
haw_test_begin() { printf '> %s\n' "$READLINE_LINE" >>"$results"; }
haw_test_end() {
  printf 'l %s\n.\n' "$READLINE_LINE" >>"$results"
  READLINE_LINE='' READLINE_POINT=0
}
bind -x '"\C-xb": haw_test_begin'
bind -x '"\C-xe": haw_test_end'
echo ready >>"$results"
EOF

mkfifo "$work/keys"
INPUTRC=/dev/null script -q -e -c "bash --rcfile $(printf '%q' "$work/rc") -i" /dev/null \
  <"$work/keys" >/dev/null 2>&1 &
pid=$!
exec 3>"$work/keys"
# Waits until RESULTS ends with the line $1.
await() {
  local deadline=$((SECONDS + 20))
  while [ "$(tail -n 1 -- "$results")" != "$1" ]; do
    if ! kill -0 "$pid" 2>/dev/null || [ $SECONDS -gt $deadline ]; then
      echo "bash did not answer (waiting for '$1')" >&2
      exit 1
    fi
    sleep 0.02
  done
}
await ready
: >"$results"
# One query at a time, so that keys never pile up on the terminal before readline reads them.
while IFS= read -r query; do
  printf '%s\030b\t\030e' "$query" >&3
  await .
done <"$queries"
printf 'exit\n' >&3
wait "$pid"
