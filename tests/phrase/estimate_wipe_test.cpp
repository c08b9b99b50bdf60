// Rating a phrase copies it (to UTF-16, lower case, reversed, with letters put back for l33t):
// none of the copies goes back to the heap unwiped, nor the plain spelling the rating makes.
#include "phrase/estimate.h"
#include "phrase/rating.h"
#include "support/secret_watch.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace haw {
namespace {

using test::SecretMarker;

std::string Lowered(std::string Text) {
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C; });
    return Text;
}

TEST(EstimateWipe, NoCopyOfThePhraseIsFreedUnwiped) {
    const std::string Marker(SecretMarker);
    const std::string Reversed(Marker.rbegin(), Marker.rend());
    const std::string Wide = test::Utf16Le(Marker);
    const std::string WideLower = test::Utf16Le(Lowered(Marker));
    const std::string WideReversed = test::Utf16Le(Reversed);
    const std::string WideReversedLower = test::Utf16Le(Lowered(Reversed));
    // The watch takes four patterns at a time.
    for (const auto& Patterns :
         {std::initializer_list<std::string_view>{SecretMarker, Wide, WideLower},
          std::initializer_list<std::string_view>{WideReversed, WideReversedLower}}) {
        test::TFreedSecretWatch Watch(Patterns);
        EXPECT_GT(ModelLog2Guesses(SecretMarker), 0);
        Watch.Stop();
        EXPECT_EQ(Watch.Freed(), 0) << "largest block " << Watch.LargestFreed();
    }
}

// The plainest spelling the rating makes of a chosen phrase is wiped too.
TEST(EstimateWipe, ThePlainSpellingOfARatedPhraseIsFreedWiped) {
    const std::string Phrase = "Zq-" + std::string(SecretMarker) + ".Wk";
    const std::string Plain = PlainSpelling(Phrase);
    ASSERT_NE(Plain, Phrase);
    test::TFreedSecretWatch Watch({Plain});
    EXPECT_GT(RateChosenPhrase(Phrase).Strength.Log2Guesses, 0);
    Watch.Stop();
    EXPECT_EQ(Watch.Freed(), 0) << "largest block " << Watch.LargestFreed();
}

} // namespace
} // namespace haw
