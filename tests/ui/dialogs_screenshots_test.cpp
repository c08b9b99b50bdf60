// Pictures of the dialogs for the docs. Runs only when HAW_DIALOG_SHOTS_DIR names a folder:
//   HAW_DIALOG_SHOTS_DIR=docs QT_QPA_PLATFORM=offscreen ui_tests --gtest_filter='DialogShots.*'
#include "dialogs_support.h"
#include "notes/envelope.h"
#include "support/seams.h"
#include "ui/about_form.h"
#include "ui/help_form.h"
#include "ui/main_form.h"
#include "ui/password_form.h"
#include "ui/properties_form.h"
#include "ui/translations.h"
#include "ui/ui_seam.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace haw {
namespace {

void Save(QWidget& Window, const char* FileName) {
    const QString Folder = qEnvironmentVariable("HAW_DIALOG_SHOTS_DIR");
    Window.show();
    QCoreApplication::processEvents();
    const QPixmap Picture = Window.grab();
    EXPECT_EQ(Picture.deviceIndependentSize().toSize(), Window.size());
    const QString Path = QDir(Folder).filePath(QLatin1String(FileName));
    EXPECT_TRUE(Picture.save(Path, "PNG")) << Path.toStdString();
}

class DialogShots : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("HAW_DIALOG_SHOTS_DIR"))
            GTEST_SKIP() << "set HAW_DIALOG_SHOTS_DIR to write the dialog pictures";
    }
};

TEST_F(DialogShots, Properties) {
    const std::string Stars(22, '*');
    const std::string Note = Stars + " START  HUSH-AND-WRITE " + std::string(25, '*') +
                             "\r\nHAW/2/aes-256-gcm/pbkdf2-sha256/600000/256\r\n"
                             "salt=7Rm9pQ2xk8vN4bWc1tYzAg== nonce=Jk3s9LqP0vWx2mZa\r\n" +
                             std::string(64, 'Q') + "\r\nQ0dUUA==\r\n" + Stars +
                             "  END   HUSH-AND-WRITE " + std::string(25, '*') + "\r\n";
    const THawProperties Facts = GatherProperties(Note);
    ASSERT_TRUE(Facts.IsNote);
    TfrmProperties Form;
    Form.Load(Facts);
    Save(Form, "properties.png");
}

TEST_F(DialogShots, Help) {
    TfrmHelp Form;
    Save(Form, "help.png");
}

TEST_F(DialogShots, About) {
    TfrmAbout Form;
    Save(Form, "about.png");
}

// The English picture and one per language the README shows (passphrase-de.png, ...).
TEST_F(DialogShots, Passphrase) {
    for (const char* Language : {"", "de", "fr"}) {
        THawTranslators Translators;
        const QString Suffix = QLatin1String(Language);
        if (!Suffix.isEmpty()) {
            ASSERT_TRUE(Translators.Load(QLocale(Suffix))) << Language;
        }
        TfrmPassword Form;
        // The translated pictures show a new note's prompt, with the strength line and Suggest.
        if (!Suffix.isEmpty())
            Form.SetUse(THawPhraseUse::puNewNote);
        Form.show();
        QTest::keyClicks(&test::Child<QLineEdit>(Form, "edtPhrase"), "marble ladder");
        const QString Name = Suffix.isEmpty() ? QStringLiteral("passphrase.png")
                                              : QStringLiteral("passphrase-%1.png").arg(Suffix);
        Save(Form, Name.toLatin1().constData());
        Form.WipePhrase();
    }
}

// The editor window with the find bar open in its replace form, after a search went round.
TEST_F(DialogShots, FindBar) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    TfrmMain Window(QDir(Folder.path()).filePath(QStringLiteral("HushAndWrite.ini")).toStdString());
    Window.show();
    test::Child<QPlainTextEdit>(Window, "txtNote")
        .setPlainText(QStringLiteral("Meeting notes, 14 March\n"
                                     "\n"
                                     "The spare key is with Ana at the bakery until Friday.\n"
                                     "Alarm code: ask in person, never by mail.\n"
                                     "\n"
                                     "Encrypt turns the whole text into a note that survives "
                                     "e-mail and chat."));
    test::Child<QAction>(Window, "mnuReplace").trigger();
    test::Child<QLineEdit>(Window, "edtFind").setText(QStringLiteral("key"));
    test::Child<QLineEdit>(Window, "edtReplace").setText(QStringLiteral("spare key"));
    test::Child<QAction>(Window, "mnuFindNext").trigger();
    test::Child<QAction>(Window, "mnuFindNext").trigger();
    Save(Window, "find-bar.png");
}

// The window after the screen locked with a decrypted text in it: the note again, and the
// status bar saying why.
TEST_F(DialogShots, SealedAtLock) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    TfrmMain Window(QDir(Folder.path()).filePath(QStringLiteral("HushAndWrite.ini")).toStdString());
    Window.show();
    const std::string Phrase = "lantern by the door";
    auto& Editor = test::Child<QPlainTextEdit>(Window, "txtNote");
    Editor.setPlainText(
        QString::fromStdString(SealNote(ToBytes("The spare key is with Ana at the bakery."), Phrase,
                                        MinIterations, "aes-256-gcm")));
    TUiScript Script;
    Script.Phrase(Phrase);
    test::Child<QAction>(Window, "mnuDecrypt").trigger();
    ASSERT_EQ(Editor.toPlainText(), QStringLiteral("The spare key is with Ana at the bakery."));
    QMetaObject::invokeMethod(&Window, "ScreenLocked", Qt::DirectConnection);
    ASSERT_TRUE(Editor.toPlainText().startsWith(QStringLiteral("*")));
    Save(Window, "sealed-at-lock.png");
}

// A new note's first prompt with a weak phrase typed, and with a suggested one shown.
TEST_F(DialogShots, PassphraseWeak) {
    TfrmPassword Form;
    Form.SetUse(THawPhraseUse::puNewNote);
    Form.show();
    QTest::keyClicks(&test::Child<QLineEdit>(Form, "edtPhrase"), "sunshine1");
    Save(Form, "passphrase-weak.png");
    Form.WipePhrase();
}

// Words the user chose: the verdict on their plainest spelling, and the warning under it.
TEST_F(DialogShots, PassphraseChosenWords) {
    TfrmPassword Form;
    Form.SetUse(THawPhraseUse::puNewNote);
    Form.show();
    QTest::keyClicks(&test::Child<QLineEdit>(Form, "edtPhrase"), "correct horse battery staple");
    Save(Form, "passphrase-chosen.png");
    Form.WipePhrase();
}

TEST_F(DialogShots, PassphraseStrong) {
    // The same words on every run, so the picture changes only when the dialog does.
    std::uint32_t State = 2024;
    const test::TRandomSourceGuard Fixed([&State](int Count) {
        Bytes Out(static_cast<std::size_t>(Count));
        for (auto& B : Out) {
            State = State * 1103515245u + 12345u;
            B = static_cast<std::uint8_t>(State >> 16);
        }
        return Out;
    });
    TfrmPassword Form;
    Form.SetUse(THawPhraseUse::puNewNote);
    Form.show();
    test::Child<QPushButton>(Form, "btnSuggest").click();
    Save(Form, "passphrase-strong.png");
    Form.WipePhrase();
}

} // namespace
} // namespace haw
