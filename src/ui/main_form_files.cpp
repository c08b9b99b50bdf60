// File and clipboard commands.
#include "common/atomic_file.h"
#include "common/note_policy.h"
#include "common/utf8.h"
#include "common/wipe.h"
#include "session/messages.h"
#include "session/raw_text.h"
#include "ui/clipboard_guard.h"
#include "ui/document.h"
#include "ui/main_form.h"
#include "ui/note_edit.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>
#include <string_view>

namespace haw {

namespace {

// Save As hands the file its text in pieces of this size.
constexpr std::size_t SavePieceBytes = std::size_t{1} << 20;

TFileDialogOptions FileDialogOptions(const QString& Title) {
    TFileDialogOptions Options;
    Options.Title = Title;
    Options.NameFilters = {QObject::tr("Hush-And-Write (*.haw)"), QObject::tr("Text (*.txt)"),
                           QObject::tr("All Files (*)")};
    Options.DefaultSuffix = QStringLiteral("haw");
    return Options;
}

// The file system's own form of a name (what Qt decoded from it, or what the user typed).
std::string LocalPath(const QString& Path) {
    return QFile::encodeName(Path).toStdString();
}

// Follows "The file could not be read: " and the file's name. An offset counts from the file's
// start, its byte-order mark included.
QString Utf8Reason(const TUtf8Verdict& Verdict) {
    switch (Verdict.Problem) {
    case TUtf8Problem::upUtf16:
        return QCoreApplication::translate("haw::TfrmMain",
                                           "the file looks like UTF-16; only UTF-8 is supported");
    case TUtf8Problem::upCutShort:
        return QCoreApplication::translate(
            "haw::TfrmMain", "the file is not valid UTF-8 (it ends in the middle of a character)");
    case TUtf8Problem::upInvalidByte:
    case TUtf8Problem::upNone:
        break;
    }
    return QCoreApplication::translate("haw::TfrmMain",
                                       "the file is not valid UTF-8 (invalid byte at offset %1)")
        .arg(Verdict.Offset);
}

bool HasSelection(const QPlainTextEdit& Editor) {
    return Editor.textCursor().hasSelection();
}

} // namespace

void TfrmMain::mnuNewClick() {
    if (!FDocument->IsEmpty() && !ConfirmDiscard(tr("Clear text for new document?")))
        return;
    FDocument->Load(QString());
    FNoteKey.Wipe();
    FClipboardGuard->GiveUpSelection();
}

bool TfrmMain::MayReplaceText() {
    return FDocument->IsEmpty() ||
           ConfirmDiscard(tr("Replace existing text with the contents of the selected file?"));
}

void TfrmMain::mnuOpenClick() {
    if (!MayReplaceText())
        return;
    if (!UiOpenFileName(this, FileDialogOptions(tr("Open File")), FOpenFileName))
        return;
    LoadFile(FOpenFileName);
}

// The Open dialog keeps the name last chosen in it, not the dropped one.
void TfrmMain::OpenDroppedFile(const QString& Path) {
    if (!MayReplaceText())
        return;
    LoadFile(Path);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* Event) {
    if (!DroppedFile(*Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TfrmMain::dragMoveEvent(QDragMoveEvent* Event) {
    if (!DroppedFile(*Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* Event) {
    const QString Path = DroppedFile(*Event->mimeData());
    if (Path.isEmpty())
        return;
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
    // After the drop returns, as for the editor's drops.
    QMetaObject::invokeMethod(
        this, [this, Path] { OpenDroppedFile(Path); }, Qt::QueuedConnection);
}

void TfrmMain::OpenFileAtStartup(const QString& Path) {
    FOpenFileName = Path;
    LoadFile(Path);
}

void TfrmMain::LoadFile(const QString& Path) {
    QString Value;
    std::int64_t ValueBytes = 0;
    QString Failure;
    try {
        Bytes Data = ReadFileBytes(LocalPath(Path), MaxInputBytes);
        const TWipeGuard DataGuard(Data);
        std::string_view Text(reinterpret_cast<const char*>(Data.data()), Data.size());
        // Checked with the mark, so an offset in the reason counts from the file's start;
        // checked, decoded and counted in one pass.
        const TUtf8Verdict Verdict = DecodeFileText(Text, Value, ValueBytes);
        // Named like the reading failures: the path, then the reason.
        if (Verdict.Problem != TUtf8Problem::upNone)
            Failure = Path + QStringLiteral(": ") + Utf8Reason(Verdict);
    } catch (const std::exception& E) {
        Failure = QString::fromUtf8(E.what());
    }
    if (!Failure.isEmpty()) {
        ShowError(Msg(msg::CannotRead) + Failure);
        return;
    }
    FDocument->Load(Value, ValueBytes);
    WipeQString(Value);
    FNoteKey.Wipe();
    FClipboardGuard->GiveUpSelection();
}

void TfrmMain::mnuSaveAsClick() {
    if (FDocument->IsEmpty()) {
        ShowError(tr("There is no text that can be saved."));
        return;
    }
    if (!UiSaveFileName(this, FileDialogOptions(tr("Save File")), FSaveFileName))
        return;
    try {
        // Written in pieces as they are made: the whole text is never held as UTF-8.
        TAtomicFile File(LocalPath(FSaveFileName));
        File.Write(Utf8Bom);
        DocumentUtf8Pieces(FDocument->Content(), SavePieceBytes,
                           [&File](std::string_view Piece) { File.Write(Piece); });
        File.Commit();
    } catch (const std::exception& E) {
        ShowError(Msg(msg::CannotSave) + QString::fromUtf8(E.what()));
    }
}

void TfrmMain::mnuExitClick() {
    close();
}

void TfrmMain::mnuCutClick() {
    if (!HasSelection(*txtNote)) {
        ShowError(tr("You must select some text to cut to the clipboard."));
        return;
    }
    {
        const auto Edit = FDocument->BeginEdit(txtNote->textCursor());
        txtNote->cut();
    }
    UpdateStatus();
}

void TfrmMain::mnuCopyClick() {
    if (!HasSelection(*txtNote)) {
        ShowError(tr("You must select some text to copy to the clipboard."));
        return;
    }
    txtNote->copy();
    UpdateStatus();
}

void TfrmMain::mnuPasteClick() {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    if (!Data || !Data->hasText()) {
        ShowError(tr("The clipboard contains no text that can be pasted."));
        return;
    }
    QString Text = Data->text();
    {
        // Replaces the selection, or goes in at the caret; CR LF, CR and LF all break lines.
        const auto Edit = FDocument->BeginEdit(txtNote->textCursor());
        txtNote->insertPlainText(Text);
    }
    WipeQString(Text); // our copy only; the clipboard keeps its own
    UpdateStatus();
}

void TfrmMain::mnuDeleteClick() {
    if (!HasSelection(*txtNote)) {
        ShowError(tr("You must select some text to delete."));
        return;
    }
    QTextCursor Cursor = txtNote->textCursor();
    {
        const auto Edit = FDocument->BeginEdit(Cursor);
        Cursor.removeSelectedText();
    }
    txtNote->setTextCursor(Cursor);
    UpdateStatus();
}

void TfrmMain::mnuSelectAllClick() {
    {
        // One status update, after the selection is made.
        const QScopedValueRollback<bool> Held(FStatusHeld, true);
        txtNote->selectAll();
    }
    UpdateStatus();
}

} // namespace haw
