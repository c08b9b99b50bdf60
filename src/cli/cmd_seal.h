// haw seal: a text sealed into a note as it is read, in pieces, so a text of any size takes the
// same small memory.
#pragma once

#include "cli/options.h"

namespace haw::cli {

[[nodiscard]] TExitCode Seal(const TCliOptions& Options);

} // namespace haw::cli
