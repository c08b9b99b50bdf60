#include "cli/cmd_phrase.h"

#include "cli/command_steps.h"
#include "cli/io.h"
#include "cli/report.h"
#include "common/fd.h"
#include "common/wipe.h"
#include "phrase/rating.h"
#include "phrase/words.h"

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace haw::cli {

namespace {

std::string OneDecimal(double Value) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f", Value);
    return Text;
}

} // namespace

TExitCode SuggestPhraseCommand(const TCliOptions& Options) {
    std::string Line = SuggestPhrase(Options.Words);
    const TWipeGuard LineGuard(Line);
    Line += '\n'; // fits: the phrase reserved room for a blank after every word
    WriteWholeOutput({}, Line);
    if (!Options.Quiet)
        Complain(OneDecimal(SuggestionEntropyBits(Options.Words)) + " bits of entropy (" +
                 std::to_string(Options.Words) + " words from a list of 7,776)");
    return TExitCode::ecOk;
}

TExitCode RatePhraseCommand(const TCliOptions& Options) {
    SecretString Phrase = MakeSecretString();
    AskPhrase(Options, "Phrase to rate: ", Phrase);
    if (Phrase.empty())
        Fail(TExitCode::ecFailed, "no phrase was entered");
    const TPhraseRating Rating = RateChosenPhrase(Phrase);
    std::string Text;
    if (Options.Json) {
        char Numbers[160];
        std::snprintf(Numbers, sizeof Numbers, "\"bits\":%.2f,\"guesses\":%.6g,\"seconds\":%.6g",
                      Rating.Strength.Log2Guesses, std::exp2(Rating.Strength.Log2Guesses),
                      Rating.Strength.Seconds);
        Text = "{\"class\":\"" + VerdictText(Rating.Strength.Verdict) + "\"," + Numbers +
               ",\"famous_lines\":" + (Rating.ChosenWords ? "true" : "false") + "}\n";
    } else {
        Text = RatingText(Rating) + '\n';
    }
    WriteWholeOutput({}, Text);
    return TExitCode::ecOk;
}

void WarnIfWeakPhrase(const TCliOptions& Options, std::string_view Phrase) {
    if (Options.Quiet)
        return;
    const TPhraseRating Rating = RateChosenPhrase(Phrase);
    if (Rating.Strength.Verdict != TStrengthVerdict::svWeak)
        return;
    Complain(StrengthLine(Rating.Strength) + "; 'haw phrase' suggests a strong one");
    if (Rating.ChosenWords)
        Complain(msg::FamousLines);
}

} // namespace haw::cli
