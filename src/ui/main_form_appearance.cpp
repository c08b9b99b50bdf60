// The editor's look from the live preferences, and the Options menu.
#include "ui/main_form.h"
#include "ui/main_form_colors.h"
#include "ui/main_form_controls.h"

#include <QAction>
#include <QApplication>

namespace haw {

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

    // Colour values map against the application's palette, not the editor's changed one.
    const QPalette System = QApplication::palette(txtNote);
    QPalette Palette = txtNote->palette();
    Palette.setColor(QPalette::Text, ColorFromHaw(FData.FontColor, System));
    Palette.setColor(QPalette::Base, ColorFromHaw(FData.BackColor, System));
    txtNote->setPalette(Palette);

    txtNote->setLineWrapMode(FData.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNote->setHorizontalScrollBarPolicy(FData.WordWrap ? Qt::ScrollBarAlwaysOff
                                                         : Qt::ScrollBarAlwaysOn);
    mnuWordWrap->setChecked(FData.WordWrap);
}

void TfrmMain::mnuFontClick() {}

void TfrmMain::mnuTextColorClick() {}

void TfrmMain::mnuBackColorClick() {}

void TfrmMain::mnuWordWrapClick() {}

} // namespace haw
