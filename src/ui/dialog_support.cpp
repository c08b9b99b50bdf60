#include "ui/dialog_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QWidget>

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

QFont DialogFontPoints(int PointSize) {
    QFont Font = UiFace();
    Font.setPointSize(PointSize);
    return Font;
}

void CentreOnScreen(QWidget& Window) {
    const QScreen* Screen = Window.screen() ? Window.screen() : QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Area = Screen->availableGeometry();
    Window.move(Area.center() - QPoint(Window.width() / 2, Window.height() / 2));
}

int PointSizeOf(const QFont& Font) {
    // A font given in pixels has no point size of its own.
    return Font.pointSize() > 0 ? Font.pointSize() : QFontInfo(Font).pointSize();
}

} // namespace haw
