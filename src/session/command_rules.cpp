#include "session/command_rules.h"

#include "common/ascii.h"
#include "common/note_policy.h"
#include "session/messages.h"

#include <QCoreApplication>
#include <string>

namespace haw {

THawStep EncryptStart(bool TextBlank, bool TextIsNote) {
    if (TextBlank)
        return THawStep::Refuse(
            QCoreApplication::translate("THawCommandRules", "There is no text to encrypt."));
    if (TextIsNote)
        return THawStep::Ask(QCoreApplication::translate(
            "THawCommandRules",
            "This text is already encrypted.  Are you sure you want to encrypt it again?"));
    return THawStep::Proceed();
}

THawStep EncryptPhrase(std::string_view Phrase, bool Scramble) {
    if (Scramble)
        return THawStep::Proceed();
    // The phrase box holds at most MaxPhraseChars characters of text, so emptiness is the one
    // rule of CheckNewPhrase a typed phrase can break.
    if (CheckNewPhrase(Phrase) == TPhraseVerdict::pvEmpty)
        return THawStep::Refuse(QCoreApplication::translate(
            "THawCommandRules", "A phrase is required, or tick \"Scramble without a phrase\"."));
    return THawStep::Proceed();
}

THawStep EncryptConfirmation(std::string_view Phrase, std::string_view Again) {
    if (Again != Phrase)
        return THawStep::Refuse(Msg(msg::PhrasesDiffer));
    return THawStep::Proceed();
}

THawStep DecryptStart(bool TextBlank) {
    if (TextBlank)
        return THawStep::Refuse(
            QCoreApplication::translate("THawCommandRules", "There is no text to decrypt."));
    return THawStep::Proceed();
}

THawStep DecryptRead(std::span<char> Text, THawEnvelope& Envelope, std::span<std::uint8_t>& Sealed,
                     bool& NeedsPhrase) {
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    NeedsPhrase = false;
    if (!ReadNoteInPlace(Text, Envelope, Sealed, Status, Detail))
        return THawStep::Refuse(Msg(NoteStatusMessage(Status).c_str()));
    NeedsPhrase = !AsciiSameText(Envelope.Kdf, KdfNone);
    return THawStep::Proceed();
}

} // namespace haw
