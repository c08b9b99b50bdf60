// Small pieces every dialog of the program shares.
#pragma once

#include <QFont>

class QWidget;

namespace haw {

// The user-interface face where the system has it, else the application's own, at a pixel size.
[[nodiscard]] QFont DialogFont(int PixelSize);
// The same at a size in points.
[[nodiscard]] QFont DialogFontPoints(int PointSize);

void CentreOnScreen(QWidget& Window);

// The font's size in points, also for a font given in pixels.
[[nodiscard]] int PointSizeOf(const QFont& Font);

} // namespace haw
