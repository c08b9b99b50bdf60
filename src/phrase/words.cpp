#include "phrase/words.h"

#include "common/wipe.h"
#include "crypto/crypto.h"

#include <cmath>
#include <stdexcept>

namespace haw {

namespace {

// Two random bytes give 65,536 values; only the first 8 × 7,776 = 62,208 are used, so every word
// comes up equally often. The rest are drawn again (about one draw in twenty).
constexpr unsigned UsableDraws = (65536 / SuggestionListSize) * SuggestionListSize;

std::size_t DrawIndex() {
    for (;;) {
        Bytes Random = RandomBytes(2);
        const TWipeGuard RandomGuard(Random);
        if (Random.size() != 2)
            throw EHawCrypto("The random generator returned too few bytes");
        const unsigned Value = (unsigned{Random[0]} << 8) | Random[1];
        if (Value < UsableDraws)
            return Value % SuggestionListSize;
    }
}

} // namespace

std::string SuggestPhrase(int Words) {
    if (Words < MinSuggestedWords || Words > MaxSuggestedWords)
        throw std::invalid_argument("a suggested phrase has " + std::to_string(MinSuggestedWords) +
                                    " to " + std::to_string(MaxSuggestedWords) + " words");
    std::string Phrase;
    // The longest word has 9 letters: reserving for it keeps the phrase in one buffer.
    Phrase.reserve(static_cast<std::size_t>(Words) * 10);
    try {
        for (int I = 0; I < Words; ++I) {
            if (I > 0)
                Phrase += ' ';
            Phrase += SuggestionList[DrawIndex()];
        }
    } catch (...) {
        WipeString(Phrase);
        throw;
    }
    return Phrase;
}

double SuggestionEntropyBits(int Words) noexcept {
    return Words * std::log2(static_cast<double>(SuggestionListSize));
}

} // namespace haw
