// The limits and foldings other checks build on, at their edges: every byte through the ASCII
// case folding, and the phrase length counted as the editor counts it, in UTF-16 units.
#include "common/ascii.h"
#include "common/note_policy.h"
#include "common/utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace haw {
namespace {

TEST(AsciiFolding, EveryLetterAndNothingElse) {
    const std::string Lower = "abcdefghijklmnopqrstuvwxyz";
    const std::string Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    EXPECT_EQ(AsciiUpperCase(Lower), Upper);
    EXPECT_EQ(AsciiLowerCase(Upper), Lower);
    EXPECT_TRUE(AsciiSameText(Lower, Upper));
    for (int B = 0; B < 256; ++B) {
        const char C = static_cast<char>(B);
        const bool IsLower = Lower.find(C) != std::string::npos;
        const bool IsUpper = Upper.find(C) != std::string::npos;
        EXPECT_EQ(AsciiUpper(C), IsLower ? static_cast<char>(B - 32) : C) << B;
        EXPECT_EQ(AsciiLower(C), IsUpper ? static_cast<char>(B + 32) : C) << B;
    }
}

std::string Repeat(std::string_view Piece, std::size_t Times) {
    std::string Out;
    for (std::size_t I = 0; I < Times; ++I)
        Out += Piece;
    return Out;
}

// U+1F600 takes a surrogate pair in the editor, so 512 of them fill the 1024 units it takes.
TEST(NewPhraseLength, CountsUtf16UnitsAsTheEditorDoes) {
    const std::string Astral = "\xF0\x9F\x98\x80";
    const std::string TwoBytes = "\xC3\xA9";       // U+00E9: one unit
    const std::string ThreeBytes = "\xE2\x82\xAC"; // U+20AC: one unit
    struct TCase {
        std::string Phrase;
        std::size_t Units;
        TPhraseVerdict Verdict;
    };
    const TCase Cases[] = {
        {std::string(MaxPhraseChars, 'a'), MaxPhraseChars, TPhraseVerdict::pvOk},
        {std::string(MaxPhraseChars + 1, 'a'), MaxPhraseChars + 1, TPhraseVerdict::pvTooLong},
        {Repeat(Astral, MaxPhraseChars / 2), MaxPhraseChars, TPhraseVerdict::pvOk},
        {Repeat(Astral, MaxPhraseChars / 2 + 1), MaxPhraseChars + 2, TPhraseVerdict::pvTooLong},
        {Repeat(Astral, 600), 1200, TPhraseVerdict::pvTooLong},
        {std::string(MaxPhraseChars - 1, 'a') + Astral, MaxPhraseChars + 1,
         TPhraseVerdict::pvTooLong},
        {Repeat(TwoBytes, MaxPhraseChars), MaxPhraseChars, TPhraseVerdict::pvOk},
        {Repeat(ThreeBytes, MaxPhraseChars), MaxPhraseChars, TPhraseVerdict::pvOk},
        {Repeat(ThreeBytes, MaxPhraseChars + 1), MaxPhraseChars + 1, TPhraseVerdict::pvTooLong},
    };
    for (const TCase& C : Cases) {
        std::size_t Units = 0;
        EXPECT_TRUE(Utf16Length(C.Phrase, Units));
        EXPECT_EQ(Units, C.Units) << C.Phrase.size() << " bytes";
        EXPECT_EQ(CheckNewPhrase(C.Phrase), C.Verdict) << C.Units << " units";
    }
    EXPECT_EQ(CheckNewPhrase(""), TPhraseVerdict::pvEmpty);
    EXPECT_EQ(CheckNewPhrase("\xF0\x9F\x98"), TPhraseVerdict::pvNotUtf8);
}

} // namespace
} // namespace haw
