// The guesses an attacker needs to find a phrase, estimated as the offline page does: zxcvbn
// 4.4.2's matchers and data (ported in src/phrase/model.h) find the phrase's parts, and the page's
// own sum (estimateLog2Guesses in web/src/strength.ts) adds them up. The editor, haw and the page
// so give the same figure for the same phrase.
#pragma once

#include <string_view>

namespace haw {

// log2 of the guesses for a UTF-8 phrase, with no rule of the program's own on top. An ill-formed
// sequence counts as U+FFFD, as a browser decodes it. Every copy of the phrase made on the way is
// wiped before the call returns.
[[nodiscard]] double ModelLog2Guesses(std::string_view Utf8Phrase);

} // namespace haw
