#!/usr/bin/env bash
# Sources the bash completion and completes as a user would press Tab.
#   bash_completion_test.sh HAW COMPLETION_FILE
set -uo pipefail
haw=$1
source "$2"
failures=0
# The candidates for a command line whose last word is being completed.
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _haw
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
expect() {
  local want=$1
  shift
  local got
  got=$(complete_line "$@")
  if [ "$got" != "$want" ]; then
    echo "FAIL: '$*' completes to '$got', expected '$want'" >&2
    failures=$((failures + 1))
  else
    echo "ok: '$*' -> $got"
  fi
}
expect "seal " "$haw" se
expect "--cipher " "$haw" seal --ci
expect "ciphers " "$haw" ci
expect "$("$haw" ciphers | cut -d' ' -f1 | sort | tr '\n' ' ')" "$haw" seal --cipher ""
expect "chacha20-poly1305 " "$haw" seal --cipher ch
expect "--json " "$haw" inspect --j
expect "--phrase-fd --phrase-file " "$haw" open --phrase-f
expect "--words " "$haw" phrase --w
expect "--help --version " "$haw" --
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
touch "$dir/mail.txt"
expect "$dir/mail.txt " "$haw" open "$dir/ma"
exit $((failures > 0))
