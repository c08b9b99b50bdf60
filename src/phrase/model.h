// zxcvbn 4.4.2's matchers and the guess counts of its scoring (lib/matching.js, lib/scoring.js),
// ported to C++ so that the editor rates a phrase as the offline page does. Like JavaScript they
// work on UTF-16 code units: a match's I and J count those, a surrogate pair is two of them.
//
// Everything here holds parts of a phrase, so every buffer is a TWiped one: zeroed before its
// memory goes back to the heap. A match keeps indices into the text it was found in, no copy.
#pragma once

#include "common/wipe.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace haw::model {

// Not TSecretAllocator: the matchers make many small buffers for each phrase, and locking every
// one in memory would cost a system call each.
template <class T> struct TWipingAllocator {
    using value_type = T;
    TWipingAllocator() noexcept = default;
    template <class U> TWipingAllocator(const TWipingAllocator<U>&) noexcept {}
    [[nodiscard]] T* allocate(std::size_t N) { return std::allocator<T>{}.allocate(N); }
    void deallocate(T* P, std::size_t N) noexcept {
        WipeMemory(P, N * sizeof(T));
        std::allocator<T>{}.deallocate(P, N);
    }
    template <class U> bool operator==(const TWipingAllocator<U>&) const noexcept { return true; }
};
template <class T> using TWiped = std::vector<T, TWipingAllocator<T>>;

using TUnits = std::u16string_view;

// scoring's REFERENCE_YEAR: dates and years count by their distance from it.
struct TScoring {
    int ReferenceYear = 0;
};

enum class TPattern : std::uint8_t {
    ptDictionary,
    ptSpatial,
    ptRepeat,
    ptSequence,
    ptRegex,
    ptDate,
    ptBruteforce,
};

// One of zxcvbn's match objects, with what its guesses need. The token is always Password[I..J]
// of the text it was found in.
struct TMatch {
    TPattern Pattern = TPattern::ptBruteforce;
    int I = 0;
    int J = 0;
    // dictionary: NaN as the rank of a word JavaScript finds on Object.prototype ("constructor"
    // in a list that lacks it), which gives NaN guesses there too.
    double Rank = 0;
    std::uint8_t Dictionary = 0;
    bool Reversed = false;
    bool L33t = false;
    double L33tVariations = 1; // worked out when the match is made, from its substitutions
    // spatial
    std::uint8_t Graph = 0;
    int Turns = 0;
    int ShiftedCount = 0;
    // repeat
    double BaseGuesses = 0;
    double RepeatCount = 0;
    // sequence
    bool Ascending = false;
    // regex (recent_year) and date
    int Year = 0;
    bool Separator = false;
    // estimate_guesses keeps what it worked out in the match.
    bool HasGuesses = false;
    double Guesses = 0;

    [[nodiscard]] int Length() const noexcept { return J - I + 1; }
};
using TMatches = TWiped<TMatch>;

// JavaScript's toLowerCase, appended to Out: each code point's simple lower case from utf8proc,
// U+0130 as "i" and U+0307 as in Unicode's special casing. A final capital sigma becomes σ, not
// ς: no dictionary word holds either.
void AppendLower(TUnits Text, TWiped<char16_t>& Out);

// matching.omnimatch, with the page's own words as the user_inputs dictionary; sorted by I, then J,
// ties in zxcvbn's order. A l33t match that only repeats one found already is left out where that
// changes no guess count (see matching.cpp): the l33t matcher can find the same word thousands of
// times.
[[nodiscard]] TMatches Omnimatch(TUnits Password, TScoring Scoring);

// One substitution of l33t_match: a l33t character and the letter it stands for.
using TL33tPair = std::array<char16_t, 2>;
// scoring.l33t_variations of a token (given in lower case), from the substitutions in it.
[[nodiscard]] double L33tVariations(TUnits LowerToken, std::span<const TL33tPair> Sub);

// scoring.*_guesses for the match's pattern, as the page calls them: no minimum applied.
[[nodiscard]] double PatternGuesses(const TMatch& Match, TUnits Password, TScoring Scoring);
// scoring.most_guessable_match_sequence(Password, Matches).guesses.
[[nodiscard]] double MostGuessableGuesses(TUnits Password, TMatches& Matches, TScoring Scoring);

// estimateLog2Guesses of web/src/strength.ts: the page's sum over the matches, on UTF-16.
[[nodiscard]] double PageLog2Guesses(TUnits Phrase, TScoring Scoring);

// The current calendar year (UTC), read once.
[[nodiscard]] int CurrentYear();

} // namespace haw::model
