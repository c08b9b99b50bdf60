// haw phrase, its --rate, and the warning haw seal gives about a phrase an attacker would soon
// guess.
#pragma once

#include "cli/options.h"

#include <string_view>

namespace haw::cli {

// Writes a suggested phrase and a line break to standard output, its entropy to standard error.
[[nodiscard]] TExitCode SuggestPhraseCommand(const TCliOptions& Options);

// haw phrase --rate: the verdict on a phrase read as seal reads it, to standard output in the
// editor's words (the line, and the line on famous lines where it applies), or with --json as
// one object: {"class":"Fair","bits":47.87,"guesses":…,"seconds":…,"famous_lines":true}.
[[nodiscard]] TExitCode RatePhraseCommand(const TCliOptions& Options);

// One line on standard error when the phrase's estimate is weak, unless --quiet. Only advice:
// the phrase is still used.
void WarnIfWeakPhrase(const TCliOptions& Options, std::string_view Phrase);

} // namespace haw::cli
