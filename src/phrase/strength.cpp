#include "phrase/strength.h"

#include "phrase/estimate.h"

#include <array>
#include <cmath>

namespace haw {

namespace {

std::string Translated(const char* Text, const TTranslate& Translate) {
    return Translate ? Translate(Text) : std::string(Text);
}

struct TDurationUnit {
    double Seconds;
    long long Below; // a rounded count from here on is said in the next unit
    const char* One;
    const char* Many;
};

constexpr std::array<TDurationUnit, 6> Units{{
    {1, 60, msg::ASecond, msg::Seconds},
    {60, 60, msg::AMinute, msg::Minutes},
    {3600, 24, msg::AnHour, msg::Hours},
    {SecondsPerDay, 30, msg::ADay, msg::Days},
    {SecondsPerMonth, 12, msg::AMonth, msg::Months},
    // Below a century the count stops at 100: "centuries" is where the verdict turns strong.
    {SecondsPerYear, 101, msg::AYear, msg::Years},
}};

} // namespace

TStrengthVerdict VerdictForSeconds(double Seconds) noexcept {
    if (!(Seconds >= FairFromSeconds)) // NaN counts as weak
        return TStrengthVerdict::svWeak;
    if (Seconds < StrongFromSeconds)
        return TStrengthVerdict::svFair;
    if (Seconds < VeryStrongFromSeconds)
        return TStrengthVerdict::svStrong;
    return TStrengthVerdict::svVeryStrong;
}

TPhraseStrength StrengthFromLog2Guesses(double Log2Guesses) noexcept {
    TPhraseStrength Result;
    Result.Log2Guesses = Log2Guesses;
    // On average the attacker finds the phrase halfway through the guesses.
    Result.Seconds = std::exp2(Log2Guesses - 1) / AttackerGuessesPerSecond();
    Result.Verdict = VerdictForSeconds(Result.Seconds);
    return Result;
}

double EstimateLog2Guesses(std::string_view Phrase) {
    return ModelLog2Guesses(Phrase);
}

TPhraseStrength EstimatePhraseStrength(std::string_view Phrase) {
    return StrengthFromLog2Guesses(EstimateLog2Guesses(Phrase));
}

std::string FillPlaceholders(std::string_view Template,
                             std::initializer_list<std::string_view> Args) {
    std::string Result;
    for (std::size_t I = 0; I < Template.size(); ++I) {
        const char C = Template[I];
        if (C == '%' && I + 1 < Template.size() && Template[I + 1] >= '1' &&
            Template[I + 1] <= '9') {
            const auto Index = static_cast<std::size_t>(Template[I + 1] - '1');
            if (Index < Args.size()) {
                Result += *(Args.begin() + Index);
                ++I;
                continue;
            }
        }
        Result += C;
    }
    return Result;
}

std::string VerdictText(TStrengthVerdict Verdict, const TTranslate& Translate) {
    switch (Verdict) {
    case TStrengthVerdict::svWeak:
        return Translated(msg::VerdictWeak, Translate);
    case TStrengthVerdict::svFair:
        return Translated(msg::VerdictFair, Translate);
    case TStrengthVerdict::svStrong:
        return Translated(msg::VerdictStrong, Translate);
    case TStrengthVerdict::svVeryStrong:
        break;
    }
    return Translated(msg::VerdictVeryStrong, Translate);
}

std::string DurationText(double Seconds, const TTranslate& Translate) {
    if (!(Seconds >= 1))
        return Translated(msg::UnderASecond, Translate);
    if (Seconds >= VeryStrongFromSeconds)
        return Translated(msg::AgesBeyond, Translate);
    if (Seconds >= StrongFromSeconds)
        return Translated(msg::Centuries, Translate);
    for (const TDurationUnit& Unit : Units) {
        const double Count = std::round(Seconds / Unit.Seconds);
        if (Count >= static_cast<double>(Unit.Below))
            continue;
        if (Count <= 1)
            return Translated(Unit.One, Translate);
        return FillPlaceholders(Translated(Unit.Many, Translate),
                                {std::to_string(static_cast<long long>(Count))});
    }
    return Translated(msg::Centuries, Translate); // not reached: the years stop at 100
}

std::string StrengthLine(const TPhraseStrength& Strength, const TTranslate& Translate) {
    return FillPlaceholders(Translated(msg::StrengthLine, Translate),
                            {VerdictText(Strength.Verdict, Translate),
                             DurationText(Strength.Seconds, Translate),
                             std::to_string(AttackerGpus)});
}

} // namespace haw
