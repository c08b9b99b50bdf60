#!/usr/bin/env bash
# Presses Tab in a real shell for command lines made from haw-options.txt, and compares what
# the shell offers with what the table and `haw ciphers` say haw takes there.
#   completion_test.sh bash|zsh|fish HAW COMPLETION_FILE TABLE
# Exits 77 (skipped) when the shell is missing, unless CI is set: there that is a failure.
set -uo pipefail
export LC_ALL=C
shell=$1 haw=$(realpath "$2") completion=$(realpath "$3") table=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=table.sh
source "$here/table.sh"

missing() {
  if [ -n "${CI-}" ]; then
    echo "FAIL: $1, and CI is set" >&2
    exit 1
  fi
  echo "SKIP: $1; install it (scripts/deps) to run this test"
  exit 77
}
case $shell in
  bash)
    [ -r /usr/share/bash-completion/bash_completion ] || missing "bash-completion is not installed" ;;
  zsh)
    command -v zsh >/dev/null || missing "zsh is not installed"
    zsh -fc 'zmodload zsh/zpty' || missing "zsh has no zsh/zpty module" ;;
  fish)
    command -v fish >/dev/null || missing "fish is not installed" ;;
  *)
    echo "unknown shell '$shell'" >&2
    exit 2 ;;
esac

load_table "$table" || exit 1
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
mkdir "$work/bin" "$work/files"
ln -s "$haw" "$work/bin/haw"
export PATH="$work/bin:$PATH"
# Names with a blank, one that haw would read as an option unless it follows "--", a folder.
files=("in.txt" "two words.txt" "-dash.txt" "sub dir")
plain_files=("in.txt" "two words.txt" "sub dir")
mkdir "$work/files/sub dir"
for f in in.txt "two words.txt" -dash.txt "sub dir/mail.txt"; do : >"$work/files/$f"; done
mapfile -t ciphers < <(haw ciphers | cut -d' ' -f1)
((${#ciphers[@]})) || { echo "haw ciphers lists no cipher" >&2; exit 1; }
mapfile -t commands < <(table_commands)

# The forms of command $1 that a completion offers, starting with $2.
offered_options() {
  local i f
  for i in $(option_rows "$1"); do
    [[ ${row_mark[i]} == hidden ]] && continue
    while read -r f; do
      [[ $f == "$2"* ]] && echo "$f"
    done < <(forms_of "$i")
  done
}
# What follows command $1 where a new word starts: its input files, or the commands help names.
next_word() {
  if input_row "$1" >/dev/null; then
    printf '%s\n' "${plain_files[@]}"
  elif row_of "$1" COMMAND >/dev/null; then
    named_commands
  fi
}
named_commands() {
  local c
  for c in "${commands[@]}"; do
    has_help "$c" && echo "$c"
  done
}
# The values of kind $1 (file, cipher) that start with $2.
values() {
  local v
  case $1 in
    file) for v in "${files[@]}"; do [[ $v == "$2"* ]] && echo "$v"; done ;;
    cipher) for v in "${ciphers[@]}"; do [[ $v == "$2"* ]] && echo "$v"; done ;;
  esac
  return 0
}

queries=() wants=() loose=()
# case_ QUERY WANT [loose]: Tab after QUERY offers exactly the lines of WANT; "loose" lets the
# command's options come along, as some shells offer them for an empty word.
case_() {
  local q
  for q in "${queries[@]}"; do [ "$q" = "$1" ] && return; done
  queries+=("$1")
  wants+=("$(sort <<<"$2" | sed '/^$/d')")
  loose+=("${3:-}")
}

case_ "haw " "$(printf '%s\n' "${commands[@]}")"
case_ "haw -" "$(offered_options haw -)"
case_ "haw --" "$(offered_options haw --)"
for f in $(offered_options haw --); do
  case_ "haw ${f:0:4}" "$(offered_options haw "${f:0:4}")"
done
for c in "${commands[@]}"; do
  case_ "haw ${c:0:2}" "$(printf '%s\n' "${commands[@]}" | grep -e "^${c:0:2}")"
  case_ "haw $c -" "$(offered_options "$c" -)"
  case_ "haw $c --" "$(offered_options "$c" --)"
  case_ "haw $c " "$(next_word "$c")" loose
  for f in $(offered_options "$c" --); do
    case_ "haw $c ${f:0:4}" "$(offered_options "$c" "${f:0:4}")"
  done
  if input_row "$c" >/dev/null; then
    case_ "haw $c tw" "two words.txt"
    case_ "haw $c su" "sub dir"
    case_ "haw $c sub\\ dir/" "sub dir/mail.txt"
    case_ "haw $c -- " "$(printf '%s\n' "${files[@]}")"
    case_ "haw $c -- -" "-dash.txt"
    case_ "haw $c in.txt -" "$(offered_options "$c" -)"
    # haw takes one input: no file after it, nor after "--" then.
    case_ "haw $c in.txt " "" loose
    case_ "haw $c in.txt -- " ""
  fi
  if row_of "$c" COMMAND >/dev/null; then
    case_ "haw $c ${commands[0]:0:2}" "$(named_commands | grep -e "^${commands[0]:0:2}")"
  fi
  for i in $(option_rows "$c"); do
    # Nothing follows --help: haw shows the help and stops.
    [[ ${row_forms[i]} == *--help* ]] && continue
    while read -r f; do
      case ${row_argument[i]} in
        none)
          # A flag takes no word with it: what follows is as if it were not there.
          case_ "haw $c $f " "$(next_word "$c")" loose ;;
        file)
          case_ "haw $c $f -" "$(values file -)"
          case_ "haw $c $f tw" "$(values file tw)"
          case_ "haw $c $f sub\\ dir/m" "sub dir/mail.txt" ;;
        cipher)
          case_ "haw $c $f ${ciphers[-1]:0:3}" "$(values cipher "${ciphers[-1]:0:3}")" ;;
      esac
      # The value of the option, also after the input file.
      if [[ ${row_argument[i]} != none ]]; then
        want=$(values "${row_argument[i]}" "")
        case_ "haw $c $f " "$want"
        input_row "$c" >/dev/null && case_ "haw $c in.txt $f " "$want"
      fi
    done < <(forms_of "$i")
  done
done

cd "$work/files" || exit 1
# Asks the shell the queries in the file $1 and splits its answers into $2.N, N counting from 1.
ask() {
  case $shell in
    bash) bash "$here/ask_bash.sh" "$completion" "$1" "$work/results" ;;
    zsh) zsh -f "$here/ask_zsh.zsh" "$completion" "$1" "$work/results" ;;
    fish) fish --no-config "$here/ask_fish.fish" "$completion" "$1" "$work/results" ;;
  esac || { echo "FAIL: $shell could not be asked" >&2; exit 1; }
  awk -v base="$2" '/^> /{n++; f=sprintf("%s.%d", base, n); print substr($0, 3) > f; next}
    {print > f}' "$work/results"
}
printf '%s\n' "${queries[@]}" >"$work/queries"
ask "$work/queries" "$work/answer"

# The typed text $1 without its last word (a blank after a backslash is part of a word).
before_word() {
  local i end=0
  for ((i = 0; i < ${#1}; i++)); do
    if [[ ${1:i:1} == "\\" ]]; then
      i=$((i + 1))
    elif [[ ${1:i:1} == " " ]]; then
      end=$((i + 1))
    fi
  done
  printf '%s' "${1:0:end}"
}

failures=0 passed=0
fail() {
  echo "FAIL: '$1' $2" >&2
  failures=$((failures + 1))
}
# Judges the answer in the file $2 to query number $1; prints why it is wrong, nothing when right.
judge() {
  local n=$1 answer=$2 q=${queries[$1]} want=${wants[$1]} command got end expect line
  if [ ! -f "$answer" ] || [ "$(head -n 1 "$answer")" != "$q" ]; then
    echo "got no answer from $shell"
    return
  fi
  command=$(cut -d' ' -f2 <<<"$q")
  # A folder is offered as "sub dir" or "sub dir/", as the shell likes.
  got=$(sed -n 's/^c //p' "$answer" | sed 's|/$||' | sort -u)
  if [[ -n ${loose[n]} ]]; then
    got=$(comm -23 <(echo "$got") <(offered_options "$command" - | sort))
  fi
  if [ "$got" != "$want" ]; then
    echo "offers [$(paste -sd '|' <<<"$got")], expected [$(paste -sd '|' <<<"$want")]"
    return
  fi
  # Where Tab has one match, the shell puts it on the line, quoted as one word; a folder
  # waits for more.
  if [ "$shell" != fish ] && [ "$(grep -c '^c ' "$answer")" = 1 ] && [ -n "$want" ]; then
    end=" "
    [ -d "$want" ] && end=/
    expect="$(before_word "$q")$(printf '%q' "$want")$end"
    line=$(sed -n 's/^l //p' "$answer")
    if [ "$line" != "$expect" ]; then
      echo "leaves the line '$line', expected '$expect'"
    fi
  fi
}
# A shell on a pseudo-terminal of a loaded machine now and then answers one Tab short or not at
# all (seen with zsh under the sanitizer build, its tests run beside the others): a query that was
# wrong is asked again in a fresh shell, up to twice, and its last answer judged. A completion
# that is wrong is wrong every time.
declare -A answer_of=()
for n in "${!queries[@]}"; do answer_of[$n]="$work/answer.$((n + 1))"; done
asked_again=()
for round in 1 2; do
  wrong=()
  for n in "${!queries[@]}"; do
    [ -n "$(judge "$n" "${answer_of[$n]}")" ] && wrong+=("$n")
  done
  [ ${#wrong[@]} -eq 0 ] && break
  for n in "${wrong[@]}"; do printf '%s\n' "${queries[n]}"; done >"$work/again"
  ask "$work/again" "$work/retry$round"
  for i in "${!wrong[@]}"; do
    answer_of[${wrong[i]}]="$work/retry$round.$((i + 1))"
    asked_again+=("'${queries[${wrong[i]}]}'")
  done
done
for n in "${!queries[@]}"; do
  why=$(judge "$n" "${answer_of[$n]}")
  if [ -n "$why" ]; then
    fail "${queries[n]}" "$why"
  else
    passed=$((passed + 1))
  fi
done
[ ${#asked_again[@]} -gt 0 ] && echo "asked again: ${#asked_again[@]} (${asked_again[*]})"
echo "$shell completion: $passed passed, $failures failed"
exit $((failures > 0))
