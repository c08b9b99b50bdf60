// haw open: a note's text, shown only once the note's tag is checked.
#pragma once

#include "cli/options.h"

namespace haw::cli {

[[nodiscard]] TExitCode Open(const TCliOptions& Options);

} // namespace haw::cli
