// The pictures of the documentation (scripts/screenshot runs it, with QT_QPA_PLATFORM=offscreen;
// settings are kept in a temporary folder):
//   HushAndWrite-screenshot OUTPUT.png [dark|high-contrast]
//       the editor window with a sample text, in the desktop's language as the editor speaks it
//       (LANGUAGE=de LANG=de_DE.UTF-8 for the German picture), under a theme of that kind if named
//   HushAndWrite-screenshot --dialogs FOLDER
//       the dialogs, the find bar and the window sealed at the screen lock, in English, and the
//       phrase prompt in German and French too
#include "notes/envelope.h"
#include "notes/properties.h"
#include "ui/about_form.h"
#include "ui/app_application.h"
#include "ui/help_form.h"
#include "ui/main_form.h"
#include "ui/password_form.h"
#include "ui/properties_form.h"
#include "ui/translations.h"
#include "ui/ui_seam.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

template <class T> T& Child(const QObject& Parent, const char* Name) {
    T* Found = Parent.findChild<T*>(QLatin1String(Name));
    if (Found == nullptr)
        throw std::runtime_error(std::string("no child ") + Name);
    return *Found;
}

void Save(QWidget& Window, const QString& Folder, const QString& FileName) {
    Window.show();
    QCoreApplication::processEvents();
    const QString Path = QDir(Folder).filePath(FileName);
    if (!Window.grab().save(Path, "PNG"))
        throw std::runtime_error("cannot write " + Path.toStdString());
    std::printf("wrote %s\n", Path.toLocal8Bit().constData());
}

const QString SampleText = QStringLiteral("Meeting notes, 14 March\n"
                                          "\n"
                                          "The spare key is with Ana at the bakery until Friday.\n"
                                          "Alarm code: ask in person, never by mail.\n"
                                          "\n"
                                          "Encrypt turns the whole text into a note that survives "
                                          "e-mail and chat.");

void PassphrasePictures(const QString& Folder) {
    // The English picture and one per language the README shows; the translated ones show a new
    // note's prompt, with the strength line and Suggest.
    for (const char* Language : {"", "de", "fr"}) {
        haw::THawTranslators Translators;
        const QString Suffix = QLatin1String(Language);
        if (!Suffix.isEmpty() && !Translators.Load(QLocale(Suffix)))
            throw std::runtime_error(std::string("no catalogue for ") + Language);
        haw::TfrmPassword Form;
        if (!Suffix.isEmpty())
            Form.SetUse(haw::THawPhraseUse::puNewNote);
        Form.show();
        QTest::keyClicks(&Child<QLineEdit>(Form, "edtPhrase"), QStringLiteral("marble ladder"));
        Save(Form, Folder,
             Suffix.isEmpty() ? QStringLiteral("passphrase.png")
                              : QStringLiteral("passphrase-%1.png").arg(Suffix));
        Form.WipePhrase();
    }
    // A new note's prompt with a weak phrase, with words the user chose (the verdict on their
    // plainest spelling and the warning under it), and with a suggested one.
    for (const auto& [Typed, Name] :
         {std::pair{"sunshine1", "passphrase-weak.png"},
          std::pair{"correct horse battery staple", "passphrase-chosen.png"},
          std::pair{"", "passphrase-strong.png"}}) {
        haw::TfrmPassword Form;
        Form.SetUse(haw::THawPhraseUse::puNewNote);
        Form.show();
        if (*Typed != '\0')
            QTest::keyClicks(&Child<QLineEdit>(Form, "edtPhrase"), QLatin1String(Typed));
        else
            Child<QPushButton>(Form, "btnSuggest").click();
        Save(Form, Folder, QLatin1String(Name));
        Form.WipePhrase();
    }
}

void DialogPictures(const QString& Folder) {
    const std::string Stars(22, '*');
    const std::string Note = Stars + " START  HUSH-AND-WRITE " + std::string(25, '*') +
                             "\r\nHAW/2/aes-256-gcm/pbkdf2-sha256/600000/256\r\n"
                             "salt=7Rm9pQ2xk8vN4bWc1tYzAg== nonce=Jk3s9LqP0vWx2mZa\r\n" +
                             std::string(64, 'Q') + "\r\nQ0dUUA==\r\n" + Stars +
                             "  END   HUSH-AND-WRITE " + std::string(25, '*') + "\r\n";
    {
        haw::TfrmProperties Form;
        Form.Load(haw::GatherProperties(Note));
        Save(Form, Folder, QStringLiteral("properties.png"));
    }
    {
        haw::TfrmHelp Form;
        Save(Form, Folder, QStringLiteral("help.png"));
    }
    {
        haw::TfrmAbout Form;
        Save(Form, Folder, QStringLiteral("about.png"));
    }
    PassphrasePictures(Folder);

    QTemporaryDir Settings;
    if (!Settings.isValid())
        throw std::runtime_error("no temporary folder");
    const std::string Ini =
        QDir(Settings.path()).filePath(QStringLiteral("HushAndWrite.ini")).toStdString();
    {
        // The find bar open in its replace form, after a search went round.
        haw::TfrmMain Window(Ini);
        Window.show();
        Child<QPlainTextEdit>(Window, "txtNote").setPlainText(SampleText);
        Child<QAction>(Window, "mnuReplace").trigger();
        Child<QLineEdit>(Window, "edtFind").setText(QStringLiteral("key"));
        Child<QLineEdit>(Window, "edtReplace").setText(QStringLiteral("spare key"));
        Child<QAction>(Window, "mnuFindNext").trigger();
        Child<QAction>(Window, "mnuFindNext").trigger();
        Save(Window, Folder, QStringLiteral("find-bar.png"));
    }
    {
        // After the screen locked with a decrypted text in it: the note again, and the status
        // bar saying why.
        haw::TfrmMain Window(Ini);
        Window.show();
        const std::string Phrase = "lantern by the door";
        auto& Editor = Child<QPlainTextEdit>(Window, "txtNote");
        Editor.setPlainText(QString::fromStdString(
            haw::SealNote(haw::ToBytes("The spare key is with Ana at the bakery."), Phrase,
                          haw::MinIterations, "aes-256-gcm")));
        haw::TUiScript Script;
        Script.Phrase(Phrase);
        Child<QAction>(Window, "mnuDecrypt").trigger();
        QMetaObject::invokeMethod(&Window, "ScreenLocked", Qt::DirectConnection);
        if (!Editor.toPlainText().startsWith(u'*'))
            throw std::runtime_error("the window did not seal at the lock");
        Save(Window, Folder, QStringLiteral("sealed-at-lock.png"));
    }
}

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
        std::fprintf(stderr, "usage: %s OUTPUT.png [dark|high-contrast] | --dialogs FOLDER\n",
                     Argc > 0 ? Argv[0] : "screenshot");
        return 2;
    }
    haw::THawApplication Application(Argc, Argv);
    if (QLatin1String(Argv[1]) == QLatin1String("--dialogs")) {
        if (Argc != 3)
            return 2;
        try {
            DialogPictures(QString::fromLocal8Bit(Argv[2]));
        } catch (const std::exception& E) {
            std::fprintf(stderr, "%s\n", E.what());
            return 1;
        }
        return 0;
    }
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
