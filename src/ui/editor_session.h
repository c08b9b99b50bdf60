// The editor's state apart from its widgets: the undo history and the text last settled, the busy
// flag that keeps whole-text replacements out of the history, the byte count and kind the status
// bar shows, and what Encrypt and Decrypt decide before and between their dialogs. QtCore only,
// so these rules are tested without a window; TfrmMain wires widgets and dialogs to it.
#pragma once

#include "notes/envelope.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>

namespace haw {

struct TfrmMainProbe;

// What a command does next: go on, stop with a message, or ask a yes/no question first.
struct THawStep {
    enum TKind : std::uint8_t { skProceed, skRefuse, skAsk };
    TKind Kind = skProceed;
    QString Text; // the message or the question

    [[nodiscard]] static THawStep Proceed() { return {}; }
    [[nodiscard]] static THawStep Refuse(QString Message) { return {skRefuse, std::move(Message)}; }
    [[nodiscard]] static THawStep Ask(QString Question) { return {skAsk, std::move(Question)}; }
};

class THawEditorSession {
    Q_DECLARE_TR_FUNCTIONS(THawEditorSession)

public:
    static constexpr int UndoLimit = 32;

    // --- Undo history ---

    // Current becomes a step of the history when it differs from the text last settled; the
    // oldest step goes beyond UndoLimit. Nothing happens while busy. True when a step was made.
    bool PushUndo(QString Current);
    [[nodiscard]] bool CanUndo() const noexcept { return !FUndo.isEmpty(); }
    // The latest earlier text, taken off the history.
    [[nodiscard]] QString TakeUndo();
    void ClearHistory() noexcept { FUndo.clear(); }
    [[nodiscard]] const QStringList& History() const noexcept { return FUndo; }
    // The text as the editor holds it after a whole replacement; the next step starts from it.
    void Settle(QString Text) { FBaseText = std::move(Text); }
    [[nodiscard]] const QString& BaseText() const noexcept { return FBaseText; }
    // Forgets the history and the settled text.
    void Reset() noexcept;

    // --- Busy: a whole-text replacement under way ---

    [[nodiscard]] bool Busy() const noexcept { return FBusy; }
    class TBusyScope {
    public:
        explicit TBusyScope(THawEditorSession& Session) : FSession(Session) {
            FSession.FBusy = true;
        }
        ~TBusyScope() { FSession.FBusy = false; }
        TBusyScope(const TBusyScope&) = delete;
        TBusyScope& operator=(const TBusyScope&) = delete;

    private:
        THawEditorSession& FSession;
    };

    // --- What the status bar shows ---

    // SelectedBytes < 0: no selection.
    void SetCounts(std::int64_t TextBytes, std::int64_t SelectedBytes) noexcept;
    void SetKind(TTextKind Kind) noexcept { FKind = Kind; }
    [[nodiscard]] std::int64_t TextBytes() const noexcept { return FTextBytes; }
    [[nodiscard]] TTextKind Kind() const noexcept { return FKind; }
    [[nodiscard]] bool TextIsNote() const noexcept { return FKind != TTextKind::tkPlain; }
    [[nodiscard]] QString BytesPanelText() const;
    [[nodiscard]] QString KindPanelText() const;

    // --- Encrypt and Decrypt ---

    // Before the phrase: a blank text is refused, a note is encrypted again only if the user
    // agrees.
    [[nodiscard]] static THawStep EncryptStart(bool TextBlank, bool TextIsNote);
    // After the first phrase dialog. Scramble seals without a phrase and needs no confirmation;
    // otherwise an empty phrase is refused.
    [[nodiscard]] static THawStep EncryptPhrase(std::string_view Phrase, bool Scramble);
    // After the confirmation.
    [[nodiscard]] static THawStep EncryptConfirmation(std::string_view Phrase,
                                                      std::string_view Again);
    [[nodiscard]] static THawStep DecryptStart(bool TextBlank);
    // The reader's verdict on the text; on success NeedsPhrase says whether to ask for one.
    [[nodiscard]] static THawStep DecryptRead(std::string_view Text, THawEnvelope& Envelope,
                                              bool& NeedsPhrase);

private:
    friend struct TfrmMainProbe;

    QStringList FUndo;
    QString FBaseText;
    bool FBusy = false;
    std::int64_t FTextBytes = 0;
    std::int64_t FSelectedBytes = -1;
    TTextKind FKind = TTextKind::tkPlain;
};

} // namespace haw
