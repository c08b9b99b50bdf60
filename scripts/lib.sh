# shellcheck shell=bash
# What the scripts share; sourced, never run. Each function leaves the shell where it was.

# scripts/deps for the purposes named (build, test, page, ... or all, also when none is named;
# see scripts/deps), each once per run: a script that calls another passes on the purposes done
# in HAW_DEPS_DONE, so CI installs and checks every set a single time.
haw_deps() {
  local purpose todo=()
  if [ "$#" -eq 0 ]; then set -- all; fi
  for purpose in "$@"; do
    case " ${HAW_DEPS_DONE:-} " in
      *" $purpose "* | *" all "*) ;;
      *) todo+=("$purpose") ;;
    esac
  done
  if [ "${#todo[@]}" -gt 0 ]; then
    "$(dirname "${BASH_SOURCE[0]}")/deps" "${todo[@]}"
    HAW_DEPS_DONE="${HAW_DEPS_DONE:+$HAW_DEPS_DONE }${todo[*]}"
    export HAW_DEPS_DONE
  fi
}

# Configures a preset in its own folder, or in HAW_BUILD_DIR when set, builds the targets named
# and prints the folder. The build's own output goes to standard error.
haw_build() {
  local preset=$1
  shift
  local dir=${HAW_BUILD_DIR:-build/$preset}
  cmake --preset "$preset" -B "$dir" -DHAW_WERROR="${HAW_WERROR:-OFF}" >&2
  if [ "$#" -gt 0 ]; then
    cmake --build "$dir" -j "$(nproc)" --target "$@" >&2
  else
    cmake --build "$dir" -j "$(nproc)" >&2
  fi
  printf '%s\n' "$dir"
}

# The offline page, built once per run (scripts/web): later callers in the same run take the
# one already made.
haw_page() {
  if [ -z "${HAW_PAGE_DONE:-}" ]; then
    scripts/web >/dev/null
    export HAW_PAGE_DONE=1
  fi
}
