// The main window's own controls where Qt has no exact match: the toolbar strip and its
// separators, a toolbar button that lays out its image and caption from the left edge, and the
// plain-text editor that leaves the window's menu shortcuts to the window.
#pragma once

#include "ui/document_text.h"

#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

class QFont;
class QKeyEvent;
class QMimeData;

namespace haw {

class THawClipboardGuard;

// The first local file among dragged data's addresses; empty when it carries none.
[[nodiscard]] QString DroppedFile(const QMimeData& Data);

// The window's user-interface font ("Segoe UI" where it exists, else the desktop's own).
[[nodiscard]] QFont UiFont(int PointSize);

// The keys that leave a control which keeps Tab for itself: 1 for Ctrl+Tab, -1 for
// Ctrl+Shift+Tab, 0 for any other key.
[[nodiscard]] int FocusStep(const QKeyEvent& Key);

// The strip of buttons above the editor; assistive technologies see it as a toolbar
// (accessibility.h).
class THawToolbar : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// A line that says how the last action went, beside its controls (the find bar's message), in
// plain text whatever it quotes. Assistive technologies see a status bar named by the text, and
// are told of each message Say gives, of the same one again too (accessibility.h).
class THawStatusLabel : public QLabel {
    Q_OBJECT

public:
    explicit THawStatusLabel(QWidget* Parent = nullptr);
    // Shows Text, and has it read out when it is not empty; empty clears the line.
    void Say(const QString& Text);
};

// A line between groups of toolbar buttons: drawn, but not offered to assistive technologies.
class THawToolbarSeparator : public QFrame {
    Q_OBJECT

public:
    using QFrame::QFrame;
};

// A push button without a latched state: image left, then caption. Margin is the gap between
// the left edge and the image (or the caption when there is no image), Spacing the gap between
// image and caption. Flat buttons show their face only under the pointer.
class THawSpeedButton : public QToolButton {
    Q_OBJECT

public:
    explicit THawSpeedButton(QWidget* Parent = nullptr);

    void SetFlat(bool Flat) { setAutoRaise(Flat); }
    [[nodiscard]] bool Flat() const { return autoRaise(); }
    void SetMargin(int Margin);
    void SetSpacing(int Spacing);
    // The image as shown; its device pixel ratio decides its drawn size. A null pixmap removes it.
    void SetGlyph(const QPixmap& Glyph);
    [[nodiscard]] const QPixmap& Glyph() const { return FGlyph; }
    // The width that shows the image and the whole caption.
    [[nodiscard]] int ContentWidth() const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QPixmap FGlyph;
    int FMargin = 4;
    int FSpacing = 5;
};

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
