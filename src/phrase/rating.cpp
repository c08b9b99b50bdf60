/*
 * Turns a phrase into a rating and a rating into text. A chosen phrase is estimated as typed and
 * again in plain spelling, while a suggested one is rated from its word count alone.
 */
#include "phrase/rating.h"

#include "common/wipe.h"
#include "phrase/words.h"

#include <algorithm>

namespace haw {

namespace {

bool IsSeparator(char C) noexcept {
    return C == ' ' || C == '-' || C == '.' || C == '_';
}

// Pieces between separators; empty ones do not count.
int WordCount(std::string_view Phrase) noexcept {
    // Only a step from separator to word adds one, so "one--two " counts 2.
    int Count = 0;
    bool InWord = false;
    for (const char C : Phrase) {
        const bool Separator = IsSeparator(C);
        if (!Separator && !InWord)
            ++Count;
        InWord = !Separator;
    }
    return Count;
}

} // namespace

std::string PlainSpelling(std::string_view Phrase) {
    std::string Plain;
    Plain.reserve(Phrase.size()); // one buffer, so nothing is left behind by a reallocation
    for (const char C : Phrase) {
        if (IsSeparator(C))
            continue;
        Plain += C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
    }
    return Plain;
}

TPhraseRating RateChosenPhrase(std::string_view Phrase) {
    double Bits = EstimateLog2Guesses(Phrase);
    std::string Plain = PlainSpelling(Phrase);
    // Declared after Plain, so it is destroyed first, while the string still exists, also when an
    // estimate throws.
    const TWipeGuard PlainGuard(Plain);
    if (!Plain.empty())
        Bits = std::min(Bits, EstimateLog2Guesses(Plain));
    // Counts in Phrase, since Plain has lost its separators and would give at most 1.
    return {StrengthFromLog2Guesses(Bits), WordCount(Phrase) >= 3};
}

TPhraseRating RateSuggestedPhrase(int Words) noexcept {
    return {StrengthFromLog2Guesses(SuggestionEntropyBits(Words)), false};
}

std::string RatingText(const TPhraseRating& Rating, const TTranslate& Translate) {
    std::string Text = StrengthLine(Rating.Strength, Translate);
    if (Rating.ChosenWords) {
        Text += '\n';
        // With no translator set, the built-in text is used.
        Text += Translate ? Translate(msg::FamousLines) : std::string(msg::FamousLines);
    }
    return Text;
}

} // namespace haw
