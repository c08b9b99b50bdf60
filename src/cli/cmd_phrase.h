// haw phrase, and the warning haw seal gives about a phrase an attacker would soon guess.
#pragma once

#include "cli/options.h"

#include <string_view>

namespace haw::cli {

// Writes a suggested phrase and a line break to standard output, its entropy to standard error.
[[nodiscard]] TExitCode SuggestPhraseCommand(const TCliOptions& Options);

// One line on standard error when the phrase's estimate is weak, unless --quiet. Only advice:
// the phrase is still used.
void WarnIfWeakPhrase(const TCliOptions& Options, std::string_view Phrase);

} // namespace haw::cli
