// The status bar panels and the undo commands: what the window shows of the document and the
// pauses that make the history's steps.
#include "ui/document.h"
#include "ui/main_form.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QLabel>
#include <QTimer>

namespace haw {

void TfrmMain::UpdateStatus() {
    if (!FBytesPanel || !FTypePanel)
        return; // start-up failed before the panels were made
    FBytesPanel->setText(FDocument->BytesPanelText());
    FTypePanel->setText(FDocument->KindPanelText());
}

void TfrmMain::txtNoteChange() {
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
    FDocument->PushUndo();
}

void TfrmMain::mnuUndoClick() {
    UndoTimer->stop();
    FDocument->PushUndo();
    if (!FDocument->Undo())
        ShowError(tr("No action can be undone at this time."));
}

} // namespace haw
