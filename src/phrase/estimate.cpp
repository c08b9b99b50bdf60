#include "phrase/estimate.h"

#include "phrase/model.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace haw {

namespace model {

namespace {

// The page looks closely at the first 100 bytes only; the rest counts as a simple run.
constexpr int DetailBytes = 100;
// Bits a part costs for not being the first: more in the middle than at the end.
constexpr double MiddlePartBits = 1.75;
constexpr double LastPartBits = 1.0;

bool IsHighSurrogate(char16_t C) {
    return C >= 0xD800 && C <= 0xDBFF;
}

// The characters to try for every byte no part explains: the classes (lower case, upper case,
// digits, other ASCII, anything else) in the whole phrase. A unit from U+0080 on is UTF-8 bytes
// from 0x80 on, whatever it is.
double Cardinality(TUnits Phrase) {
    unsigned Classes = 0;
    for (char16_t C : Phrase) {
        if (C >= u'a' && C <= u'z')
            Classes |= 1;
        else if (C >= u'A' && C <= u'Z')
            Classes |= 2;
        else if (C >= u'0' && C <= u'9')
            Classes |= 4;
        else if (C <= 0x7F)
            Classes |= 8;
        else
            Classes |= 16;
    }
    return (Classes & 1 ? 26 : 0) + (Classes & 2 ? 26 : 0) + (Classes & 4 ? 10 : 0) +
           (Classes & 8 ? 33 : 0) + (Classes & 16 ? 100 : 0);
}

// UTF-8 offsets of each UTF-16 position; a surrogate pair's four bytes are split between its two
// halves.
TWiped<int> ByteOffsets(TUnits Phrase) {
    TWiped<int> Offsets;
    Offsets.reserve(Phrase.size() + 1);
    Offsets.push_back(0);
    for (char16_t C : Phrase) {
        const int Bytes = C < 0x80 ? 1 : C < 0x800 ? 2 : (C >= 0xD800 && C <= 0xDFFF) ? 2 : 3;
        Offsets.push_back(Offsets.back() + Bytes);
    }
    return Offsets;
}

// Math.log2(Math.max(1, Guesses)), NaN staying NaN.
double Log2AtLeastOne(double Guesses) {
    if (std::isnan(Guesses))
        return Guesses;
    return std::log2(std::max(1.0, Guesses));
}

// UTF-8 to UTF-16 as TextDecoder does it: each maximal part of an ill-formed sequence is U+FFFD.
void DecodeUtf8(std::string_view Text, TWiped<char16_t>& Out) {
    const auto Byte = [&](std::size_t K) { return static_cast<unsigned char>(Text[K]); };
    std::size_t K = 0;
    while (K < Text.size()) {
        const unsigned Lead = Byte(K);
        if (Lead < 0x80) {
            Out.push_back(static_cast<char16_t>(Lead));
            ++K;
            continue;
        }
        std::size_t Need = 0;
        unsigned Low = 0x80;
        unsigned High = 0xBF;
        char32_t Point = 0;
        if (Lead >= 0xC2 && Lead <= 0xDF) {
            Need = 1;
            Point = Lead & 0x1F;
        } else if (Lead >= 0xE0 && Lead <= 0xEF) {
            Need = 2;
            Point = Lead & 0x0F;
            Low = Lead == 0xE0 ? 0xA0 : 0x80;
            High = Lead == 0xED ? 0x9F : 0xBF;
        } else if (Lead >= 0xF0 && Lead <= 0xF4) {
            Need = 3;
            Point = Lead & 0x07;
            Low = Lead == 0xF0 ? 0x90 : 0x80;
            High = Lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            Out.push_back(0xFFFD);
            ++K;
            continue;
        }
        ++K;
        bool Whole = true;
        for (std::size_t Seen = 0; Seen < Need; ++Seen, Low = 0x80, High = 0xBF) {
            if (K >= Text.size() || Byte(K) < Low || Byte(K) > High) {
                Whole = false;
                break;
            }
            Point = Point << 6 | (Byte(K) & 0x3F);
            ++K;
        }
        if (!Whole) {
            Out.push_back(0xFFFD);
            continue;
        }
        if (Point < 0x10000) {
            Out.push_back(static_cast<char16_t>(Point));
        } else {
            Point -= 0x10000;
            Out.push_back(static_cast<char16_t>(0xD800 + (Point >> 10)));
            Out.push_back(static_cast<char16_t>(0xDC00 + (Point & 0x3FF)));
        }
    }
}

} // namespace

// The cheapest way through the phrase from part to part: each part costs its own guesses, every
// byte between parts the cardinality, and each part after the first a little more.
double PageLog2Guesses(TUnits Phrase, TScoring Scoring) {
    if (Phrase.empty())
        return 0;
    const TWiped<int> Offsets = ByteOffsets(Phrase);
    const double BruteBitsPerByte = std::log2(Cardinality(Phrase));
    auto N = static_cast<int>(Phrase.size());
    while (Offsets[static_cast<std::size_t>(N)] > DetailBytes)
        --N;
    if (N > 0 && N < static_cast<int>(Phrase.size()) &&
        IsHighSurrogate(Phrase[static_cast<std::size_t>(N - 1)]))
        --N;
    const int RestBytes = Offsets.back() - Offsets[static_cast<std::size_t>(N)];
    const TUnits Head = Phrase.substr(0, static_cast<std::size_t>(N));

    TMatches Matches = Omnimatch(Head, Scoring);
    TWiped<double> MatchBits;
    MatchBits.reserve(Matches.size());
    TWiped<bool> IsBound(static_cast<std::size_t>(N) + 1);
    IsBound[0] = IsBound[static_cast<std::size_t>(N)] = true;
    for (TMatch& M : Matches) {
        MatchBits.push_back(Log2AtLeastOne(PatternGuesses(M, Head, Scoring)));
        IsBound[static_cast<std::size_t>(M.I)] = IsBound[static_cast<std::size_t>(M.J + 1)] = true;
    }
    TWiped<int> Points;
    for (int P = 0; P <= N; ++P)
        if (IsBound[static_cast<std::size_t>(P)])
            Points.push_back(P);

    TWiped<double> Best(static_cast<std::size_t>(N) + 1, std::numeric_limits<double>::infinity());
    Best[0] = 0;
    const auto Relax = [&](int I, int J, double Bits) {
        const double Extra = I == 0 ? 0 : J == N ? LastPartBits : MiddlePartBits;
        auto& Target = Best[static_cast<std::size_t>(J)];
        if (Best[static_cast<std::size_t>(I)] + Bits + Extra < Target)
            Target = Best[static_cast<std::size_t>(I)] + Bits + Extra;
    };
    // The matches come sorted by I, and every way leads forward, so one pass in order of I does.
    std::size_t NextMatch = 0;
    std::size_t NextPoint = 0;
    for (int I = 0; I < N; ++I) {
        const bool Reached =
            Best[static_cast<std::size_t>(I)] != std::numeric_limits<double>::infinity();
        for (; NextMatch < Matches.size() && Matches[NextMatch].I == I; ++NextMatch)
            if (Reached)
                Relax(I, Matches[NextMatch].J + 1, MatchBits[NextMatch]);
        if (NextPoint < Points.size() && Points[NextPoint] == I) {
            const int From = Offsets[static_cast<std::size_t>(I)];
            for (std::size_t B = NextPoint + 1; Reached && B < Points.size(); ++B) {
                const int To = Points[B];
                Relax(I, To, (Offsets[static_cast<std::size_t>(To)] - From) * BruteBitsPerByte);
            }
            ++NextPoint;
        }
    }
    const double Through = Best[static_cast<std::size_t>(N)];
    return RestBytes > 0 ? Through + std::log2(2 * RestBytes) + MiddlePartBits : Through;
}

int CurrentYear() {
    static const int Year = [] {
        using namespace std::chrono;
        const year_month_day Today{floor<days>(system_clock::now())};
        return static_cast<int>(Today.year());
    }();
    return Year;
}

} // namespace model

double ModelLog2Guesses(std::string_view Utf8Phrase) {
    model::TWiped<char16_t> Units;
    Units.reserve(Utf8Phrase.size()); // never more units than bytes: no copy left by a growth
    model::DecodeUtf8(Utf8Phrase, Units);
    return model::PageLog2Guesses(model::TUnits(Units.data(), Units.size()),
                                  {model::CurrentYear()});
}

} // namespace haw
