// Renders the editor window with a sample text into a PNG, for the README. Run it with
// QT_QPA_PLATFORM=offscreen; it keeps its settings in a temporary folder. The window speaks the
// desktop's language, as the editor does (LANGUAGE=de LANG=de_DE.UTF-8 for the German picture).
#include "ui/app_application.h"
#include "ui/main_form.h"
#include "ui/translations.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

int main(int Argc, char** Argv) {
    if (Argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", Argc > 0 ? Argv[0] : "screenshot");
        return 2;
    }
    haw::THawApplication Application(Argc, Argv);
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
