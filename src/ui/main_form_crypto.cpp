// Encrypt and Decrypt.
#include "common/ascii.h"
#include "common/bytes.h"
#include "common/note_policy.h"
#include "common/utf8.h"
#include "common/wipe.h"
#include "notes/envelope.h"
#include "notes/reseal.h"
#include "session/command_rules.h"
#include "session/messages.h"
#include "ui/app_application.h"
#include "ui/clipboard_guard.h"
#include "ui/document.h"
#include "ui/main_form.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTextDocument>
#include <algorithm>
#include <span>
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

// The opened bytes as the editor's text: strict, since a lossy decoding would put a changed text
// in place of the note, and a leading U+FEFF is kept (QString::fromUtf8 would drop it).
QString DecodeOpened(std::span<const std::uint8_t> Plain) {
    const std::string_view View(reinterpret_cast<const char*>(Plain.data()), Plain.size());
    if (FindInvalidUtf8(View) != std::string_view::npos)
        throw std::runtime_error(
            QCoreApplication::translate("haw::TfrmMain", "The decrypted text is not valid UTF-8")
                .toStdString());
    return DecodeUtf8Text(View);
}

// The note for the raw text, sealed piece by piece: neither the whole text nor the whole note is
// ever held as UTF-8. PlainBytes is the text's UTF-8 length.
QString SealRawText(QStringView Raw, std::int64_t PlainBytes, const THawNoteKey& Key) {
    TNoteSealer Sealer(Key);
    QString Note(static_cast<qsizetype>(Sealer.NoteLength(static_cast<std::uint64_t>(PlainBytes))),
                 Qt::Uninitialized);
    AdviseLargeBuffer(Note.data(), static_cast<std::size_t>(Note.size()) * sizeof(QChar));
    std::string Chars(Sealer.MaxChars(), '\0');
    char16_t* Out = reinterpret_cast<char16_t*>(Note.data());
    char16_t* const End = Out + Note.size();
    const auto Widen = [&](const char* Last) {
        const auto Count = static_cast<std::size_t>(Last - Chars.data());
        if (Count > static_cast<std::size_t>(End - Out))
            throw std::logic_error("the note is longer than the text's byte count allows");
        for (const char* P = Chars.data(); P != Last; ++P)
            *Out++ = static_cast<unsigned char>(*P);
    };
    std::uint64_t Read = 0;
    RawUtf8Pieces(Raw, TNoteSealer::MaxPiece, [&](std::string_view Piece) {
        Read += Piece.size();
        Widen(Sealer.Add({reinterpret_cast<const std::uint8_t*>(Piece.data()), Piece.size()},
                         Chars.data()));
    });
    Widen(Sealer.Finish(Chars.data()));
    if (Out != End || Read != static_cast<std::uint64_t>(PlainBytes))
        throw std::logic_error("the text's byte count does not match its text");
    return Note;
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
    const bool Blank = FDocument->IsBlank();
    if (!Follow(EncryptStart(Blank, !Blank && TextIsNote())))
        return;

    Bytes Phrase;
    const TWipeGuard PhraseGuard(Phrase);
    bool NoPhrase = false;
    if (!UiAskPhrase(THawPhraseKind::pkEnter, Phrase, NoPhrase, QString(),
                     THawPhraseUse::puNewNote))
        return;
    if (NoPhrase)
        WipeBytes(Phrase); // an empty phrase seals without one
    if (!Follow(EncryptPhrase(AsText(Phrase), NoPhrase)))
        return;
    if (!NoPhrase) {
        Bytes Again;
        const TWipeGuard AgainGuard(Again);
        bool Ignored = false;
        if (!UiAskPhrase(THawPhraseKind::pkConfirm, Again, Ignored))
            return;
        if (!Follow(EncryptConfirmation(AsText(Phrase), AsText(Again))))
            return;
    }

    QString Before = FDocument->Raw();
    const TScopeExit WipeBefore([&Before] { WipeQString(Before); });
    QString Note;
    THawNoteKey Key;
    {
        TBusyPointer Busy;
        try {
            Key = DeriveNoteKey(AsText(Phrase), NoteIterations, SelectedCipher());
            Note = SealRawText(Before, TextByteCount(), Key);
        } catch (const std::exception& E) {
            Busy.Restore();
            ShowError(Msg(msg::CannotEncrypt) + QString::fromUtf8(E.what()));
            return;
        }
    }
    // Every step of the history holds plaintext, the earlier drafts too, and the selection may
    // hold it outside the window: the note keeps the text now, and Decrypt gives it back.
    FDocument->Load(Note);
    FNoteKey = std::move(Key);
    FClipboardGuard->GiveUpSelection();
}

void TfrmMain::mnuDecryptClick() {
    // The note as the history will keep it, and a copy of it whose body is decoded and then
    // decrypted where it is.
    QString Before = FDocument->Raw();
    TRawUtf8 Document(Before);
    const std::span<char> Text = Document.Text();
    if (!Follow(DecryptStart(IsBlank(std::string_view(Text.data(), Text.size())))))
        return;
    THawEnvelope Envelope;
    std::span<std::uint8_t> Sealed;
    bool NeedsPhrase = false;
    if (!Follow(DecryptRead(Text, Envelope, Sealed, NeedsPhrase)))
        return;

    Bytes Phrase;
    const TWipeGuard PhraseGuard(Phrase);
    if (NeedsPhrase) {
        // The prompt of an existing note offers no scramble box: the phrase goes as typed.
        bool NoPhrase = false;
        if (!UiAskPhrase(THawPhraseKind::pkEnter, Phrase, NoPhrase, Msg(msg::PromptOpen),
                         THawPhraseUse::puOpenNote))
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
        std::span<std::uint8_t> Plain;
        const TScopeExit WipePlain([&Plain] { WipeMemory(Plain.data(), Plain.size()); });
        THawNoteKey Key;
        if (!OpenSealedKeepingKey(Envelope, Sealed, AsText(Phrase), Plain, Key, Status, Detail)) {
            Busy.Restore();
            ShowError(Msg(NoteStatusMessage(Status).c_str()));
            return;
        }
        QString Value = DecodeOpened(Plain);
        WipeMemory(Plain.data(), Plain.size());
        ReplaceText(Value, std::move(Before));
        WipeQString(Value);
        FNoteKey = std::move(Key);
    } catch (const std::exception& E) {
        ReportException(E);
    } catch (...) {
        ReportUnknownException();
    }
}

void TfrmMain::mnuSealOnLockClick() {
    FData.SealOnLock = !FData.SealOnLock;
    mnuSealOnLock->setChecked(FData.SealOnLock);
    SaveSettings();
}

void TfrmMain::CancelOpenDialogs() {
    // Each rejected dialog's own loop ends once this handler returns, and its command goes on as
    // after Cancel: it finds the note in place of the text it began with.
    for (int Left = 16; Left > 0; --Left) {
        QWidget* Modal = QApplication::activeModalWidget();
        if (!Modal)
            break;
        if (auto* Dialog = qobject_cast<QDialog*>(Modal))
            Dialog->reject();
        else
            Modal->close();
        if (Modal->isVisible())
            break; // it refused; nothing more can be done for it
    }
}

bool TfrmMain::SealAtLock() {
    // A note shown (just sealed, or the note again after Undo) has nothing left to seal.
    if (FNoteKey.Empty() || TextIsNote())
        return false;
    QString Before = FDocument->Raw();
    const TScopeExit WipeBefore([&Before] { WipeQString(Before); });
    QString Note;
    try {
        Note = SealRawText(Before, TextByteCount(), FNoteKey);
    } catch (const std::exception& E) {
        ShowError(Msg(msg::CannotEncrypt) + QString::fromUtf8(E.what()));
        return false;
    }
    // As Open: the history, which holds the plaintext, goes with it.
    FDocument->Load(Note);
    return true;
}

void TfrmMain::ScreenLocked() {
    if (!FData.SealOnLock)
        return;
    CancelOpenDialogs();
    const bool Sealed = SealAtLock();
    FClipboardGuard->ClearIfOurs();
    FClipboardGuard->GiveUpSelection();
    if (Sealed) {
        // In the free panel beside the byte count and the kind, which stay in view: the kind
        // names the note, this says why it is back.
        const QString News = tr("Sealed when the screen locked.");
        FLockPanel->setAccessibleName(News);
        FLockPanel->setText(QLatin1Char(' ') + News);
    }
}

} // namespace haw
