#include "cli/cmd_phrase.h"

#include "cli/io.h"
#include "cli/report.h"
#include "common/fd.h"
#include "common/wipe.h"
#include "phrase/rating.h"
#include "phrase/words.h"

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
    if (const TExitCode Written = WriteOutputOrComplain({}, Line); Written != TExitCode::ecOk)
        return Written;
    if (!Options.Quiet)
        Complain(OneDecimal(SuggestionEntropyBits(Options.Words)) + " bits of entropy (" +
                 std::to_string(Options.Words) + " words from a list of 7,776)");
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
