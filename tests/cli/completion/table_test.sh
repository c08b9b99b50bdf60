#!/usr/bin/env bash
# Holds haw-options.txt, the list the completions are tested against, to haw's own option
# parser and help, and to the synopsis and OPTIONS of haw(1).
#   table_test.sh HAW TABLE MANUAL
set -uo pipefail
export LC_ALL=C
haw=$(realpath "$1") table=$(realpath "$2") manual=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=table.sh
source "$here/table.sh"
load_table "$table" || exit 1
mapfile -t commands < <(table_commands)
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
cd "$work" || exit 1
: >in.txt

failures=0 checks=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# expect STATUS [TEXT] -- ARGS: haw ARGS ends with STATUS and, if given, says TEXT on stderr.
expect() {
  local status=$1 text=""
  shift
  [ "$1" != -- ] && { text=$1; shift; }
  shift
  checks=$((checks + 1))
  timeout 20 "$haw" "$@" </dev/null >/dev/null 2>"$work/err"
  local got=$?
  if [ "$got" != "$status" ]; then
    fail "haw $* ends with $got, expected $status: $(head -c 300 "$work/err")"
  elif [ -n "$text" ] && ! grep -qF -- "$text" "$work/err"; then
    fail "haw $* does not say \"$text\": $(head -c 300 "$work/err")"
  fi
}
sample() { # a value of kind $1
  case $1 in
    file) echo in.txt ;;
    cipher) "$haw" ciphers | head -n 1 | cut -d' ' -f1 ;;
  esac
}

# --- the parser: every command takes exactly its rows, each with or without a value.
mapfile -t all_forms < <(for i in "${!row_forms[@]}"; do [[ ${row_forms[i]} == -* ]] && forms_of "$i"; done | sort -u)
takes_value() { # whether form $1 takes a value in some row
  local i
  for i in "${!row_forms[@]}"; do
    [[ ,${row_forms[i]}, == *,"$1",* && ${row_argument[i]} != none ]] && return 0
  done
  return 1
}
for f in "${all_forms[@]}"; do
  if row=$(row_with_form haw "$f"); then
    expect 0 -- "$f"
  else
    expect 2 -- "$f"
  fi
done
for c in "${commands[@]}"; do
  for f in "${all_forms[@]}"; do
    # --help ends a command line that parses, unless the option is --help itself.
    stop=(--help)
    if row=$(row_with_form "$c" "$f"); then
      kind=${row_argument[row]}
      [[ ,${row_forms[row]}, == *,--help,* ]] && stop=()
      case $kind in
        none)
          expect 0 -- "$c" "$f" "${stop[@]}"
          [[ $f == --* ]] && expect 2 "takes no value" -- "$c" "$f=x" "${stop[@]}" ;;
        number)
          # Refused as no number: so the command takes the option, with a value.
          expect 2 "needs a value" -- "$c" "$f"
          expect 2 "'x'" -- "$c" "$f" x ;;
        *)
          expect 2 "needs a value" -- "$c" "$f"
          expect 0 -- "$c" "$f" "$(sample "$kind")" --help ;;
      esac
    elif takes_value "$f"; then
      expect 2 -- "$c" "$f" x --help
    else
      expect 2 -- "$c" "$f" --help
    fi
  done
  if input_row "$c" >/dev/null; then
    expect 0 -- "$c" in.txt --help
    expect 2 "more than one input" -- "$c" in.txt in.txt --help
  elif row_of "$c" COMMAND >/dev/null; then
    for named in "${commands[@]}"; do
      if has_help "$named"; then expect 0 -- "$c" "$named"; else expect 2 -- "$c" "$named"; fi
    done
  else
    expect 2 "unexpected argument" -- "$c" in.txt --help
  fi
done
# Every cipher haw lists is one --cipher takes, and only those (scrambled: no phrase to ask;
# a FILE that is not there yet: the cipher is judged before a phrase is asked).
for c in "${commands[@]}"; do
  row=$(row_with_form "$c" --cipher) || continue
  if row_with_form "$c" --scramble >/dev/null; then
    for id in $("$haw" ciphers | cut -d' ' -f1); do
      expect 0 -- "$c" --cipher "$id" --scramble
    done
    expect 2 "cipher" -- "$c" --cipher no-such-cipher --scramble
  else
    for id in $("$haw" ciphers | cut -d' ' -f1); do
      expect 0 -- "$c" --cipher "$id" --help
    done
    expect 2 "cipher" -- "$c" --cipher no-such-cipher new.haw
  fi
done
# What haw's help lists is in the table.
checks=$((checks + 1))
listed=$("$haw" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z]*\) .*/\1/p')
[ -n "$listed" ] || fail "haw --help lists no commands"
for c in $listed; do
  [[ " ${commands[*]} " == *" $c "* ]] || fail "haw --help lists '$c', which the table lacks"
done
for c in "${commands[@]}"; do
  if has_help "$c"; then
    grep -qx "$c" <<<"$listed" || fail "the table's '$c' is not listed by haw --help"
  fi
done
for c in haw "${commands[@]}"; do
  has_help "$c" || continue
  checks=$((checks + 1))
  if [ "$c" = haw ]; then text=$("$haw" --help); else text=$("$haw" "$c" --help); fi
  while read -r f; do
    row_with_form "$c" "$f" >/dev/null || fail "haw $c --help names $f, which the table lacks for $c"
  done < <(grep -oE '(^|[][ ,(])--?[A-Za-z][A-Za-z-]*' <<<"$text" | sed 's/^[][ ,(]//' | sort -u)
done

# --- the manual. Its synopsis is one block per .br, its OPTIONS one tag per .TP.
plain() { # troff to words: macros, fonts and quotes go, "\-" is a dash
  sed -E 's/^\.[A-Z]+ ?//; s/\\f[RBIP]//g; s/\\-/-/g; s/\\&//g; s/"//g'
}
section() { # the lines of section $1
  awk -v name="$1" '/^\.SH/ {on = ($0 == ".SH " name); next} on' "$manual"
}
mapfile -t blocks < <(section SYNOPSIS | plain |
  awk '/^\.br/ {print line; line = ""; next} {line = line " " $0} END {print line}' |
  tr -s ' ' | sed 's/^ //; s/ $//')
mapfile -t tags < <(section OPTIONS | awk 'tp {print; tp = 0} /^\.TP/ {tp = 1}' | plain | sed 's/,/ /g')
((${#blocks[@]})) || fail "no synopsis found in $manual"
((${#tags[@]})) || fail "no OPTIONS found in $manual"

# The commands a synopsis block is for: its command; for [COMMAND] haw and every command with
# a help of its own; else haw.
block_commands() {
  local -a w
  local c
  read -ra w <<<"$1"
  if [[ ${w[1]-} =~ ^[a-z]+$ ]]; then
    echo "${w[1]}"
  elif [[ " $1 " == *" COMMAND "* ]]; then
    echo haw
    for c in "${commands[@]}"; do
      [[ " ${blocks[*]} " == *"haw $c "* ]] && has_help "$c" && echo "$c"
    done
  else
    echo haw
  fi
}
documented_commands=()
for b in "${blocks[@]}"; do
  read -ra w <<<"$b"
  [ "${w[0]-}" = haw ] || { fail "synopsis block '$b' does not start with haw"; continue; }
  [[ ${w[1]-} =~ ^[a-z]+$ ]] && documented_commands+=("${w[1]}")
  for c in $(block_commands "$b"); do
    checks=$((checks + 1))
    [[ $c == haw || " ${commands[*]} " == *" $c "* ]] || { fail "haw(1)'s synopsis has 'haw $c', which the table lacks"; continue; }
    for ((k = 0; k < ${#w[@]}; k++)); do
      t=${w[k]}
      if [[ $t =~ ^--?[A-Za-z] ]]; then
        row=$(row_with_form "$c" "$t") || { fail "haw(1)'s synopsis gives $c $t, which the table lacks"; continue; }
        [[ ${w[k + 1]-} =~ ^[A-Z]+$ ]] && valued=1 || valued=0
        [[ ${row_argument[row]} == none ]] && want=0 || want=1
        [ "$valued" = "$want" ] || fail "haw(1)'s synopsis gives $c $t ${w[k + 1]-} but the table's argument is ${row_argument[row]}"
      elif [[ $t == @(IN|FILE) ]] && [ "$c" != haw ]; then
        row_of "$c" "$t" >/dev/null || fail "haw(1)'s synopsis gives $c an $t, which the table lacks"
      fi
    done
  done
done
for t in "${tags[@]}"; do
  checks=$((checks + 1))
  read -ra w <<<"$t"
  forms=() valued=0
  for x in "${w[@]}"; do
    if [[ $x =~ ^--?[A-Za-z] ]]; then forms+=("$x"); elif [[ $x =~ ^[A-Z]+$ ]]; then valued=1; fi
  done
  joined=$(IFS=,; echo "${forms[*]}")
  found=""
  for i in "${!row_forms[@]}"; do
    [ "${row_forms[i]}" = "$joined" ] || continue
    found=$i
    [[ ${row_argument[i]} == none ]] && want=0 || want=1
    [ "$valued" = "$want" ] || fail "haw(1)'s OPTIONS give '$t' but the table's argument for ${row_command[i]} is ${row_argument[i]}"
  done
  [ -n "$found" ] || fail "haw(1)'s OPTIONS give '$t', which no row of the table spells as $joined"
done
# Each row is in the manual, unless marked; a mark the manual has outgrown fails too.
in_manual() { # whether row $1 is in haw(1)
  local c=${row_command[$1]} b f
  case ${row_forms[$1]} in
    IN | FILE | COMMAND)
      for b in "${blocks[@]}"; do
        [[ $b == "haw $c "* && " $b " == *" ${row_forms[$1]} "* ]] && return 0
      done
      return 1 ;;
  esac
  for f in $(forms_of "$1"); do
    for b in "${blocks[@]}"; do
      [[ " $b " == *" $f "* && " $(block_commands "$b" | tr '\n' ' ') " == *" $c "* ]] && return 0
    done
    if [ "${row_mark[$1]}" != hidden ]; then continue; fi
    for b in "${tags[@]}"; do [[ " $b " == *" $f "* ]] && return 0; done
  done
  return 1
}
for i in "${!row_command[@]}"; do
  checks=$((checks + 1))
  what="${row_command[i]} ${row_forms[i]}"
  if [ "${row_mark[i]}" = undocumented ]; then
    if in_manual "$i"; then
      fail "haw(1) now has $what: drop its mark 'undocumented' in the table"
    else
      echo "NOTE: haw(1) does not describe $what yet (marked undocumented in the table)"
    fi
  elif ! in_manual "$i"; then
    if [ "${row_mark[i]}" = hidden ]; then
      fail "haw(1)'s OPTIONS do not describe $what"
    else
      fail "haw(1)'s synopsis does not give $what"
    fi
  fi
done
for c in "${commands[@]}"; do
  [[ " ${documented_commands[*]} " == *" $c "* ]] && continue
  marked=1
  for i in "${!row_command[@]}"; do
    [[ ${row_command[i]} == "$c" && ${row_mark[i]} != undocumented ]] && marked=0
  done
  [ $marked = 1 ] || fail "haw(1)'s synopsis has no 'haw $c'"
done

echo "table against parser and manual: $checks checks, $failures failures"
exit $((failures > 0))
