// The status bar panels and the undo commands: what the window shows of the document and the
// pauses that make the history's steps.
#include "ui/document.h"
#include "ui/main_form.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QLabel>
#include <QTimer>

namespace haw {

bool TfrmMain::TextIsNote() const {
    return FDocument->IsNote();
}

std::int64_t TfrmMain::TextByteCount() const {
    return FDocument->Bytes();
}

std::int64_t TfrmMain::SelectionByteCount() const {
    return FDocument->SelectionBytes();
}

void TfrmMain::UpdateStatus() {
    if (!FBytesPanel || !FTypePanel)
        return; // start-up failed before the panels were made
    const bool Selected = txtNote->textCursor().hasSelection();
    const auto Show = [](QLabel& Panel, const QString& Text) {
        // The blank that sets the text off the panel's edge is not read out. A label with a name
        // of its own tells of its change through setAccessibleName, so the name goes first.
        Panel.setAccessibleName(Text.trimmed());
        Panel.setText(Text);
    };
    Show(*FBytesPanel,
         THawEditorSession::BytesPanelText(TextByteCount(), Selected ? SelectionByteCount() : -1));
    Show(*FTypePanel, THawEditorSession::KindPanelText(FDocument->Kind()));
}

void TfrmMain::PushUndo() {
    FDocument->PushUndo();
}

void TfrmMain::ReplaceText(const QString& Value, QString Before) {
    FDocument->Replace(Value, std::move(Before));
}

void TfrmMain::txtNoteChange() {
    // What the last lock did is news only until the text changes.
    if (FLockPanel && !FLockPanel->text().isEmpty()) {
        FLockPanel->setAccessibleName(QString());
        FLockPanel->clear();
    }
    if (FDocument->Busy())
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
    if (!FDocument->Undo())
        ShowError(tr("No action can be undone at this time."));
}

} // namespace haw
