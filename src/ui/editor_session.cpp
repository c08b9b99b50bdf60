#include "ui/editor_session.h"

#include "common/ascii.h"
#include "ui/messages.h"

#include <string>

namespace haw {

bool THawEditorSession::PushUndo(QString Current) {
    if (FBusy || Current == FBaseText)
        return false;
    FUndo.push_back(std::move(FBaseText));
    while (FUndo.size() > UndoLimit)
        FUndo.pop_front();
    FBaseText = std::move(Current);
    return true;
}

QString THawEditorSession::TakeUndo() {
    return FUndo.isEmpty() ? QString() : FUndo.takeLast();
}

void THawEditorSession::Reset() noexcept {
    FUndo.clear();
    FBaseText.clear();
    FBusy = false;
}

void THawEditorSession::SetCounts(std::int64_t TextBytes, std::int64_t SelectedBytes) noexcept {
    FTextBytes = TextBytes;
    FSelectedBytes = SelectedBytes;
}

QString THawEditorSession::BytesPanelText() const {
    if (FSelectedBytes >= 0)
        return tr(" %1 bytes selected").arg(FSelectedBytes);
    return FTextBytes == 1 ? tr(" 1 byte") : tr(" %1 bytes").arg(FTextBytes);
}

QString THawEditorSession::KindPanelText() const {
    switch (FKind) {
    case TTextKind::tkEncrypted:
        return tr(" Encrypted Text");
    case TTextKind::tkScrambled:
        return tr(" Scrambled Text");
    case TTextKind::tkPlain:
        break;
    }
    return tr(" Normal Text");
}

THawStep THawEditorSession::EncryptStart(bool TextBlank, bool TextIsNote) {
    if (TextBlank)
        return THawStep::Refuse(tr("There is no text to encrypt."));
    if (TextIsNote)
        return THawStep::Ask(
            tr("This text is already encrypted.  Are you sure you want to encrypt it again?"));
    return THawStep::Proceed();
}

THawStep THawEditorSession::EncryptPhrase(std::string_view Phrase, bool Scramble) {
    if (Scramble)
        return THawStep::Proceed();
    // The phrase box holds at most MaxPhraseChars characters of text, so emptiness is the one
    // rule of CheckNewPhrase a typed phrase can break.
    if (CheckNewPhrase(Phrase) == TPhraseVerdict::pvEmpty)
        return THawStep::Refuse(tr("A phrase is required, or tick \"Scramble without a phrase\"."));
    return THawStep::Proceed();
}

THawStep THawEditorSession::EncryptConfirmation(std::string_view Phrase, std::string_view Again) {
    if (Again != Phrase)
        return THawStep::Refuse(Msg(msg::PhrasesDiffer));
    return THawStep::Proceed();
}

THawStep THawEditorSession::DecryptStart(bool TextBlank) {
    if (TextBlank)
        return THawStep::Refuse(tr("There is no text to decrypt."));
    return THawStep::Proceed();
}

THawStep THawEditorSession::DecryptRead(std::string_view Text, THawEnvelope& Envelope,
                                        bool& NeedsPhrase) {
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    NeedsPhrase = false;
    if (!ReadNote(Text, Envelope, Status, Detail))
        return THawStep::Refuse(Msg(NoteStatusMessage(Status).c_str()));
    NeedsPhrase = !AsciiSameText(Envelope.Kdf, KdfNone);
    return THawStep::Proceed();
}

} // namespace haw
