// The window's side of the editor state: what the status bar panels and the undo history are fed
// from, and the one way commands replace the whole text.
#include "notes/envelope.h"
#include "ui/document_text.h"
#include "ui/main_form.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace haw {

namespace {

// ClassifyText looks at the first two non-blank lines only, so only those are converted.
TTextKind ClassifyDocument(const QTextDocument& Document) {
    QStringList Head;
    for (QTextBlock Block = Document.begin(); Block.isValid() && Head.size() < 2;
         Block = Block.next()) {
        QString Line = Block.text();
        if (!IsBlankLine(Line))
            Head.push_back(std::move(Line));
    }
    return ClassifyText(Head.join(QStringLiteral("\r\n")).toStdString());
}

} // namespace

TTextKind TfrmMain::TextKind() const {
    // Found again only when the text has changed: selecting and copying leave it as it is.
    if (FKindRevision != FChanges->Revision()) {
        FKind = ClassifyDocument(*txtNote->document());
        FKindRevision = FChanges->Revision();
    }
    return FKind;
}

bool TfrmMain::TextIsNote() const {
    return TextKind() != TTextKind::tkPlain;
}

bool TfrmMain::TextIsBlank() const {
    // Line breaks are blanks too, so the first line with anything else decides.
    for (QTextBlock Block = txtNote->document()->begin(); Block.isValid(); Block = Block.next()) {
        QString Line = Block.text();
        const bool Blank = IsBlankLine(Line);
        WipeQString(Line);
        if (!Blank)
            return false;
    }
    return true;
}

std::int64_t TfrmMain::TextByteCount() const {
    return FChanges->Count();
}

std::int64_t TfrmMain::SelectionByteCount() const {
    const QTextCursor Cursor = txtNote->textCursor();
    return Cursor.hasSelection() ? FChanges->Count(Cursor.selectionStart(), Cursor.selectionEnd())
                                 : 0;
}

void TfrmMain::UpdateStatus() {
    if (!FBytesPanel || !FTypePanel)
        return; // start-up failed before the panels were made
    const bool Selected = txtNote->textCursor().hasSelection();
    FSession.SetCounts(TextByteCount(), Selected ? SelectionByteCount() : -1);
    FSession.SetKind(TextKind());
    FBytesPanel->setText(FSession.BytesPanelText());
    FTypePanel->setText(FSession.KindPanelText());
}

void TfrmMain::PushUndo() {
    if (!FSession.Busy())
        FSession.PushUndo(TDocumentText(*txtNote, *FChanges));
}

void TfrmMain::ReplaceText(const QString& Value, bool KeepInHistory) {
    TDocumentText Text(*txtNote, *FChanges);
    if (KeepInHistory)
        FSession.Replacing(Text);
    {
        const THawEditorSession::TBusyScope Busy(FSession);
        Text.SetWhole(Value);
        FSession.Settle();
        txtNote->moveCursor(QTextCursor::Start);
    }
    UpdateStatus();
}

QString TfrmMain::EditorText() const {
    return EditorFromRaw(txtNote->document()->toRawText());
}

std::string TfrmMain::EditorTextUtf8() const {
    std::string Text;
    Text.reserve(static_cast<std::size_t>(FChanges->Count()));
    AppendDocumentUtf8(*txtNote->document(), Text);
    return Text;
}

void TfrmMain::txtNoteChange() {
    if (FSession.Busy())
        return;
    UndoTimer->start(); // a running timer starts afresh
    UpdateStatus();
}

void TfrmMain::txtNoteKeyUp() {
    UpdateStatus();
}

void TfrmMain::txtNoteMouseUp() {
    UpdateStatus();
}

void TfrmMain::UndoTimerTimer() {
    UndoTimer->stop();
    PushUndo();
}

void TfrmMain::mnuUndoClick() {
    UndoTimer->stop();
    PushUndo();
    if (!FSession.CanUndo()) {
        ShowError(tr("No action can be undone at this time."));
        return;
    }
    TDocumentText Text(*txtNote, *FChanges);
    FSession.Undo(Text);
    txtNote->moveCursor(QTextCursor::Start);
    UpdateStatus();
}

} // namespace haw
