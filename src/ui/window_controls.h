// The main window's own controls where Qt has no exact match: the toolbar strip and its
// separators, a toolbar button that lays out its image and caption from the left edge, the
// status bar's labels; and what the editor and the window share about keys and drops. The editor
// itself is THawNoteEdit (ui/note_edit.h).
#pragma once

#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QToolButton>

class QFont;
class QKeyEvent;
class QMimeData;

namespace haw {

class THawClipboardGuard;

// The first local file among dragged data's addresses; empty when it carries none.
[[nodiscard]] QString DroppedFile(const QMimeData& Data);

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

} // namespace haw
