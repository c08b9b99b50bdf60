// haw ciphers: the ciphers this machine can seal with, by identifier and name.
#pragma once

#include "cli/options.h"

namespace haw::cli {

[[nodiscard]] TExitCode Ciphers(const TCliOptions& Options);

} // namespace haw::cli
