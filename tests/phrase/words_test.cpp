#include "phrase/words.h"
#include "support/seams.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace haw {
namespace {

std::vector<std::string> Split(const std::string& Phrase) {
    std::vector<std::string> Words;
    std::istringstream In(Phrase);
    for (std::string W; In >> W;)
        Words.push_back(W);
    return Words;
}

bool InList(const std::string& Word) {
    return std::binary_search(SuggestionList.begin(), SuggestionList.end(), Word);
}

TEST(WordList, TheEffLargeListAsPublished) {
    EXPECT_EQ(SuggestionList.front(), "abacus");
    EXPECT_EQ(SuggestionList[1], "abdomen");
    EXPECT_EQ(SuggestionList.back(), "zoom");
    // Sorted and without repeats, so every index is a different word.
    EXPECT_TRUE(std::adjacent_find(SuggestionList.begin(), SuggestionList.end(),
                                   [](auto A, auto B) { return !(A < B); }) ==
                SuggestionList.end());
    for (const std::string_view Word : SuggestionList) {
        ASSERT_FALSE(Word.empty());
        ASSERT_LE(Word.size(), 9u) << Word; // SuggestPhrase reserves for 9 letters a word
        for (const char C : Word)
            ASSERT_TRUE((C >= 'a' && C <= 'z') || C == '-') << Word;
    }
}

class SuggestedPhrase : public ::testing::TestWithParam<int> {};

TEST_P(SuggestedPhrase, ListWordsJoinedBySingleBlanks) {
    const int Count = GetParam();
    const std::string Phrase = SuggestPhrase(Count);
    const std::vector<std::string> Words = Split(Phrase);
    ASSERT_EQ(Words.size(), static_cast<std::size_t>(Count)) << Phrase;
    for (const std::string& W : Words)
        EXPECT_TRUE(InList(W)) << W;
    EXPECT_EQ(Phrase.find("  "), std::string::npos);
    EXPECT_NE(Phrase.front(), ' ');
    EXPECT_NE(Phrase.back(), ' ');
}

INSTANTIATE_TEST_SUITE_P(Counts, SuggestedPhrase,
                         ::testing::Values(MinSuggestedWords, DefaultSuggestedWords,
                                           MaxSuggestedWords));

TEST(SuggestedPhrase, CountsOutOfRangeAreRefused) {
    EXPECT_THROW((void)SuggestPhrase(MinSuggestedWords - 1), std::invalid_argument);
    EXPECT_THROW((void)SuggestPhrase(MaxSuggestedWords + 1), std::invalid_argument);
    EXPECT_THROW((void)SuggestPhrase(0), std::invalid_argument);
}

TEST(SuggestedPhrase, DifferentEveryTime) {
    std::set<std::string> Seen;
    for (int I = 0; I < 100; ++I)
        Seen.insert(SuggestPhrase(DefaultSuggestedWords));
    EXPECT_EQ(Seen.size(), 100u);
}

// Two bytes give 0..65,535; from 62,208 (8 × 7,776) on a draw is thrown away, so no word comes up
// more often than another.
TEST(SuggestedPhrase, DrawsAboveTheLastWholeRoundAreRejected) {
    test::TScriptedRandom Random{
        {0xF3, 0x00}, // 62,208: rejected
        {0x00, 0x00}, // 0
        {0xF2, 0xFF}, // 62,207: 7,775, the last word
        {0x1E, 0x60}, // 7,776: 0 again
        {0xFF, 0xFF}, // rejected
        {0x00, 0x01}, // 1
    };
    EXPECT_EQ(SuggestPhrase(4), "abacus zoom abacus abdomen");
    EXPECT_EQ(Random.Calls(), 6);
}

TEST(SuggestedPhrase, EveryUsableDrawPicksEachWordEquallyOften) {
    unsigned Next = 0;
    const test::TRandomSourceGuard Counting([&Next](int Count) {
        Bytes Out(static_cast<std::size_t>(Count));
        EXPECT_EQ(Count, 2);
        Out[0] = static_cast<std::uint8_t>(Next >> 8);
        Out[1] = static_cast<std::uint8_t>(Next);
        Next = (Next + 1) & 0xFFFF;
        return Out;
    });
    std::map<std::string, int> Times;
    for (int I = 0; I < 62'208 / 4; ++I)
        for (const std::string& W : Split(SuggestPhrase(4)))
            ++Times[W];
    ASSERT_EQ(Times.size(), SuggestionListSize);
    for (const auto& [Word, N] : Times)
        ASSERT_EQ(N, 8) << Word;
}

TEST(SuggestedPhrase, EntropyIsTheWordCountTimesLog2OfTheList) {
    EXPECT_NEAR(SuggestionEntropyBits(1), 12.92481, 1e-5);
    EXPECT_NEAR(SuggestionEntropyBits(4), 51.69925, 1e-5);
    EXPECT_NEAR(SuggestionEntropyBits(6), 77.54888, 1e-5);
}

} // namespace
} // namespace haw
