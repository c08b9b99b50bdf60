#include "ui/main_form_controls.h"

#include "ui/clipboard_guard.h"
#include "ui/main_form_text.h"

#include <QApplication>
#include <QDropEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextDocumentFragment>
#include <QUrl>

namespace haw {

QString DroppedFile(const QMimeData& Data) {
    if (!Data.hasUrls())
        return {};
    for (const QUrl& Url : Data.urls())
        if (Url.isLocalFile())
            return Url.toLocalFile();
    return {};
}

QFont UiFont(int PointSize) {
    QFont Font = QApplication::font();
    Font.setFamilies({QStringLiteral("Segoe UI"), QApplication::font().family()});
    Font.setPointSize(PointSize);
    Font.setBold(false);
    Font.setItalic(false);
    return Font;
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
        const int Y = (height() - Size.height() + 1) / 2;
        const QPixmap Shown =
            isEnabled() ? FGlyph : style()->generatedIconPixmap(QIcon::Disabled, FGlyph, &Option);
        Painter.drawPixmap(X + ShiftX, Y + ShiftY, Shown);
        X += Size.width();
        if (!text().isEmpty())
            X += FSpacing;
    }
    if (!text().isEmpty()) {
        const QRect Area(X + ShiftX, ShiftY, qMax(0, width() - X), height());
        style()->drawItemText(&Painter, Area,
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, palette(),
                              isEnabled(), text(), QPalette::ButtonText);
    }
}

THawNoteEdit::THawNoteEdit(QWidget* Parent) : QPlainTextEdit(Parent) {}

bool THawNoteEdit::IsWindowKey(const QKeyEvent& Event) const {
    // A keypad Delete still counts as Delete, as it does for the shortcut map.
    const QKeyCombination Pressed(Event.modifiers() & ~Qt::KeypadModifier,
                                  static_cast<Qt::Key>(Event.key()));
    for (const QKeySequence& Key : FWindowKeys)
        if (Key.count() == 1 && Key[0] == Pressed)
            return true;
    return false;
}

bool THawNoteEdit::event(QEvent* Event) {
    if (Event->type() == QEvent::ShortcutOverride && IsWindowKey(*static_cast<QKeyEvent*>(Event))) {
        Event->ignore();
        return true;
    }
    return QPlainTextEdit::event(Event);
}

void THawNoteEdit::keyReleaseEvent(QKeyEvent* Event) {
    QPlainTextEdit::keyReleaseEvent(Event);
    emit KeyUp();
}

void THawNoteEdit::mouseReleaseEvent(QMouseEvent* Event) {
    QPlainTextEdit::mouseReleaseEvent(Event);
    emit MouseUp();
}

QMimeData* THawNoteEdit::createMimeDataFromSelection() const {
    // The same text Qt's own copy gives (line breaks as LF), without the HTML beside it.
    QString Text = textCursor().selection().toPlainText();
    QMimeData* Data = MakeCopiedTextData(Text);
    WipeQString(Text);
    if (FClipboardGuard)
        FClipboardGuard->Offered(Data);
    return Data;
}

void THawNoteEdit::dragEnterEvent(QDragEnterEvent* Event) {
    if (!DroppedFile(*Event->mimeData()).isEmpty()) {
        Event->acceptProposedAction();
        return;
    }
    QPlainTextEdit::dragEnterEvent(Event);
}

void THawNoteEdit::dragMoveEvent(QDragMoveEvent* Event) {
    if (!DroppedFile(*Event->mimeData()).isEmpty()) {
        Event->acceptProposedAction();
        return;
    }
    QPlainTextEdit::dragMoveEvent(Event);
}

void THawNoteEdit::dropEvent(QDropEvent* Event) {
    const QString Path = DroppedFile(*Event->mimeData());
    if (Path.isEmpty()) {
        QPlainTextEdit::dropEvent(Event);
        return;
    }
    // Copy, not move: the file manager must not delete what was dropped.
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
    emit FileDropped(Path);
}

} // namespace haw
