// Small pieces every dialog of the program shares.
#pragma once

#include <QFont>

class QLabel;
class QWidget;

namespace haw {

// The user-interface face ("Segoe UI" where the system has it, else the application's own) at a
// pixel size.
[[nodiscard]] QFont DialogFont(int PixelSize);
// The same at a size in points, neither bold nor italic: the window's and the dialogs' text.
[[nodiscard]] QFont UiFont(int PointSize);

void CentreOnScreen(QWidget& Window);

// The font's size in points, also for a font given in pixels.
[[nodiscard]] int PointSizeOf(const QFont& Font);

// The windows are placed by hand for English captions; a longer translation makes room rather
// than being cut. Widget grows by Extra pixels; the siblings that start beyond its old edge move
// with it, and a window parent grows as much.
void GrowRight(QWidget& Widget, int Extra);
void GrowDown(QWidget& Widget, int Extra);

// Makes a label show its whole text: a single line widens up to MaxRight (the parent's x) and
// otherwise wraps; a wrapped label grows down.
void FitLabel(QLabel& Label, int MaxRight);

} // namespace haw
