// zxcvbn 4.4.2's data (src/phrase/data, embedded by cmake/EmbedZxcvbnData.cmake), parsed once on
// first use into the forms the matchers look things up in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace haw::model {

// passwords, english_wikipedia, female_names, surnames, us_tv_and_film, male_names: zxcvbn's
// order, which is the order its matches come in. A word per line, the line number its rank.
inline constexpr std::size_t RankedListCount = 6;
extern const std::array<std::string_view, RankedListCount> RankedListTexts;
extern const std::string_view AdjacencyGraphs;

// The lists and then user_inputs: words of this program that make a phrase easier to guess for
// anyone who knows where it is used (the page's OWN_WORDS).
inline constexpr std::size_t DictionaryCount = RankedListCount + 1;
inline constexpr std::array<std::string_view, 5> OwnWords{"hush", "write", "hushandwrite", "haw",
                                                          "note"};

struct TDictionaryEntry {
    std::string_view Word;
    std::uint32_t Rank = 0;
    std::uint8_t Dictionary = 0;
};

// qwerty, dvorak, keypad, mac_keypad.
inline constexpr std::size_t GraphCount = 4;
inline constexpr std::size_t MaxDirections = 8;
struct TGraphKey {
    bool Present = false;
    std::uint8_t Directions = 0;
    std::array<std::string_view, MaxDirections> Neighbours{}; // empty: none that way
};
using TGraph = std::array<TGraphKey, 128>; // by ASCII key

struct TModelData {
    // Every word of every dictionary, by word and then dictionary: the words sharing a prefix
    // lie together, so a walk along the phrase narrows the range one character at a time.
    std::vector<TDictionaryEntry> Entries;
    std::size_t LongestWord = 0;
    std::array<TGraph, GraphCount> Graphs{};
    // scoring's KEYBOARD_* from qwerty and KEYPAD_* from keypad.
    double KeyboardAverageDegree = 0;
    double KeypadAverageDegree = 0;
    double KeyboardStartingPositions = 0;
    double KeypadStartingPositions = 0;
};

[[nodiscard]] const TModelData& ModelData();

} // namespace haw::model
