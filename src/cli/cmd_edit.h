// haw edit: a note's text edited in the user's own editor and sealed again with the key the
// phrase gave once, the text kept in memory only.
#pragma once

#include "cli/options.h"

namespace haw::cli {

[[nodiscard]] TExitCode Edit(const TCliOptions& Options);

} // namespace haw::cli
