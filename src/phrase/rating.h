// The verdict on a phrase as the editor, haw and the offline page give it. An attacker tries
// lists of famous lines and common phrases in many spellings, so a phrase counts only as strong
// as its plainest spelling, and one the user chose from words gets a warning that such lists
// exist. A phrase the generator made is judged by what it is: words drawn at random.
#pragma once

#include "phrase/strength.h"

#include <string>
#include <string_view>

namespace haw {

struct TPhraseRating {
    TPhraseStrength Strength;
    bool ChosenWords = false; // three or more words the user chose: FamousLines applies
};

// ASCII capitals lowered and every blank, '-', '.' and '_' removed; nothing else changes. The
// caller wipes the result.
[[nodiscard]] std::string PlainSpelling(std::string_view Phrase);

// The lower estimate of the phrase as typed and in its plain spelling (the typed one when the
// plain one is empty).
[[nodiscard]] TPhraseRating RateChosenPhrase(std::string_view Phrase);
// A phrase SuggestPhrase made of Words words and nobody changed since.
[[nodiscard]] TPhraseRating RateSuggestedPhrase(int Words) noexcept;

// StrengthLine, and FamousLines on a line of its own where it applies.
[[nodiscard]] std::string RatingText(const TPhraseRating& Rating, const TTranslate& Translate = {});

} // namespace haw
