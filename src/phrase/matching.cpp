// zxcvbn 4.4.2's lib/matching.js. The comments name its functions; where JavaScript's own rules
// (regular expressions, objects as dictionaries) decide a result, the code says which.
#include "phrase/model.h"
#include "phrase/model_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <unordered_set>
#include <utf8proc.h>
#include <utility>

namespace haw::model {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool IsHighSurrogate(char16_t C) {
    return C >= 0xD800 && C <= 0xDBFF;
}
bool IsLowSurrogate(char16_t C) {
    return C >= 0xDC00 && C <= 0xDFFF;
}
bool IsDigit(char16_t C) {
    return C >= u'0' && C <= u'9';
}

void AppendCodePoint(char32_t C, TWiped<char16_t>& Out) {
    if (C < 0x10000) {
        Out.push_back(static_cast<char16_t>(C));
        return;
    }
    C -= 0x10000;
    Out.push_back(static_cast<char16_t>(0xD800 + (C >> 10)));
    Out.push_back(static_cast<char16_t>(0xDC00 + (C & 0x3FF)));
}

// zxcvbn's sorted(): by I, then J, keeping the order of equals (V8's sort is stable).
void SortByPosition(TMatches& Matches) {
    std::stable_sort(Matches.begin(), Matches.end(), [](const TMatch& A, const TMatch& B) {
        return A.I != B.I ? A.I < B.I : A.J < B.J;
    });
}

// parseInt of a run of ASCII digits.
int ParseDigits(TUnits Digits) {
    int Value = 0;
    for (char16_t C : Digits)
        Value = Value * 10 + (C - u'0');
    return Value;
}

// ---- dictionary_match ----

// The keys a JavaScript object has through Object.prototype that a lower-case string can name:
// zxcvbn's "word in ranked_dict" finds them in every dictionary, with a rank that is no number.
constexpr std::array<std::u16string_view, 2> PrototypeKeys{u"constructor", u"__proto__"};

bool IsPrototypeKey(TUnits Word) {
    return std::find(PrototypeKeys.begin(), PrototypeKeys.end(), Word) != PrototypeKeys.end();
}

// The entries whose word holds C at Depth, within a range whose words share the Depth characters
// before it. Words of length Depth come first in the range, the rest by their character at Depth.
std::pair<std::size_t, std::size_t> Narrow(const std::vector<TDictionaryEntry>& Entries,
                                           std::size_t Lo, std::size_t Hi, std::size_t Depth,
                                           char16_t C) {
    const auto Key = [Depth](const TDictionaryEntry& E) {
        return E.Word.size() > Depth ? static_cast<int>(static_cast<unsigned char>(E.Word[Depth]))
                                     : -1;
    };
    const auto Begin = Entries.begin() + static_cast<std::ptrdiff_t>(Lo);
    const auto End = Entries.begin() + static_cast<std::ptrdiff_t>(Hi);
    const int Wanted = C;
    const auto First =
        std::partition_point(Begin, End, [&](const auto& E) { return Key(E) < Wanted; });
    const auto Last =
        std::partition_point(First, End, [&](const auto& E) { return Key(E) <= Wanted; });
    return {static_cast<std::size_t>(First - Entries.begin()),
            static_cast<std::size_t>(Last - Entries.begin())};
}

struct TDictionaryHit {
    int J;
    std::uint8_t Dictionary;
    double Rank;
};

// Every dictionary word Lower[I..J] for J < Length, by J and then by dictionary. Returns where
// the walk stopped reading: what it found depends on Lower[I, that) alone.
template <class TFound>
std::size_t DictionaryWordsFrom(TUnits Lower, int Length, int I, TFound&& Found) {
    const TModelData& Data = ModelData();
    const auto Limit = std::min<std::size_t>(static_cast<std::size_t>(Length), Lower.size());
    std::size_t Lo = 0;
    std::size_t Hi = Data.Entries.size();
    for (std::size_t J = static_cast<std::size_t>(I); J < Limit; ++J) {
        const char16_t C = Lower[J];
        if (C >= 0x80)
            return J + 1; // every word is ASCII
        const std::size_t Depth = J - static_cast<std::size_t>(I);
        std::tie(Lo, Hi) = Narrow(Data.Entries, Lo, Hi, Depth, C);
        if (Lo == Hi)
            return J + 1;
        std::size_t End = Lo;
        while (End < Hi && Data.Entries[End].Word.size() == Depth + 1)
            ++End;
        if (End == Lo)
            continue;
        const TUnits Word = Lower.substr(static_cast<std::size_t>(I), Depth + 1);
        if (IsPrototypeKey(Word)) {
            for (std::uint8_t D = 0; D < DictionaryCount; ++D) {
                double Rank = NaN;
                for (std::size_t E = Lo; E < End; ++E)
                    if (Data.Entries[E].Dictionary == D)
                        Rank = Data.Entries[E].Rank;
                Found(TDictionaryHit{static_cast<int>(J), D, Rank});
            }
            continue;
        }
        for (std::size_t E = Lo; E < End; ++E)
            Found(TDictionaryHit{static_cast<int>(J), Data.Entries[E].Dictionary,
                                 static_cast<double>(Data.Entries[E].Rank)});
    }
    return std::max(Limit, static_cast<std::size_t>(I));
}

// "__proto__" at I: no word starts with it, so the walk above never gets there.
bool ProtoKeyAt(TUnits Lower, int Length, int I) {
    const std::u16string_view Proto = PrototypeKeys[1];
    const auto Start = static_cast<std::size_t>(I);
    return I + static_cast<int>(Proto.size()) <= Length && Lower.size() >= Start + Proto.size() &&
           Lower.substr(Start, Proto.size()) == Proto;
}

void AddDictionaryMatch(TMatches& Matches, int I, const TDictionaryHit& Hit) {
    TMatch& M = Matches.emplace_back();
    M.Pattern = TPattern::ptDictionary;
    M.I = I;
    M.J = Hit.J;
    M.Rank = Hit.Rank;
    M.Dictionary = Hit.Dictionary;
}

void AddProtoMatches(TMatches& Matches, int I) {
    const int J = I + static_cast<int>(PrototypeKeys[1].size()) - 1;
    for (std::uint8_t D = 0; D < DictionaryCount; ++D)
        AddDictionaryMatch(Matches, I, {J, D, NaN});
}

// dictionary_match(Password), Lower being Password.toLowerCase().
TMatches DictionaryMatch(TUnits Password, TUnits Lower) {
    TMatches Matches;
    const int Length = static_cast<int>(Password.size());
    for (int I = 0; I < Length; ++I) {
        DictionaryWordsFrom(Lower, Length, I, [&](const TDictionaryHit& Hit) {
            AddDictionaryMatch(Matches, I, Hit);
        });
        if (ProtoKeyAt(Lower, Length, I))
            AddProtoMatches(Matches, I);
    }
    SortByPosition(Matches);
    return Matches;
}

TMatches DictionaryMatch(TUnits Password) {
    TWiped<char16_t> Lower;
    Lower.reserve(Password.size() + 8);
    AppendLower(Password, Lower);
    return DictionaryMatch(Password, TUnits(Lower.data(), Lower.size()));
}

// reverse_dictionary_match: reversed unit by unit, as split('').reverse() does.
TMatches ReverseDictionaryMatch(TUnits Password) {
    TWiped<char16_t> Reversed(Password.rbegin(), Password.rend());
    TMatches Matches = DictionaryMatch(TUnits(Reversed.data(), Reversed.size()));
    const int Last = static_cast<int>(Password.size()) - 1;
    for (TMatch& M : Matches) {
        M.Reversed = true;
        const int I = Last - M.J;
        M.J = Last - M.I;
        M.I = I;
    }
    SortByPosition(Matches);
    return Matches;
}

// ---- l33t_match ----

struct TL33tEntry {
    char16_t Letter;
    std::u16string_view Subs;
};
constexpr std::array<TL33tEntry, 12> L33tTable{{
    {u'a', u"4@"},
    {u'b', u"8"},
    {u'c', u"({[<"},
    {u'e', u"3"},
    {u'g', u"69"},
    {u'i', u"1!|"},
    {u'l', u"1|7"},
    {u'o', u"0"},
    {u's', u"$5"},
    {u't', u"+7"},
    {u'x', u"%"},
    {u'z', u"2"},
}};

// One substitution: {l33t character, letter} pairs in the order enumerate_l33t_subs made them.
using TSub = TWiped<TL33tPair>;

// relevant_l33t_subtable and enumerate_l33t_subs. zxcvbn's dedup labels a substitution by its
// pairs and their places, so it drops only a repeat of the same pairs in the same order.
TWiped<TSub> EnumerateL33tSubs(TUnits Password) {
    struct TKey {
        char16_t Letter;
        std::array<char16_t, 4> Subs;
        std::size_t Count;
    };
    TWiped<TKey> Table;
    for (const TL33tEntry& Entry : L33tTable) {
        TKey Key{Entry.Letter, {}, 0};
        for (char16_t Sub : Entry.Subs)
            if (Password.find(Sub) != TUnits::npos)
                Key.Subs[Key.Count++] = Sub;
        if (Key.Count > 0)
            Table.push_back(Key);
    }
    TWiped<TSub> Subs(1);
    for (const TKey& Key : Table) {
        TWiped<TSub> Next;
        for (std::size_t S = 0; S < Key.Count; ++S) {
            const char16_t L33t = Key.Subs[S];
            for (const TSub& Sub : Subs) {
                const auto Dup = std::find_if(Sub.begin(), Sub.end(),
                                              [&](const auto& Pair) { return Pair[0] == L33t; });
                if (Dup == Sub.end()) {
                    TSub& Extension = Next.emplace_back(Sub);
                    Extension.push_back({L33t, Key.Letter});
                } else {
                    Next.push_back(Sub);
                    TSub& Alternative = Next.emplace_back(Sub);
                    Alternative.erase(Alternative.begin() + (Dup - Sub.begin()));
                    Alternative.push_back({L33t, Key.Letter});
                }
            }
        }
        // Each pair packs into 32 bits; a substitution has at most one pair per letter.
        using TLabel = TWiped<std::uint32_t>;
        std::set<TLabel, std::less<>, TWipingAllocator<TLabel>> Seen;
        Subs.clear();
        for (TSub& Sub : Next) {
            TLabel Label;
            for (const auto& Pair : Sub)
                Label.push_back(static_cast<std::uint32_t>(Pair[0]) << 16 | Pair[1]);
            if (Seen.insert(std::move(Label)).second)
                Subs.push_back(std::move(Sub));
        }
    }
    return Subs;
}

// The words a walk from one start found, for every substitution that gives the same units there.
struct TWalk {
    int Next;         // the walk before it from the same start, or -1
    std::size_t Read; // Lower[I, I + Read) decided it: where it lies in Units
    std::size_t Units;
    std::size_t Hits; // where its words lie in Hits, and how many
    std::size_t HitCount;
};

// Appended to Matches unsorted: equal places are in the order l33t_match's own sort leaves them,
// so Omnimatch's sort puts all in zxcvbn's order.
//
// Substitutions that differ only where a word does not reach find the same word again: with
// DropRepeats such a repeat is left out. It changes no guess count unless a match has NaN for its
// rank (see Omnimatch). Returns whether a match found here has.
bool L33tMatch(TUnits Password, TMatches& Matches, bool DropRepeats) {
    const TWiped<TSub> Subs = EnumerateL33tSubs(Password);
    if (Subs.front().empty())
        return false; // nothing to substitute: zxcvbn stops at the empty substitution
    const std::size_t Length = Password.size();
    const int Len = static_cast<int>(Length);
    TWiped<char16_t> Subbed(Password.begin(), Password.end());
    TWiped<char16_t> Lower;
    TWiped<char16_t> TokenLower;
    const std::size_t Longest = ModelData().LongestWord;
    // Many substitutions differ only far from a start; a walk is done once for each distinct
    // stretch of units it reads there.
    TWiped<int> LastWalk(Length, -1);
    TWiped<TWalk> Walks;
    TWiped<char16_t> Units;
    TWiped<TDictionaryHit> Hits;
    TWiped<std::size_t> NextSubbed(Length + 1);
    // How many of each character up to each place, for the l33t characters that occur in it.
    std::array<std::uint8_t, 128> Column{};
    std::size_t Columns = 0;
    for (const TSub& Sub : Subs)
        for (const auto& Pair : Sub)
            if (Column[Pair[0]] == 0)
                Column[Pair[0]] = static_cast<std::uint8_t>(++Columns);
    TWiped<std::uint32_t> Counts((Length + 1) * Columns);
    for (std::size_t K = 0; K < Length; ++K) {
        std::copy_n(Counts.begin() + static_cast<std::ptrdiff_t>(K * Columns), Columns,
                    Counts.begin() + static_cast<std::ptrdiff_t>((K + 1) * Columns));
        const char16_t C = Password[K];
        if (C < 0x80 && Column[C] != 0)
            ++Counts[(K + 1) * Columns + Column[C] - 1];
    }
    const auto Occurs = [&](char16_t C, std::size_t From, std::size_t To) {
        const std::size_t Col = Column[C] - 1u;
        return Counts[To * Columns + Col] != Counts[From * Columns + Col];
    };
    // A token's lower case is the phrase's, where lowering keeps every unit in its place (no
    // U+0130 in it): the tokens' words are ASCII, and what lowering a split surrogate pair changes
    // is not. A substitution puts ASCII letters for ASCII, so it keeps the places as they are.
    TWiped<char16_t> PasswordLower;
    AppendLower(Password, PasswordLower);
    const bool InPlace = PasswordLower.size() == Length;
    // The key below holds I and J in 16 bits each.
    DropRepeats = DropRepeats && InPlace && Length <= 0xFFFF;
    std::unordered_set<std::uint64_t, std::hash<std::uint64_t>, std::equal_to<>,
                       TWipingAllocator<std::uint64_t>>
        Seen;
    bool SawNaN = false;
    TMatches Found;
    std::array<char16_t, 128> Letters{}; // the sub as a table: 0 where a character stays
    for (const TSub& Sub : Subs) {
        for (const auto& [L33t, Letter] : Sub)
            Letters[L33t] = Letter;
        for (std::size_t K = 0; K < Length; ++K) {
            const char16_t C = Password[K];
            Subbed[K] = C < 0x80 && Letters[C] != 0 ? Letters[C] : C;
        }
        for (const auto& Pair : Sub)
            Letters[Pair[0]] = 0;
        Lower.clear();
        AppendLower(TUnits(Subbed.data(), Length), Lower);
        const TUnits LowerView(Lower.data(), Lower.size());
        // A token with nothing substituted in it lowers to the word it matched, and is dropped
        // below; so where no substituted unit lies within a word's length, no walk is needed.
        // That holds only while lowering keeps every unit in its place.
        NextSubbed[Length] = Length;
        for (std::size_t K = Length; K-- > 0;)
            NextSubbed[K] = Subbed[K] != Password[K] ? K : NextSubbed[K + 1];
        Found.clear();
        for (std::size_t K = 0; K < Length; ++K) {
            if (InPlace && NextSubbed[K] - K >= Longest)
                continue;
            const int I = static_cast<int>(K);
            int Walk = LastWalk[K];
            while (Walk >= 0) {
                const TWalk& W = Walks[static_cast<std::size_t>(Walk)];
                if (LowerView.substr(K, W.Read) == TUnits(Units.data() + W.Units, W.Read))
                    break;
                Walk = W.Next;
            }
            if (Walk < 0) {
                TWalk W{LastWalk[K], 0, Units.size(), Hits.size(), 0};
                W.Read =
                    DictionaryWordsFrom(LowerView, Len, I,
                                        [&](const TDictionaryHit& Hit) { Hits.push_back(Hit); }) -
                    K;
                W.HitCount = Hits.size() - W.Hits;
                Units.insert(Units.end(), Lower.begin() + static_cast<std::ptrdiff_t>(K),
                             Lower.begin() + static_cast<std::ptrdiff_t>(K + W.Read));
                Walk = static_cast<int>(Walks.size());
                LastWalk[K] = Walk;
                Walks.push_back(W);
            }
            const TWalk& W = Walks[static_cast<std::size_t>(Walk)];
            for (std::size_t H = 0; H < W.HitCount; ++H)
                AddDictionaryMatch(Found, I, Hits[W.Hits + H]);
            if (ProtoKeyAt(LowerView, Len, I))
                AddProtoMatches(Found, I);
        }
        // Found is in dictionary_match's order already: by I, then J, then dictionary.
        for (TMatch& M : Found) {
            const auto I = static_cast<std::size_t>(M.I);
            const auto N = static_cast<std::size_t>(M.Length());
            TUnits TokenLowerView(PasswordLower.data() + I, N);
            if (!InPlace) {
                TokenLower.clear();
                AppendLower(Password.substr(I, N), TokenLower);
                TokenLowerView = TUnits(TokenLower.data(), TokenLower.size());
            }
            const TUnits Word = I < LowerView.size() ? LowerView.substr(I, N) : TUnits();
            if (N <= 1 || TokenLowerView == Word)
                continue;
            std::array<TL33tPair, L33tTable.size()> InToken;
            std::size_t Count = 0;
            for (const auto& Pair : Sub)
                if (Occurs(Pair[0], I, I + N))
                    InToken[Count++] = Pair;
            if (std::isnan(M.Rank)) {
                SawNaN = true;
            } else if (DropRepeats) {
                // The rank names the word, and the word in its place the letters the token's
                // l33t characters stand for.
                const std::uint64_t Key = static_cast<std::uint64_t>(M.I) |
                                          static_cast<std::uint64_t>(M.J) << 16 |
                                          static_cast<std::uint64_t>(M.Dictionary) << 32 |
                                          static_cast<std::uint64_t>(M.Rank) << 40;
                if (!Seen.insert(Key).second)
                    continue;
            }
            M.L33t = true;
            M.L33tVariations = L33tVariations(TokenLowerView, std::span(InToken.data(), Count));
            Matches.push_back(M);
        }
    }
    return SawNaN;
}

// ---- spatial_match ----

// SHIFTED_RX
bool IsShifted(char16_t C) {
    return C < 0x80 &&
           std::u16string_view(u"~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?").find(C) !=
               std::u16string_view::npos;
}

void SpatialMatchHelper(TUnits Password, std::uint8_t GraphIndex, TMatches& Matches) {
    const TGraph& Graph = ModelData().Graphs[GraphIndex];
    const bool Keyboard = GraphIndex < 2; // qwerty, dvorak
    const int Length = static_cast<int>(Password.size());
    int I = 0;
    while (I < Length - 1) {
        int J = I + 1;
        int LastDirection = -1; // null
        int Turns = 0;
        int ShiftedCount = Keyboard && IsShifted(Password[static_cast<std::size_t>(I)]) ? 1 : 0;
        for (;;) {
            const char16_t Prev = Password[static_cast<std::size_t>(J - 1)];
            bool Found = false;
            if (J < Length && Prev < 0x80 && Graph[Prev].Present) {
                const char16_t Cur = Password[static_cast<std::size_t>(J)];
                const TGraphKey& Key = Graph[Prev];
                for (int Direction = 0; Direction < Key.Directions; ++Direction) {
                    const std::string_view Adj =
                        Key.Neighbours[static_cast<std::size_t>(Direction)];
                    const auto At =
                        Cur < 0x80 ? Adj.find(static_cast<char>(Cur)) : std::string_view::npos;
                    if (At == std::string_view::npos)
                        continue;
                    Found = true;
                    if (At == 1)
                        ++ShiftedCount;
                    if (LastDirection != Direction) {
                        ++Turns;
                        LastDirection = Direction;
                    }
                    break;
                }
            }
            if (Found) {
                ++J;
                continue;
            }
            if (J - I > 2) {
                TMatch& M = Matches.emplace_back();
                M.Pattern = TPattern::ptSpatial;
                M.I = I;
                M.J = J - 1;
                M.Graph = GraphIndex;
                M.Turns = Turns;
                M.ShiftedCount = ShiftedCount;
            }
            I = J;
            break;
        }
    }
}

TMatches SpatialMatch(TUnits Password) {
    TMatches Matches;
    for (std::uint8_t G = 0; G < GraphCount; ++G)
        SpatialMatchHelper(Password, G, Matches);
    SortByPosition(Matches);
    return Matches;
}

// ---- repeat_match ----

// What "." leaves out outside a regular expression's s mode.
bool IsLineTerminator(char16_t C) {
    return C == u'\n' || C == u'\r' || C == 0x2028 || C == 0x2029;
}

struct TRepeatAt {
    std::size_t Base;   // the length of what repeats, (.+) or (.+?)
    std::size_t Length; // of the whole match
};

// How often Password[Start, Start + Base) follows itself, counting itself: \1+ takes them all.
std::size_t Copies(TUnits Password, std::size_t Start, std::size_t Base) {
    const TUnits Unit = Password.substr(Start, Base);
    std::size_t Count = 1;
    while (Start + (Count + 1) * Base <= Password.size() &&
           Password.substr(Start + Count * Base, Base) == Unit)
        ++Count;
    return Count;
}

// /(.+)\1+/ (Greedy) or /(.+?)\1+/ at Start: the longest or the shortest base that repeats.
std::optional<TRepeatAt> RepeatAt(TUnits Password, std::size_t Start, bool Greedy) {
    std::size_t Run = 0; // how far "." reaches
    while (Start + Run < Password.size() && !IsLineTerminator(Password[Start + Run]))
        ++Run;
    const std::size_t Most = std::min(Run, (Password.size() - Start) / 2);
    for (std::size_t K = 0; K < Most; ++K) {
        const std::size_t Base = Greedy ? Most - K : K + 1;
        const std::size_t Count = Copies(Password, Start, Base);
        if (Count >= 2)
            return TRepeatAt{Base, Base * Count};
    }
    return std::nullopt;
}

// /^(.+?)\1+$/ on a repeat: the shortest base that makes up all of it.
std::size_t ShortestPeriod(TUnits Token) {
    for (std::size_t Base = 1; Base <= Token.size() / 2; ++Base)
        if (Token.size() % Base == 0 && Copies(Token, 0, Base) == Token.size() / Base)
            return Base;
    return Token.size();
}

TMatches RepeatMatch(TUnits Password, TScoring Scoring) {
    TMatches Matches;
    std::size_t LastIndex = 0;
    while (LastIndex < Password.size()) {
        std::size_t Start = LastIndex;
        std::optional<TRepeatAt> Greedy;
        for (; Start < Password.size() && !Greedy; ++Start)
            Greedy = RepeatAt(Password, Start, true);
        if (!Greedy)
            break;
        --Start;
        const TRepeatAt Lazy = *RepeatAt(Password, Start, false);
        std::size_t Length = Lazy.Length;
        std::size_t Base = Lazy.Base;
        if (Greedy->Length > Lazy.Length) {
            Length = Greedy->Length;
            Base = ShortestPeriod(Password.substr(Start, Length));
        }
        const TUnits BaseToken = Password.substr(Start, Base);
        TMatches BaseMatches = Omnimatch(BaseToken, Scoring);
        TMatch& M = Matches.emplace_back();
        M.Pattern = TPattern::ptRepeat;
        M.I = static_cast<int>(Start);
        M.J = static_cast<int>(Start + Length) - 1;
        M.BaseGuesses = MostGuessableGuesses(BaseToken, BaseMatches, Scoring);
        M.RepeatCount = static_cast<double>(Length) / static_cast<double>(Base);
        LastIndex = Start + Length;
    }
    return Matches;
}

// ---- sequence_match ----

constexpr int MaxDelta = 5;

TMatches SequenceMatch(TUnits Password) {
    TMatches Matches;
    const int Length = static_cast<int>(Password.size());
    if (Length <= 1)
        return Matches;
    const auto Update = [&](int I, int J, int Delta) {
        const int Abs = std::abs(Delta);
        if ((J - I > 1 || Abs == 1) && Abs > 0 && Abs <= MaxDelta) {
            TMatch& M = Matches.emplace_back();
            M.Pattern = TPattern::ptSequence;
            M.I = I;
            M.J = J;
            M.Ascending = Delta > 0;
        }
    };
    int I = 0;
    int LastDelta = 0;
    for (int K = 1; K < Length; ++K) {
        const int Delta = static_cast<int>(Password[static_cast<std::size_t>(K)]) -
                          static_cast<int>(Password[static_cast<std::size_t>(K - 1)]);
        if (K == 1)
            LastDelta = Delta;
        if (Delta == LastDelta)
            continue;
        const int J = K - 1;
        Update(I, J, LastDelta);
        I = J;
        LastDelta = Delta;
    }
    Update(I, Length - 1, LastDelta);
    return Matches;
}

// ---- regex_match: recent_year, /19\d\d|200\d|201\d/g ----

TMatches RegexMatch(TUnits Password) {
    TMatches Matches;
    const std::size_t Length = Password.size();
    for (std::size_t P = 0; P + 4 <= Length;) {
        const TUnits T = Password.substr(P, 4);
        const bool Year = IsDigit(T[2]) && IsDigit(T[3]) &&
                          ((T[0] == u'1' && T[1] == u'9') ||
                           (T[0] == u'2' && T[1] == u'0' && (T[2] == u'0' || T[2] == u'1')));
        if (!Year) {
            ++P;
            continue;
        }
        TMatch& M = Matches.emplace_back();
        M.Pattern = TPattern::ptRegex;
        M.I = static_cast<int>(P);
        M.J = static_cast<int>(P + 3);
        M.Year = ParseDigits(T);
        P += 4;
    }
    SortByPosition(Matches);
    return Matches;
}

// ---- date_match ----

constexpr int DateMaxYear = 2050;
constexpr int DateMinYear = 1000;

struct TDmy {
    int Year;
    int Month;
    int Day;
};

std::optional<std::pair<int, int>> MapIntsToDm(int A, int B) { // {day, month}
    if (1 <= A && A <= 31 && 1 <= B && B <= 12)
        return std::pair{A, B};
    if (1 <= B && B <= 31 && 1 <= A && A <= 12)
        return std::pair{B, A};
    return std::nullopt;
}

int TwoToFourDigitYear(int Year) {
    if (Year > 99)
        return Year;
    return Year > 50 ? Year + 1900 : Year + 2000;
}

std::optional<TDmy> MapIntsToDmy(const std::array<int, 3>& Ints) {
    if (Ints[1] > 31 || Ints[1] <= 0)
        return std::nullopt;
    int Over12 = 0;
    int Over31 = 0;
    int Under1 = 0;
    for (int Int : Ints) {
        if ((99 < Int && Int < DateMinYear) || Int > DateMaxYear)
            return std::nullopt;
        Over31 += Int > 31;
        Over12 += Int > 12;
        Under1 += Int <= 0;
    }
    if (Over31 >= 2 || Over12 == 3 || Under1 >= 2)
        return std::nullopt;
    const std::array<std::array<int, 3>, 2> Splits{
        {{Ints[2], Ints[0], Ints[1]}, {Ints[0], Ints[1], Ints[2]}}};
    for (const auto& [Y, A, B] : Splits) {
        if (DateMinYear <= Y && Y <= DateMaxYear) {
            const auto Dm = MapIntsToDm(A, B);
            if (!Dm)
                return std::nullopt;
            return TDmy{Y, Dm->second, Dm->first};
        }
    }
    for (const auto& [Y, A, B] : Splits)
        if (const auto Dm = MapIntsToDm(A, B))
            return TDmy{TwoToFourDigitYear(Y), Dm->second, Dm->first};
    return std::nullopt;
}

// [\s\/\\_.-]: JavaScript's \s is its white space and line terminators.
bool IsDateSeparator(char16_t C) {
    switch (C) {
    case u'/':
    case u'\\':
    case u'_':
    case u'.':
    case u'-':
    case u' ':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return (C >= 0x09 && C <= 0x0D) || (C >= 0x2000 && C <= 0x200A);
    }
}

// DATE_SPLITS: where a run of 4 to 8 digits may divide into three numbers.
struct TDateSplits {
    std::array<std::array<std::size_t, 2>, 4> At;
    std::size_t Count;
};
constexpr std::array<TDateSplits, 5> DateSplits{{
    {{{{1, 2}, {2, 3}}}, 2},
    {{{{1, 3}, {2, 3}}}, 2},
    {{{{1, 2}, {2, 4}, {4, 5}}}, 3},
    {{{{1, 3}, {2, 3}, {4, 5}, {4, 6}}}, 4},
    {{{{2, 4}, {4, 6}}}, 2},
}};

// /^(\d{1,4})([\s\/\\_.-])(\d{1,2})\2(\d{1,4})$/
std::optional<std::array<int, 3>> SeparatedDate(TUnits Token, char16_t& Separator) {
    std::size_t P = 0;
    const auto Digits = [&](std::size_t Most) -> std::optional<int> {
        const std::size_t From = P;
        while (P < Token.size() && IsDigit(Token[P]) && P - From < Most)
            ++P;
        if (P == From)
            return std::nullopt;
        return ParseDigits(Token.substr(From, P - From));
    };
    const auto First = Digits(4);
    if (!First || P >= Token.size() || !IsDateSeparator(Token[P]))
        return std::nullopt;
    Separator = Token[P++];
    const auto Second = Digits(2);
    if (!Second || P >= Token.size() || Token[P] != Separator)
        return std::nullopt;
    ++P;
    const auto Third = Digits(4);
    if (!Third || P != Token.size())
        return std::nullopt;
    return std::array<int, 3>{*First, *Second, *Third};
}

TMatches DateMatch(TUnits Password, TScoring Scoring) {
    TMatches Matches;
    const int Length = static_cast<int>(Password.size());
    const auto Add = [&](int I, int J, const TDmy& Dmy, bool Separator) {
        TMatch& M = Matches.emplace_back();
        M.Pattern = TPattern::ptDate;
        M.I = I;
        M.J = J;
        M.Year = Dmy.Year;
        M.Separator = Separator;
    };
    for (int I = 0; I <= Length - 4; ++I) {
        for (int J = I + 3; J <= I + 7 && J < Length; ++J) {
            const TUnits Token =
                Password.substr(static_cast<std::size_t>(I), static_cast<std::size_t>(J - I + 1));
            if (!std::all_of(Token.begin(), Token.end(), IsDigit))
                continue;
            std::optional<TDmy> Best;
            int BestDistance = 0;
            const TDateSplits& Split = DateSplits[Token.size() - 4];
            for (std::size_t S = 0; S < Split.Count; ++S) {
                const auto [K, L] = Split.At[S];
                const auto Dmy = MapIntsToDmy({ParseDigits(Token.substr(0, K)),
                                               ParseDigits(Token.substr(K, L - K)),
                                               ParseDigits(Token.substr(L))});
                if (!Dmy)
                    continue;
                const int Distance = std::abs(Dmy->Year - Scoring.ReferenceYear);
                if (!Best || Distance < BestDistance) {
                    Best = Dmy;
                    BestDistance = Distance;
                }
            }
            if (Best)
                Add(I, J, *Best, false);
        }
    }
    for (int I = 0; I <= Length - 6; ++I) {
        for (int J = I + 5; J <= I + 9 && J < Length; ++J) {
            char16_t Separator = 0;
            const auto Ints = SeparatedDate(
                Password.substr(static_cast<std::size_t>(I), static_cast<std::size_t>(J - I + 1)),
                Separator);
            if (!Ints)
                continue;
            if (const auto Dmy = MapIntsToDmy(*Ints))
                Add(I, J, *Dmy, true);
        }
    }
    // Dates inside another date are dropped.
    TMatches Kept;
    for (std::size_t A = 0; A < Matches.size(); ++A) {
        bool Inside = false;
        for (std::size_t B = 0; B < Matches.size() && !Inside; ++B)
            Inside = A != B && Matches[B].I <= Matches[A].I && Matches[B].J >= Matches[A].J;
        if (!Inside)
            Kept.push_back(Matches[A]);
    }
    SortByPosition(Kept);
    return Kept;
}

} // namespace

void AppendLower(TUnits Text, TWiped<char16_t>& Out) {
    for (std::size_t K = 0; K < Text.size(); ++K) {
        const char16_t C = Text[K];
        if (C < 0x80) {
            Out.push_back(C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 0x20) : C);
            continue;
        }
        if (IsHighSurrogate(C) && K + 1 < Text.size() && IsLowSurrogate(Text[K + 1])) {
            const char32_t Point = 0x10000 + ((static_cast<char32_t>(C) - 0xD800) << 10) +
                                   (static_cast<char32_t>(Text[K + 1]) - 0xDC00);
            AppendCodePoint(
                static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(Point))), Out);
            ++K;
            continue;
        }
        if (IsHighSurrogate(C) || IsLowSurrogate(C)) {
            Out.push_back(C); // a lone half stays as it is
            continue;
        }
        if (C == 0x0130) {
            Out.push_back(u'i');
            Out.push_back(0x0307);
            continue;
        }
        AppendCodePoint(static_cast<char32_t>(utf8proc_tolower(C)), Out);
    }
}

// Without NaN, a repeated match changes nothing: most_guessable_match_sequence keeps an entry
// only when it is cheaper than what it has, so the repeat finds the entry it would make already
// there, and the page's sum takes the least way. A NaN entry, though, gives way to whatever
// comes next, so where a match has NaN for its rank every repeat is kept, as zxcvbn has them.
TMatches Omnimatch(TUnits Password, TScoring Scoring) {
    TMatches All;
    const auto Append = [&All](const TMatches& Some) {
        All.insert(All.end(), Some.begin(), Some.end());
    };
    Append(DictionaryMatch(Password));
    Append(ReverseDictionaryMatch(Password));
    const bool NaNBefore =
        std::any_of(All.begin(), All.end(), [](const TMatch& M) { return std::isnan(M.Rank); });
    const std::size_t L33tFrom = All.size();
    if (L33tMatch(Password, All, !NaNBefore) && !NaNBefore) {
        All.resize(L33tFrom);
        L33tMatch(Password, All, false);
    }
    Append(SpatialMatch(Password));
    Append(RepeatMatch(Password, Scoring));
    Append(SequenceMatch(Password));
    Append(RegexMatch(Password));
    Append(DateMatch(Password, Scoring));
    SortByPosition(All);
    return All;
}

} // namespace haw::model
