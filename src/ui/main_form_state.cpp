// The window's side of the editor state: what the status bar panels and the undo history are fed
// from, and the one way commands replace the whole text.
#include "notes/envelope.h"
#include "ui/main_form.h"
#include "ui/main_form_controls.h"
#include "ui/main_form_text.h"
#include "ui/ui_seam.h"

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

bool TfrmMain::TextIsNote() const {
    return ClassifyDocument(*txtNote->document()) != TTextKind::tkPlain;
}

std::int64_t TfrmMain::TextByteCount() const {
    return FTextBytes->Count();
}

std::int64_t TfrmMain::SelectionByteCount() const {
    const QTextCursor Cursor = txtNote->textCursor();
    return Cursor.hasSelection() ? RawUtf8ByteCount(Cursor.selectedText()) : 0;
}

void TfrmMain::UpdateStatus() {
    if (!FBytesPanel || !FTypePanel)
        return; // start-up failed before the panels were made
    const bool Selected = txtNote->textCursor().hasSelection();
    FSession.SetCounts(TextByteCount(), Selected ? SelectionByteCount() : -1);
    FSession.SetKind(ClassifyDocument(*txtNote->document()));
    FBytesPanel->setText(FSession.BytesPanelText());
    FTypePanel->setText(FSession.KindPanelText());
}

void TfrmMain::PushUndo() {
    if (!FSession.Busy())
        FSession.PushUndo(txtNote->document()->toRawText());
}

void TfrmMain::ReplaceText(const QString& Value) {
    {
        const THawEditorSession::TBusyScope Busy(FSession);
        txtNote->setPlainText(Value);
        // Read back, so the settled text is in the editor's own form whatever breaks Value had.
        FSession.Settle(txtNote->document()->toRawText());
        txtNote->moveCursor(QTextCursor::Start);
    }
    UpdateStatus();
}

QString TfrmMain::EditorText() const {
    return EditorFromRaw(txtNote->document()->toRawText());
}

std::string TfrmMain::EditorTextUtf8() const {
    QString Raw = txtNote->document()->toRawText();
    std::string Text = RawToUtf8(Raw);
    WipeQString(Raw);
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
    ReplaceText(FSession.TakeUndo());
}

} // namespace haw
