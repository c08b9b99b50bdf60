/*
 * Parses the embedded word lists and keyboard graphs into one TModelData, which ModelData builds
 * on its first call and returns by const reference from then on. Load fills the entries and graphs
 * before it derives the averages and key counts, which are computed from the finished graphs.
 * Words and neighbours stay views into the embedded texts, so those texts must outlive the model.
 * Malformed data stops the load with a std::logic_error.
 */
#include "phrase/model_data.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>

namespace haw::model {

namespace {

// A name's position here is its index in Graphs, and Load reads 0 and 2 by number, so the order
// must not change.
constexpr std::array<std::string_view, GraphCount> GraphNames{"qwerty", "dvorak", "keypad",
                                                              "mac_keypad"};

// A final newline adds no empty line: "a\nb\n" calls Fn for "a" and "b". An empty line in the
// middle is passed on.
template <class TFn> void ForEachLine(std::string_view Text, TFn&& Fn) {
    while (!Text.empty()) {
        const std::size_t End = Text.find('\n');
        Fn(Text.substr(0, End));
        if (End == std::string_view::npos)
            break;
        Text.remove_prefix(End + 1);
    }
}

void LoadDictionaries(TModelData& Data) {
    for (std::size_t List = 0; List < RankedListCount; ++List) {
        std::uint32_t Rank = 0;
        ForEachLine(RankedListTexts[List], [&](std::string_view Word) {
            if (Word.empty())
                throw std::logic_error("zxcvbn data: an empty word");
            Data.Entries.push_back({Word, ++Rank, static_cast<std::uint8_t>(List)});
        });
    }
    std::uint32_t Rank = 0;
    for (std::string_view Word : OwnWords)
        Data.Entries.push_back({Word, ++Rank, static_cast<std::uint8_t>(RankedListCount)});
    // Puts a word that is in several lists side by side, in list order. Until here the entries are
    // grouped by list.
    std::sort(Data.Entries.begin(), Data.Entries.end(), [](const auto& A, const auto& B) {
        return std::tie(A.Word, A.Dictionary) < std::tie(B.Word, B.Dictionary);
    });
    for (const TDictionaryEntry& E : Data.Entries)
        Data.LongestWord = std::max(Data.LongestWord, E.Word.size());
}

void LoadGraphs(TModelData& Data) {
    TGraph* Graph = nullptr;
    ForEachLine(AdjacencyGraphs, [&](std::string_view Line) {
        if (Line.starts_with("graph ")) {
            const auto Name = std::find(GraphNames.begin(), GraphNames.end(), Line.substr(6));
            if (Name == GraphNames.end())
                throw std::logic_error("zxcvbn data: unknown graph " + std::string(Line));
            Graph = &Data.Graphs[static_cast<std::size_t>(Name - GraphNames.begin())];
            return;
        }
        // Unsigned, so that a byte above 127 fails the range check below instead of becoming a
        // negative index.
        const auto Key = static_cast<unsigned char>(Line.empty() ? 0 : Line[0]);
        if (!Graph || Key >= 128 || Line.size() < 2 || Line[1] != '\t')
            throw std::logic_error("zxcvbn data: not a key line: " + std::string(Line));
        TGraphKey& Entry = (*Graph)[Key];
        Entry.Present = true;
        std::string_view Rest = Line.substr(2);
        // An empty field still takes a slot, which keeps the later neighbours in their direction:
        // "x\t\ty" gives "x", "", "y" and Directions 3.
        for (;;) {
            if (Entry.Directions == MaxDirections)
                throw std::logic_error("zxcvbn data: too many neighbours: " + std::string(Line));
            const std::size_t Tab = Rest.find('\t');
            Entry.Neighbours[Entry.Directions++] = Rest.substr(0, Tab);
            if (Tab == std::string_view::npos)
                break;
            Rest.remove_prefix(Tab + 1);
        }
    });
}

// scoring's calc_average_degree: the neighbours a key has, on average over the keys.
double AverageDegree(const TGraph& Graph) {
    // Empty slots are not counted: two keys with 2 and 3 real neighbours average 2.5.
    double Sum = 0;
    double Keys = 0;
    for (const TGraphKey& Key : Graph) {
        if (!Key.Present)
            continue;
        Keys += 1;
        for (std::size_t D = 0; D < Key.Directions; ++D)
            Sum += Key.Neighbours[D].empty() ? 0 : 1;
    }
    return Sum / Keys;
}

double KeyCount(const TGraph& Graph) {
    return static_cast<double>(
        std::count_if(Graph.begin(), Graph.end(), [](const TGraphKey& K) { return K.Present; }));
}

TModelData Load() {
    TModelData Data;
    LoadDictionaries(Data);
    LoadGraphs(Data);
    Data.KeyboardAverageDegree = AverageDegree(Data.Graphs[0]);
    Data.KeypadAverageDegree = AverageDegree(Data.Graphs[2]);
    Data.KeyboardStartingPositions = KeyCount(Data.Graphs[0]);
    Data.KeypadStartingPositions = KeyCount(Data.Graphs[2]);
    return Data;
}

} // namespace

const TModelData& ModelData() {
    // Threads that arrive during the first load wait for it. If Load throws, the next call tries
    // again.
    static const TModelData Data = Load();
    return Data;
}

} // namespace haw::model
