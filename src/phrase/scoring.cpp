// zxcvbn 4.4.2's lib/scoring.js: the guesses of each pattern, and the cheapest sequence of matches
// that repeat_match needs for what repeats. The arithmetic runs in JavaScript's order.
#include "phrase/model.h"
#include "phrase/model_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace haw::model {

namespace {

constexpr double MinGuessesBeforeGrowingSequence = 10000;
constexpr double MinSubmatchGuessesSingleChar = 10;
constexpr double MinSubmatchGuessesMultiChar = 50;
constexpr double BruteforceCardinality = 10;
constexpr int MinYearSpace = 20;

bool IsUpper(char16_t C) {
    return C >= u'A' && C <= u'Z';
}
bool IsLower(char16_t C) {
    return C >= u'a' && C <= u'z';
}

// Math.max: NaN when either is.
double JsMax(double A, double B) {
    if (std::isnan(A) || std::isnan(B))
        return std::numeric_limits<double>::quiet_NaN();
    return A < B ? B : A;
}

double NCk(int N, int K) {
    if (K > N)
        return 0;
    if (K == 0)
        return 1;
    double R = 1;
    for (int D = 1; D <= K; ++D) {
        R *= N;
        R /= D;
        N -= 1;
    }
    return R;
}

double Factorial(int N) {
    double F = 1;
    for (int I = 2; I <= N; ++I)
        F *= I;
    return F;
}

// Sum of NCk(N, I) for I from 1 to Most.
double Variations(int N, int Most) {
    double Sum = 0;
    for (int I = 1; I <= Most; ++I)
        Sum += NCk(N, I);
    return Sum;
}

double UppercaseVariations(TUnits Word) {
    const auto Upper = std::count_if(Word.begin(), Word.end(), IsUpper);
    if (Upper == 0) // ALL_LOWER
        return 1;
    const auto Lower = std::count_if(Word.begin(), Word.end(), IsLower);
    const bool StartUpper = Word.size() > 1 && IsUpper(Word.front()) && Upper == 1;
    const bool EndUpper = Word.size() > 1 && IsUpper(Word.back()) && Upper == 1;
    if (StartUpper || EndUpper || Lower == 0) // ALL_UPPER
        return 2;
    return Variations(static_cast<int>(Upper + Lower), static_cast<int>(std::min(Upper, Lower)));
}

double DictionaryGuesses(const TMatch& Match, TUnits Token) {
    const double Reversed = Match.Reversed ? 2 : 1;
    const double L33t = Match.L33t ? Match.L33tVariations : 1;
    return Match.Rank * UppercaseVariations(Token) * L33t * Reversed;
}

double SpatialGuesses(const TMatch& Match) {
    const TModelData& Data = ModelData();
    const bool Keyboard = Match.Graph < 2;
    const double S = Keyboard ? Data.KeyboardStartingPositions : Data.KeypadStartingPositions;
    const double D = Keyboard ? Data.KeyboardAverageDegree : Data.KeypadAverageDegree;
    double Guesses = 0;
    const int L = Match.Length();
    const int T = Match.Turns;
    for (int I = 2; I <= L; ++I) {
        const int PossibleTurns = std::min(T, I - 1);
        for (int J = 1; J <= PossibleTurns; ++J)
            Guesses += NCk(I - 1, J - 1) * S * std::pow(D, J);
    }
    if (Match.ShiftedCount != 0) {
        const int Shifted = Match.ShiftedCount;
        const int Unshifted = L - Shifted;
        if (Unshifted == 0)
            Guesses *= 2;
        else
            Guesses *= Variations(Shifted + Unshifted, std::min(Shifted, Unshifted));
    }
    return Guesses;
}

double SequenceGuesses(const TMatch& Match, TUnits Token) {
    const char16_t First = Token.front();
    double Base = 26;
    if (std::u16string_view(u"aAzZ019").find(First) != std::u16string_view::npos)
        Base = 4;
    else if (First >= u'0' && First <= u'9')
        Base = 10;
    if (!Match.Ascending)
        Base *= 2;
    return Base * Match.Length();
}

double YearSpace(int Year, TScoring Scoring) {
    return std::max(std::abs(Year - Scoring.ReferenceYear), MinYearSpace);
}

double BruteforceGuesses(int Length) {
    double Guesses = std::pow(BruteforceCardinality, Length);
    if (std::isinf(Guesses))
        Guesses = std::numeric_limits<double>::max();
    const double Min =
        Length == 1 ? MinSubmatchGuessesSingleChar + 1 : MinSubmatchGuessesMultiChar + 1;
    return std::max(Guesses, Min);
}

// estimate_guesses: a part of the password costs at least a few guesses. Bruteforce runs are made
// afresh each time (Match null), as zxcvbn does.
double EstimateGuesses(TMatch* Match, int BruteLength, TUnits Password, TScoring Scoring) {
    if (Match && Match->HasGuesses)
        return Match->Guesses;
    const int Length = Match ? Match->Length() : BruteLength;
    double Min = 1;
    if (Length < static_cast<int>(Password.size()))
        Min = Length == 1 ? MinSubmatchGuessesSingleChar : MinSubmatchGuessesMultiChar;
    const double Guesses =
        JsMax(Match ? PatternGuesses(*Match, Password, Scoring) : BruteforceGuesses(Length), Min);
    if (Match) {
        Match->HasGuesses = true;
        Match->Guesses = Guesses;
    }
    return Guesses;
}

} // namespace

double L33tVariations(TUnits LowerToken, std::span<const TL33tPair> Sub) {
    const TUnits Chars = LowerToken;
    double Result = 1;
    for (const auto& [Subbed, Unsubbed] : Sub) {
        const auto S = std::count(Chars.begin(), Chars.end(), Subbed);
        const auto U = std::count(Chars.begin(), Chars.end(), Unsubbed);
        if (S == 0 || U == 0)
            Result *= 2;
        else
            Result *= Variations(static_cast<int>(U + S), static_cast<int>(std::min(U, S)));
    }
    return Result;
}

double PatternGuesses(const TMatch& Match, TUnits Password, TScoring Scoring) {
    const TUnits Token = Password.substr(static_cast<std::size_t>(Match.I),
                                         static_cast<std::size_t>(Match.Length()));
    switch (Match.Pattern) {
    case TPattern::ptDictionary:
        return DictionaryGuesses(Match, Token);
    case TPattern::ptSpatial:
        return SpatialGuesses(Match);
    case TPattern::ptRepeat:
        return Match.BaseGuesses * Match.RepeatCount;
    case TPattern::ptSequence:
        return SequenceGuesses(Match, Token);
    case TPattern::ptRegex:
        return YearSpace(Match.Year, Scoring);
    case TPattern::ptDate:
        return YearSpace(Match.Year, Scoring) * 365 * (Match.Separator ? 4 : 1);
    case TPattern::ptBruteforce:
        break;
    }
    return BruteforceGuesses(Match.Length());
}

// most_guessable_match_sequence. Only the guesses are wanted, which are the least of the last
// unit's entries: unwinding the sequence would end where that entry was made.
double MostGuessableGuesses(TUnits Password, TMatches& Matches, TScoring Scoring) {
    const int N = static_cast<int>(Password.size());
    if (N == 0)
        return 1;
    // optimal.g, .pi and whether .m is a bruteforce run, for each last unit K and length L of
    // the sequence. L reaches K + 2 at most (see the bruteforce runs for K = 0 below).
    struct TCell {
        bool Present = false;
        bool Bruteforce = false;
        double G = 0;
        double Pi = 0;
    };
    const auto Width = static_cast<std::size_t>(N) + 2;
    TWiped<TCell> Cells(static_cast<std::size_t>(N) * Width);
    const auto Cell = [&](int K, int L) -> TCell& {
        return Cells[static_cast<std::size_t>(K) * Width + static_cast<std::size_t>(L)];
    };

    // matches_by_j, each sorted by I.
    TWiped<TMatch*> ByJ;
    ByJ.reserve(Matches.size());
    for (TMatch& M : Matches)
        ByJ.push_back(&M);
    std::stable_sort(ByJ.begin(), ByJ.end(), [](const TMatch* A, const TMatch* B) {
        return A->J != B->J ? A->J < B->J : A->I < B->I;
    });

    const auto Update = [&](TMatch* Match, int I, int K, int L) {
        double Pi = EstimateGuesses(Match, K - I + 1, Password, Scoring);
        if (L > 1)
            Pi *= Cell(I - 1, L - 1).Pi;
        double G = Factorial(L) * Pi;
        G += std::pow(MinGuessesBeforeGrowingSequence, L - 1);
        for (int Competing = 1; Competing <= L; ++Competing) {
            const TCell& C = Cell(K, Competing);
            if (C.Present && C.G <= G)
                return;
        }
        TCell& Target = Cell(K, L);
        Target = {true, Match == nullptr, G, Pi};
    };
    // Updates from every entry, not from a bruteforce run, that ends at I - 1.
    const auto Extend = [&](TMatch* Match, int I, int K) {
        const auto Limit = static_cast<int>(Width);
        for (int L = 1; L < Limit; ++L) {
            const TCell& C = Cell(I - 1, L);
            if (C.Present && !(Match == nullptr && C.Bruteforce))
                Update(Match, I, K, L + 1);
        }
    };

    std::size_t Next = 0;
    for (int K = 0; K < N; ++K) {
        for (; Next < ByJ.size() && ByJ[Next]->J == K; ++Next) {
            TMatch* M = ByJ[Next];
            if (M->I > 0)
                Extend(M, M->I, K);
            else
                Update(M, 0, K, 1);
        }
        // bruteforce_update(K); for K = 0 CoffeeScript's range 1..0 counts down, so zxcvbn tries
        // an empty run from 1 after the first unit too (and never keeps it).
        Update(nullptr, 0, K, 1);
        if (K == 0)
            Extend(nullptr, 1, 0);
        for (int I = 1; I <= K; ++I)
            Extend(nullptr, I, K);
    }

    // unwind's choice: the least g, the shortest sequence among equals, NaN never.
    double Guesses = std::numeric_limits<double>::infinity();
    for (int L = 1; L < static_cast<int>(Width); ++L) {
        const TCell& C = Cell(N - 1, L);
        if (C.Present && C.G < Guesses)
            Guesses = C.G;
    }
    return Guesses;
}

} // namespace haw::model
