// The editor's look from the live preferences, and the Options menu.
#include "ui/clipboard_guard.h"
#include "ui/colors.h"
#include "ui/dialog_support.h"
#include "ui/main_form.h"
#include "ui/note_edit.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <algorithm>

namespace haw {

namespace {

// The sizes the font dialog offers.
constexpr int MinFontPoints = 6;
constexpr int MaxFontPoints = 32;

// A system colour starts the dialog at the colour it stands for in System; the choice comes back
// as a plain colour value.
bool ChooseColor(QWidget* Owner, TColor& Value, const QPalette& System) {
    QColor Chosen;
    if (!UiChooseColor(Owner, ColorFromHaw(Value, System), Chosen) || !Chosen.isValid())
        return false;
    Value = HawFromColor(Chosen);
    return true;
}

} // namespace

void TfrmMain::ApplyAppearance() {
    QFont Font(QString::fromStdString(FData.FontName));
    // Where the named face is missing, a fixed-pitch one stands in, like the default's.
    Font.setStyleHint(QFont::Monospace);
    Font.setPointSize(FData.FontSize > 0 ? FData.FontSize : 10);
    Font.setBold(FData.FontBold);
    Font.setItalic(FData.FontItalic);
    Font.setUnderline(false);
    Font.setStrikeOut(false);
    txtNote->setFont(Font);

    // Built from the desktop's palette each time, so the default colours, which name its roles,
    // follow a dark or high-contrast theme; colours chosen in Options are plain values and stay.
    const QPalette System = QApplication::palette(txtNote);
    QPalette Palette = System;
    Palette.setColor(QPalette::Text, ColorFromHaw(FData.FontColor, System));
    Palette.setColor(QPalette::Base, ColorFromHaw(FData.BackColor, System));
    // The selection stays as visible as it is with the focus when the editor loses it.
    Palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     System.color(QPalette::Active, QPalette::Highlight));
    Palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     System.color(QPalette::Active, QPalette::HighlightedText));
    txtNote->setPalette(Palette);

    txtNote->setLineWrapMode(FData.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNote->setHorizontalScrollBarPolicy(FData.WordWrap ? Qt::ScrollBarAlwaysOff
                                                         : Qt::ScrollBarAlwaysOn);
    mnuWordWrap->setChecked(FData.WordWrap);
}

void TfrmMain::changeEvent(QEvent* Event) {
    QMainWindow::changeEvent(Event);
    // The desktop switched theme (or Qt's palette changed): the editor's own palette was made
    // from the old one.
    if (Event->type() == QEvent::PaletteChange && txtNote && mnuWordWrap)
        ApplyAppearance();
}

void TfrmMain::mnuFontClick() {
    QFont Chosen;
    if (!UiChooseFont(this, txtNote->font(), Chosen, MinFontPoints, MaxFontPoints))
        return;
    FData.FontName = Chosen.family().toStdString();
    FData.FontSize = std::clamp(PointSizeOf(Chosen), MinFontPoints, MaxFontPoints);
    FData.FontBold = Chosen.bold();
    FData.FontItalic = Chosen.italic();
    ApplyAppearance();
    SaveSettings();
}

void TfrmMain::mnuTextColorClick() {
    if (!ChooseColor(this, FData.FontColor, QApplication::palette(txtNote)))
        return;
    ApplyAppearance();
    SaveSettings();
}

void TfrmMain::mnuBackColorClick() {
    if (!ChooseColor(this, FData.BackColor, QApplication::palette(txtNote)))
        return;
    ApplyAppearance();
    SaveSettings();
}

void TfrmMain::mnuWordWrapClick() {
    FData.WordWrap = !FData.WordWrap;
    ApplyAppearance();
    SaveSettings();
}

void TfrmMain::mnuClearClipboardClick() {
    FData.ClearCopiedText = !FData.ClearCopiedText;
    FClipboardGuard->SetEnabled(FData.ClearCopiedText);
    mnuClearClipboard->setChecked(FData.ClearCopiedText);
    SaveSettings();
}

} // namespace haw
