// The editor state: the status bar panels, the undo history and the one way commands replace
// the whole text.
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

// Clears the flag however the scope is left.
class TBusyScope {
public:
    explicit TBusyScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TBusyScope() { FFlag = false; }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    bool& FFlag;
};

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
    if (txtNote->textCursor().hasSelection()) {
        FBytesPanel->setText(tr(" %1 bytes selected").arg(SelectionByteCount()));
    } else {
        const std::int64_t Count = TextByteCount();
        FBytesPanel->setText(Count == 1 ? tr(" 1 byte") : tr(" %1 bytes").arg(Count));
    }
    switch (ClassifyDocument(*txtNote->document())) {
    case TTextKind::tkEncrypted:
        FTypePanel->setText(tr(" Encrypted Text"));
        break;
    case TTextKind::tkScrambled:
        FTypePanel->setText(tr(" Scrambled Text"));
        break;
    case TTextKind::tkPlain:
        FTypePanel->setText(tr(" Normal Text"));
        break;
    }
}

void TfrmMain::PushUndo() {
    if (FBusy)
        return;
    QString Current = txtNote->document()->toRawText();
    if (Current == FBaseText)
        return;
    FUndo.push_back(FBaseText);
    while (FUndo.size() > UndoLimit)
        FUndo.pop_front();
    FBaseText = std::move(Current);
}

void TfrmMain::ReplaceText(const QString& Value) {
    {
        const TBusyScope Busy(FBusy);
        txtNote->setPlainText(Value);
        // Read back, so the settled text is in the editor's own form whatever breaks Value had.
        FBaseText = txtNote->document()->toRawText();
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
    if (FBusy)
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
    if (FUndo.isEmpty()) {
        ShowError(tr("No action can be undone at this time."));
        return;
    }
    const QString Previous = FUndo.takeLast();
    ReplaceText(Previous);
}

} // namespace haw
