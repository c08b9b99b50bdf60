#include "ui/dialog_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace haw {

namespace {

QFont UiFace() {
    QFont Font = QApplication::font();
    if (QFontDatabase::hasFamily(QStringLiteral("Segoe UI")))
        Font.setFamily(QStringLiteral("Segoe UI"));
    return Font;
}

} // namespace

QFont DialogFont(int PixelSize) {
    QFont Font = UiFace();
    Font.setPixelSize(PixelSize);
    return Font;
}

QFont UiFont(int PointSize) {
    QFont Font = UiFace();
    Font.setPointSize(PointSize);
    Font.setBold(false);
    Font.setItalic(false);
    return Font;
}

void CentreOnScreen(QWidget& Window) {
    const QScreen* Screen = Window.screen() ? Window.screen() : QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Area = Screen->availableGeometry();
    Window.move(Area.center() - QPoint(Window.width() / 2, Window.height() / 2));
}

void GrowRight(QWidget& Widget, int Extra) {
    if (Extra <= 0)
        return;
    QWidget* Parent = Widget.parentWidget();
    const int Edge = Widget.geometry().right();
    if (Parent)
        for (QWidget* Sibling : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (Sibling != &Widget && Sibling->x() > Edge)
                Sibling->move(Sibling->x() + Extra, Sibling->y());
    Widget.resize(Widget.width() + Extra, Widget.height());
    if (Parent && Parent->isWindow())
        Parent->resize(Parent->width() + Extra, Parent->height());
}

void GrowDown(QWidget& Widget, int Extra) {
    if (Extra <= 0)
        return;
    QWidget* Parent = Widget.parentWidget();
    const int Edge = Widget.geometry().bottom();
    if (Parent)
        for (QWidget* Sibling : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (Sibling != &Widget && Sibling->y() > Edge)
                Sibling->move(Sibling->x(), Sibling->y() + Extra);
    Widget.resize(Widget.width(), Widget.height() + Extra);
    if (Parent && Parent->isWindow())
        Parent->resize(Parent->width(), Parent->height() + Extra);
}

void FitLabel(QLabel& Label, int MaxRight) {
    if (!Label.wordWrap()) {
        const int Chrome = Label.width() - Label.contentsRect().width();
        const int Needed = Label.fontMetrics().horizontalAdvance(Label.text()) + Chrome;
        if (Needed <= Label.width())
            return;
        if (Label.x() + Needed <= MaxRight) {
            Label.resize(Needed, Label.height());
            return;
        }
        Label.setWordWrap(true);
        Label.resize(std::max(Label.width(), MaxRight - Label.x()), Label.height());
    }
    GrowDown(Label, Label.heightForWidth(Label.width()) - Label.height());
}

int PointSizeOf(const QFont& Font) {
    // A font given in pixels has no point size of its own.
    return Font.pointSize() > 0 ? Font.pointSize() : QFontInfo(Font).pointSize();
}

} // namespace haw
