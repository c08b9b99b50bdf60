// Encrypt and Decrypt.
#include "common/ascii.h"
#include "common/note_policy.h"
#include "common/utf8.h"
#include "common/wipe.h"
#include "notes/envelope.h"
#include "ui/app_application.h"
#include "ui/main_form.h"
#include "ui/main_form_controls.h"
#include "ui/main_form_text.h"
#include "ui/messages.h"
#include "ui/ui_seam.h"

#include <QApplication>
#include <QStringDecoder>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace haw {

namespace {

// The application's busy pointer from construction until Restore or the end of the scope, so it
// is gone before any message box however the command ends.
class TBusyPointer {
public:
    TBusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyPointer() { Restore(); }
    TBusyPointer(const TBusyPointer&) = delete;
    TBusyPointer& operator=(const TBusyPointer&) = delete;

    void Restore() noexcept {
        if (FShown) {
            FShown = false;
            QApplication::restoreOverrideCursor();
        }
    }

private:
    bool FShown = true;
};

template <typename F> class TScopeExit {
public:
    explicit TScopeExit(F Action) : FAction(std::move(Action)) {}
    ~TScopeExit() { FAction(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    F FAction;
};

std::string_view AsText(const Bytes& B) noexcept {
    return {reinterpret_cast<const char*>(B.data()), B.size()};
}

// The opened bytes as the editor's text: strict, since a lossy decoding would put a changed text
// in place of the note, and a leading U+FEFF is kept (QString::fromUtf8 would drop it).
QString DecodeOpened(const Bytes& Plain) {
    const std::string_view View = AsText(Plain);
    if (FindInvalidUtf8(View) != std::string_view::npos)
        throw std::runtime_error(
            QCoreApplication::translate("haw::TfrmMain", "The decrypted text is not valid UTF-8")
                .toStdString());
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return Decoder(QByteArrayView(View.data(), static_cast<qsizetype>(View.size())));
}

} // namespace

// Shows a step's message or asks its question; true when the command goes on.
bool TfrmMain::Follow(const THawStep& Step) {
    switch (Step.Kind) {
    case THawStep::skProceed:
        return true;
    case THawStep::skAsk:
        return Confirm(Step.Text);
    case THawStep::skRefuse:
        break;
    }
    ShowError(Step.Text);
    return false;
}

void TfrmMain::mnuEncryptClick() {
    bool Blank = false;
    {
        std::string Text = EditorTextUtf8();
        const TWipeGuard TextGuard(Text);
        Blank = IsBlank(Text);
    }
    if (!Follow(THawEditorSession::EncryptStart(Blank, !Blank && TextIsNote())))
        return;

    Bytes Phrase;
    const TWipeGuard PhraseGuard(Phrase);
    bool NoPhrase = false;
    if (!UiAskPhrase(THawPhraseKind::pkEnter, Phrase, NoPhrase, QString(),
                     THawPhraseUse::puNewNote))
        return;
    if (NoPhrase)
        WipeBytes(Phrase); // an empty phrase seals without one
    if (!Follow(THawEditorSession::EncryptPhrase(AsText(Phrase), NoPhrase)))
        return;
    if (!NoPhrase) {
        Bytes Again;
        const TWipeGuard AgainGuard(Again);
        bool Ignored = false;
        if (!UiAskPhrase(THawPhraseKind::pkConfirm, Again, Ignored))
            return;
        if (!Follow(THawEditorSession::EncryptConfirmation(AsText(Phrase), AsText(Again))))
            return;
    }

    PushUndo();
    std::string Note;
    {
        TBusyPointer Busy;
        try {
            Bytes Plain;
            const TWipeGuard PlainGuard(Plain);
            {
                std::string Text = EditorTextUtf8();
                const TWipeGuard TextGuard(Text);
                Plain.assign(Text.begin(), Text.end());
            }
            Note = SealNote(Plain, AsText(Phrase), NoteIterations, SelectedCipher());
        } catch (const std::exception& E) {
            Busy.Restore();
            ShowError(Msg(msg::CannotEncrypt) + QString::fromUtf8(E.what()));
            return;
        }
    }
    ReplaceText(QString::fromLatin1(Note.data(), static_cast<qsizetype>(Note.size())));
    txtNote->moveCursor(QTextCursor::Start);
    UpdateStatus();
}

void TfrmMain::mnuDecryptClick() {
    std::string Text = EditorTextUtf8();
    const TWipeGuard TextGuard(Text);
    if (!Follow(THawEditorSession::DecryptStart(IsBlank(Text))))
        return;
    THawEnvelope Envelope;
    bool NeedsPhrase = false;
    if (!Follow(THawEditorSession::DecryptRead(Text, Envelope, NeedsPhrase)))
        return;

    Bytes Phrase;
    const TWipeGuard PhraseGuard(Phrase);
    if (NeedsPhrase) {
        // The scramble box this prompt also offers is not consulted: the phrase goes as typed.
        bool NoPhrase = false;
        if (!UiAskPhrase(THawPhraseKind::pkEnter, Phrase, NoPhrase, Msg(msg::PromptOpen)))
            return;
    }

    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    // A failing key derivation or an opened text that is not UTF-8 ends in the error box, as an
    // exception escaping the handler would, after the pointer and the status bar are restored;
    // it is caught here rather than thrown through Qt's signal dispatch.
    try {
        const TScopeExit Refresh([this] { UpdateStatus(); });
        TBusyPointer Busy;
        Bytes Plain;
        const TWipeGuard PlainGuard(Plain);
        if (!OpenNote(Text, AsText(Phrase), Plain, Status, Detail)) {
            Busy.Restore();
            ShowError(Msg(NoteStatusMessage(Status).c_str()));
            return;
        }
        PushUndo();
        QString Value = DecodeOpened(Plain);
        WipeBytes(Plain);
        ReplaceText(Value);
        WipeQString(Value);
        txtNote->moveCursor(QTextCursor::Start);
    } catch (const std::exception& E) {
        ReportException(E);
    } catch (...) {
        ReportUnknownException();
    }
}

} // namespace haw
