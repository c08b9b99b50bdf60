# Reads haw-options.txt (sourced by the completion and manual tests).
#   load_table FILE
# fills the parallel arrays row_command, row_forms (comma-joined), row_argument, row_mark.
shopt -s extglob
row_command=() row_forms=() row_argument=() row_mark=()

load_table() {
  local command forms argument mark extra line=0
  while read -r command forms argument mark extra; do
    line=$((line + 1))
    [[ -z $command || $command == \#* ]] && continue
    if [[ -z $argument || -n $extra ]] || [[ $argument != @(none|file|cipher|number|command) ]] ||
      [[ -n $mark && $mark != @(hidden|undocumented) ]]; then
      echo "$1:$line: expected COMMAND FORMS ARGUMENT [MARK]" >&2
      return 1
    fi
    row_command+=("$command") row_forms+=("$forms") row_argument+=("$argument")
    row_mark+=("${mark:-}")
  done <"$1"
  ((${#row_command[@]})) || { echo "$1: no rows" >&2; return 1; }
}

# The commands, in the table's order, without "haw" (what stands before a command).
table_commands() {
  local c seen=" "
  for c in "${row_command[@]}"; do
    [[ $c == haw || $seen == *" $c "* ]] && continue
    seen+="$c "
    echo "$c"
  done
}

# Indexes of the rows of command $1 that are options (not IN or COMMAND).
option_rows() {
  local i
  for i in "${!row_command[@]}"; do
    [[ ${row_command[i]} == "$1" && ${row_forms[i]} == -* ]] && echo "$i"
  done
}

# The row of command $1 whose forms are $2 (IN, COMMAND), if any.
row_of() {
  local i
  for i in "${!row_command[@]}"; do
    [[ ${row_command[i]} == "$1" && ${row_forms[i]} == "$2" ]] && { echo "$i"; return 0; }
  done
  return 1
}

# The row of command $1's file: its IN, or the FILE it writes back.
input_row() {
  row_of "$1" IN || row_of "$1" FILE
}

# The spellings of row $1, one a line.
forms_of() {
  tr ',' '\n' <<<"${row_forms[$1]}"
}

# Whether command $1 has a help of its own.
has_help() {
  local i
  for i in $(option_rows "$1"); do [[ ,${row_forms[i]}, == *,--help,* ]] && return 0; done
  return 1
}

# The row of command $1 that spells an option $2, if any.
row_with_form() {
  local i
  for i in $(option_rows "$1"); do
    [[ ,${row_forms[i]}, == *,"$2",* ]] && { echo "$i"; return 0; }
  done
  return 1
}
