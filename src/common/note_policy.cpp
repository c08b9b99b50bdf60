#include "common/note_policy.h"

#include "common/utf8.h"

namespace haw {

TPhraseVerdict CheckNewPhrase(std::string_view Phrase) noexcept {
    if (Phrase.empty())
        return TPhraseVerdict::pvEmpty;
    std::size_t Units = 0;
    if (!Utf16Length(Phrase, Units))
        return TPhraseVerdict::pvNotUtf8;
    return Units > MaxPhraseChars ? TPhraseVerdict::pvTooLong : TPhraseVerdict::pvOk;
}

} // namespace haw
