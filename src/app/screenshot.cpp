// Renders the editor window with a sample text into a PNG, for the README. Run it with
// QT_QPA_PLATFORM=offscreen; it keeps its settings in a temporary folder. The window speaks the
// desktop's language, as the editor does (LANGUAGE=de LANG=de_DE.UTF-8 for the German picture),
// and with "dark" or "high-contrast" after the file name, a desktop theme of that kind.
#include "ui/app_application.h"
#include "ui/main_form.h"
#include "ui/translations.h"

#include <QDir>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace {

// What a desktop's dark and high-contrast themes hand to Qt.
QPalette ThemePalette(const QString& Theme) {
    const bool HighContrast = Theme == QLatin1String("high-contrast");
    QPalette Palette(HighContrast ? QColor(0, 0, 0) : QColor(0x35, 0x35, 0x38));
    Palette.setColor(QPalette::Window, HighContrast ? QColor(0, 0, 0) : QColor(0x2B, 0x2B, 0x2E));
    Palette.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xFF));
    Palette.setColor(QPalette::Base, HighContrast ? QColor(0, 0, 0) : QColor(0x1E, 0x1E, 0x20));
    Palette.setColor(QPalette::Text,
                     HighContrast ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xE6, 0xE6, 0xE6));
    Palette.setColor(QPalette::ButtonText, QColor(0xFF, 0xFF, 0xFF));
    Palette.setColor(QPalette::Highlight,
                     HighContrast ? QColor(0xFF, 0xFF, 0x00) : QColor(0x3D, 0x7E, 0xD8));
    Palette.setColor(QPalette::HighlightedText,
                     HighContrast ? QColor(0, 0, 0) : QColor(0xFF, 0xFF, 0xFF));
    return Palette;
}

} // namespace

int main(int Argc, char** Argv) {
    if (Argc != 2 && Argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [dark|high-contrast]\n",
                     Argc > 0 ? Argv[0] : "screenshot");
        return 2;
    }
    haw::THawApplication Application(Argc, Argv);
    if (Argc == 3)
        QApplication::setPalette(ThemePalette(QString::fromLocal8Bit(Argv[2])));
    haw::THawTranslators Translators;
    Translators.Load(QLocale::system());
    QTemporaryDir Folder;
    if (!Folder.isValid())
        return 1;
    haw::TfrmMain Window(
        QDir(Folder.path()).filePath(QStringLiteral("HushAndWrite.ini")).toStdString());
    Window.show();
    auto* Editor = Window.findChild<QPlainTextEdit*>(QStringLiteral("txtNote"));
    if (Editor == nullptr)
        return 1;
    // A sample in the picture's language; the selection covers its third line.
    const QString Sample = QCoreApplication::translate(
        "Screenshot", "Meeting notes, 14 March\n"
                      "\n"
                      "The spare key is with Ana at the bakery until Friday.\n"
                      "Alarm code: ask in person, never by mail.\n"
                      "\n"
                      "Encrypt turns the whole text into a note that survives e-mail and chat.");
    Editor->setPlainText(Sample);
    const QTextBlock Third = Editor->document()->findBlockByNumber(2);
    QTextCursor Cursor = Editor->textCursor();
    Cursor.setPosition(Third.position());
    Cursor.setPosition(Third.position() + Third.length() - 1, QTextCursor::KeepAnchor);
    Editor->setTextCursor(Cursor);
    Application.processEvents();
    if (!Window.grab().save(QString::fromLocal8Bit(Argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", Argv[1]);
        return 1;
    }
    return 0;
}
