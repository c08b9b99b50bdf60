/*
 * Picks out a dropped local file and the direction of a focus key, and implements a status label
 * that repeats its news and a toolbar button that paints its own content. The button's glyph is
 * kept apart from QToolButton's icon. Margin, spacing and glyph feed both ContentWidth and
 * paintEvent, which have to add them up alike, or a button sized by the first would not fit what
 * the second draws. The setters only schedule a repaint; a width taken from ContentWidth earlier
 * has to be asked for again.
 */
#include "ui/window_controls.h"

#include "ui/clipboard_guard.h"
#include "ui/document_text.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QUrl>
#include <cstdlib>

namespace haw {

QString DroppedFile(const QMimeData& Data) {
    if (!Data.hasUrls())
        return {};
    for (const QUrl& Url : Data.urls())
        if (Url.isLocalFile())
            return Url.toLocalFile();
    return {};
}

int FocusStep(const QKeyEvent& Key) {
    if ((Key.key() != Qt::Key_Tab && Key.key() != Qt::Key_Backtab) ||
        !(Key.modifiers() & Qt::ControlModifier))
        return 0;
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift held; both mean a step back.
    return Key.key() == Qt::Key_Backtab || (Key.modifiers() & Qt::ShiftModifier) ? -1 : 1;
}

THawStatusLabel::THawStatusLabel(QWidget* Parent) : QLabel(Parent) {
    // Under QLabel's default automatic format, a message quoting something like markup would be
    // rendered as rich text.
    setTextFormat(Qt::PlainText);
}

void THawStatusLabel::Say(const QString& Text) {
    // Compared before setText, after which the two would always be equal.
    const bool Again = Text == text();
    setText(Text);
    // A new text is told by QLabel itself; the same message again is news as well (a second
    // search that finds nothing).
    if (Again && !Text.isEmpty()) {
        QAccessibleEvent Event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&Event);
    }
}

THawSpeedButton::THawSpeedButton(QWidget* Parent) : QToolButton(Parent) {
    // Like the speed buttons it stands for, a click leaves the keyboard focus in the editor.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void THawSpeedButton::SetMargin(int Margin) {
    FMargin = Margin;
    update();
}

void THawSpeedButton::SetSpacing(int Spacing) {
    FSpacing = Spacing;
    update();
}

void THawSpeedButton::SetGlyph(const QPixmap& Glyph) {
    FGlyph = Glyph;
    update();
}

// With the default margin 4 and spacing 5, a 16 wide image and a 40 wide caption need 8 + 16 + 5 +
// 40 = 69; without the image, 48.
int THawSpeedButton::ContentWidth() const {
    int Width = 2 * FMargin;
    if (!FGlyph.isNull())
        Width +=
            FGlyph.deviceIndependentSize().toSize().width() + (text().isEmpty() ? 0 : FSpacing);
    return Width + fontMetrics().horizontalAdvance(text());
}

void THawSpeedButton::paintEvent(QPaintEvent*) {
    QStylePainter Painter(this);
    QStyleOptionToolButton Option;
    initStyleOption(&Option);
    // The style draws only the face; image and caption are placed from the left edge below.
    Option.text.clear();
    Option.icon = QIcon();
    Painter.drawComplexControl(QStyle::CC_ToolButton, Option);

    int ShiftX = 0;
    int ShiftY = 0;
    if (isDown()) {
        ShiftX = style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &Option, this);
        ShiftY = style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &Option, this);
    }
    int X = FMargin;
    if (!FGlyph.isNull()) {
        const QSize Size = FGlyph.deviceIndependentSize().toSize();
        // The added 1 rounds an odd remainder down the button: height 25 and image 16 give Y = 5.
        const int Y = (height() - Size.height() + 1) / 2;
        const QPixmap Shown =
            isEnabled() ? FGlyph : style()->generatedIconPixmap(QIcon::Disabled, FGlyph, &Option);
        Painter.drawPixmap(X + ShiftX, Y + ShiftY, Shown);
        X += Size.width();
        if (!text().isEmpty())
            X += FSpacing;
    }
    if (!text().isEmpty()) {
        // On a button narrower than margin and image the width stops at 0 instead of going
        // negative.
        const QRect Area(X + ShiftX, ShiftY, qMax(0, width() - X), height());
        style()->drawItemText(&Painter, Area,
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, palette(),
                              isEnabled(), text(), QPalette::ButtonText);
    }
}

} // namespace haw
