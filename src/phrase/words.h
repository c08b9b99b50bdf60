// Suggested phrases: words drawn at random from the EFF large word list (third_party/eff-wordlist),
// which the build embeds. Every word is equally likely, so a phrase of N words has exactly
// N × log2(7,776) bits of entropy, whatever an estimator makes of it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace haw {

inline constexpr std::size_t SuggestionListSize = 7776; // 6^5: five dice pick a word
extern const std::array<std::string_view, SuggestionListSize> SuggestionList;

inline constexpr int DefaultSuggestedWords = 6;
// Four words are about 52 bits; fewer would be weak against the attacker docs/security.md assumes.
inline constexpr int MinSuggestedWords = 4;
// Beyond this a phrase only gets harder to type: 20 words are about 258 bits.
inline constexpr int MaxSuggestedWords = 20;

// A phrase of Words words (MinSuggestedWords to MaxSuggestedWords), each drawn independently and
// uniformly with the system's random generator, joined by single blanks. The caller wipes the
// result. Raises std::invalid_argument for a count out of range, EHawCrypto when the generator
// fails.
[[nodiscard]] std::string SuggestPhrase(int Words = DefaultSuggestedWords);

// Words × log2(7,776): 12.925 bits a word.
[[nodiscard]] double SuggestionEntropyBits(int Words) noexcept;

} // namespace haw
