// What Encrypt and Decrypt decide before and between their dialogs, as steps the window follows:
// go on, stop with a message, or ask first. QtCore only, so the rules are tested without a window.
#pragma once

#include "notes/envelope.h"

#include <QString>
#include <cstdint>
#include <span>
#include <string_view>

namespace haw {

// What a command does next: go on, stop with a message, or ask a yes/no question first.
struct THawStep {
    enum TKind : std::uint8_t { skProceed, skRefuse, skAsk };
    TKind Kind = skProceed;
    QString Text; // the message or the question

    [[nodiscard]] static THawStep Proceed() { return {}; }
    [[nodiscard]] static THawStep Refuse(QString Message) { return {skRefuse, std::move(Message)}; }
    [[nodiscard]] static THawStep Ask(QString Question) { return {skAsk, std::move(Question)}; }
};

// Before the phrase: a blank text is refused, a note is encrypted again only if the user agrees.
[[nodiscard]] THawStep EncryptStart(bool TextBlank, bool TextIsNote);
// After the first phrase dialog. Scramble seals without a phrase and needs no confirmation;
// otherwise an empty phrase is refused.
[[nodiscard]] THawStep EncryptPhrase(std::string_view Phrase, bool Scramble);
// After the confirmation.
[[nodiscard]] THawStep EncryptConfirmation(std::string_view Phrase, std::string_view Again);
[[nodiscard]] THawStep DecryptStart(bool TextBlank);
// The reader's verdict on the text, a refusal in the user's language; on success NeedsPhrase
// says whether to ask for one. The body is decoded in place, Sealed views it.
[[nodiscard]] THawStep DecryptRead(std::span<char> Text, THawEnvelope& Envelope,
                                   std::span<std::uint8_t>& Sealed, bool& NeedsPhrase);

} // namespace haw
