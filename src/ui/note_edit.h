// The plain-text editor of the window, txtNote.
#pragma once

#include "ui/document_text.h"

#include <QKeySequence>
#include <QList>
#include <QPlainTextEdit>
#include <QTextCursor>

class QKeyEvent;
class QMimeData;

namespace haw {

class THawClipboardGuard;

// QPlainTextEdit claims Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Del and the like for itself through
// ShortcutOverride, so the window's menu items would never see them. The keys listed in
// SetWindowKeys are refused here and go to the window's shortcuts instead. KeyUp and MouseUp are
// raised after the editor has handled the release, so the selection is final by then.
//
// Before an event that may edit the text (a key that types or deletes, an input method, a drop,
// the context menu), the text it may take out is read for the history (SetChanges). Copy, Cut
// and dragging put plain text only on the clipboard: no rich-text copy of the selection is made.
// Copies and drags are marked by MakeCopiedTextData; a dropped file is not inserted:
// FileDropped hands it to the window.
class THawNoteEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit THawNoteEdit(QWidget* Parent = nullptr);

    void SetWindowKeys(QList<QKeySequence> Keys) { FWindowKeys = std::move(Keys); }
    void SetChanges(TDocumentChanges* Changes) { FChanges = Changes; }
    [[nodiscard]] bool IsWindowKey(const QKeyEvent& Event) const;
    // Told of the clipboard data the editor makes; may be null.
    void SetClipboardGuard(THawClipboardGuard* Guard) { FClipboardGuard = Guard; }

signals:
    void KeyUp();
    void MouseUp();
    void FileDropped(const QString& Path);

protected:
    bool event(QEvent* Event) override;
    // Drops and the context menu arrive at the viewport.
    bool viewportEvent(QEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    // Reads into Edit what Event may take out of the text.
    void ExpectEdit(QEvent& Event, TDocumentChanges::TEditScope& Edit) const;
    // Qt drops a line's layout data after every paint and rebuilds it, about 35 bytes per
    // character, to place the caret or a selection end in it: on a line of megabytes each caret
    // blink would take seconds. Long lines holding either end keep theirs; the memory is the
    // same Qt takes anyway on every paint, held instead of given back.
    void KeepLongLayouts();

    QList<QKeySequence> FWindowKeys;
    TDocumentChanges* FChanges = nullptr;
    THawClipboardGuard* FClipboardGuard = nullptr;
    // Where the kept layouts are; a cursor follows its line through edits.
    QTextCursor FKeptCaret;
    QTextCursor FKeptAnchor;
};

} // namespace haw
