// How long a phrase would hold out against an attacker who has a note and guesses phrases
// offline. How many guesses find the phrase comes from our port of zxcvbn 4.4.2's matchers and
// data, added up as the offline page adds them (phrase/estimate.h), so the editor, haw and the
// page agree; each guess costs the attacker the note's key derivation, NoteIterations of
// PBKDF2-HMAC-SHA256. docs/security.md gives the benchmark behind the attacker's speed and what
// the estimate cannot know.
#pragma once

#include "common/note_policy.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace haw {

// One RTX 4090 running hashcat's PBKDF2-HMAC-SHA256 (mode 10900) benchmark: 8,865.7 kH/s at 999
// iterations. Guessing speed falls in proportion to the iterations, so it is scaled to ours.
inline constexpr double BenchmarkGuessesPerSecond = 8'865'700.0;
inline constexpr double BenchmarkIterations = 999.0;
inline constexpr int AttackerGpus = 100;

// Phrases a second the attacker tries against one note: about 1.48 million.
[[nodiscard]] constexpr double AttackerGuessesPerSecond() noexcept {
    return BenchmarkGuessesPerSecond * BenchmarkIterations / NoteIterations * AttackerGpus;
}

inline constexpr double SecondsPerDay = 86'400.0;
inline constexpr double SecondsPerYear = 365.25 * SecondsPerDay;
inline constexpr double SecondsPerMonth = SecondsPerYear / 12;

// A verdict holds from its threshold (the attacker's average time) up to the next one.
enum class TStrengthVerdict : std::uint8_t {
    svWeak,       // found within a day: haw seal warns
    svFair,       // within a century
    svStrong,     // within a million years
    svVeryStrong, // beyond
};
inline constexpr double FairFromSeconds = SecondsPerDay;
inline constexpr double StrongFromSeconds = 100 * SecondsPerYear;
inline constexpr double VeryStrongFromSeconds = 1e6 * SecondsPerYear;

struct TPhraseStrength {
    double Log2Guesses = 0; // zxcvbn's guesses to find the phrase, as a power of two
    double Seconds = 0;     // the attacker's average time: half of those guesses
    TStrengthVerdict Verdict = TStrengthVerdict::svWeak;
};

// The arithmetic alone, for a known guess count.
[[nodiscard]] TPhraseStrength StrengthFromLog2Guesses(double Log2Guesses) noexcept;
[[nodiscard]] TStrengthVerdict VerdictForSeconds(double Seconds) noexcept;

// Rates the phrase (UTF-8) with ModelLog2Guesses (phrase/estimate.h); every copy it makes is
// wiped before the call returns. RateChosenPhrase (phrase/rating.h) gives the verdict users see.
[[nodiscard]] double EstimateLog2Guesses(std::string_view Phrase);
[[nodiscard]] TPhraseStrength EstimatePhraseStrength(std::string_view Phrase);

// The texts, through Translate (the editor's translator; none in haw) and then with the numbers
// put in their %1-style places, so a translation may reorder them.
using TTranslate = std::function<std::string(const char* Text)>;
[[nodiscard]] std::string VerdictText(TStrengthVerdict Verdict, const TTranslate& Translate = {});
// "about 3 hours", "about a month", "centuries".
[[nodiscard]] std::string DurationText(double Seconds, const TTranslate& Translate = {});
// "Weak — about 3 hours for an attacker with 100 GPUs".
[[nodiscard]] std::string StrengthLine(const TPhraseStrength& Strength,
                                       const TTranslate& Translate = {});

// Replaces %1 to %9 in Template with the arguments; any other % stays as it is.
[[nodiscard]] std::string FillPlaceholders(std::string_view Template,
                                           std::initializer_list<std::string_view> Args);

namespace msg {
inline constexpr const char* StrengthLine =
    HAW_TRANSLATE_NOOP("haw::msg", "%1 — %2 for an attacker with %3 GPUs");
inline constexpr const char* VerdictWeak = HAW_TRANSLATE_NOOP("haw::msg", "Weak");
inline constexpr const char* VerdictFair = HAW_TRANSLATE_NOOP("haw::msg", "Fair");
inline constexpr const char* VerdictStrong = HAW_TRANSLATE_NOOP("haw::msg", "Strong");
inline constexpr const char* VerdictVeryStrong = HAW_TRANSLATE_NOOP("haw::msg", "Very strong");
inline constexpr const char* UnderASecond = HAW_TRANSLATE_NOOP("haw::msg", "less than a second");
inline constexpr const char* ASecond = HAW_TRANSLATE_NOOP("haw::msg", "about a second");
inline constexpr const char* Seconds = HAW_TRANSLATE_NOOP("haw::msg", "about %1 seconds");
inline constexpr const char* AMinute = HAW_TRANSLATE_NOOP("haw::msg", "about a minute");
inline constexpr const char* Minutes = HAW_TRANSLATE_NOOP("haw::msg", "about %1 minutes");
inline constexpr const char* AnHour = HAW_TRANSLATE_NOOP("haw::msg", "about an hour");
inline constexpr const char* Hours = HAW_TRANSLATE_NOOP("haw::msg", "about %1 hours");
inline constexpr const char* ADay = HAW_TRANSLATE_NOOP("haw::msg", "about a day");
inline constexpr const char* Days = HAW_TRANSLATE_NOOP("haw::msg", "about %1 days");
inline constexpr const char* AMonth = HAW_TRANSLATE_NOOP("haw::msg", "about a month");
inline constexpr const char* Months = HAW_TRANSLATE_NOOP("haw::msg", "about %1 months");
inline constexpr const char* AYear = HAW_TRANSLATE_NOOP("haw::msg", "about a year");
inline constexpr const char* Years = HAW_TRANSLATE_NOOP("haw::msg", "about %1 years");
inline constexpr const char* Centuries = HAW_TRANSLATE_NOOP("haw::msg", "centuries");
inline constexpr const char* AgesBeyond =
    HAW_TRANSLATE_NOOP("haw::msg", "more than a million years");
// The second line of the verdict on a phrase of words the user chose.
inline constexpr const char* FamousLines =
    HAW_TRANSLATE_NOOP("haw::msg", "Quotes, lyrics, verses and titles are on attackers' lists.");
} // namespace msg

} // namespace haw
