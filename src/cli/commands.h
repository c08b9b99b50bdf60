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

// What haw inspect prints for Text (a whole input, byte-order mark already removed): the
// editor's Text Properties fields for the note found in it, where it was found when that is not
// the whole text, and for a text that is not a readable note the reader's status and detail.
// IsNote tells whether a readable note was found.
[[nodiscard]] std::string InspectText(std::string_view Text, bool& IsNote);
// The same facts as one JSON object on one line (keys in haw(1)), escaped to printable ASCII.
[[nodiscard]] std::string InspectJson(std::string_view Text, bool& IsNote);

} // namespace haw::cli
