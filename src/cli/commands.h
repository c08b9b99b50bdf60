// The commands of haw. Only the result goes to standard output; every message goes to standard
// error, in the editor's words where the editor has them.
#pragma once

#include "cli/options.h"

#include <string>
#include <string_view>
#include <vector>

namespace haw::cli {

// Runs haw with the arguments that follow the program name; returns the exit status.
[[nodiscard]] int RunHaw(const std::vector<std::string>& Args);

} // namespace haw::cli
