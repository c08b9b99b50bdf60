// Pictures of the dialogs for the docs. Runs only when HAW_DIALOG_SHOTS_DIR names a folder:
//   HAW_DIALOG_SHOTS_DIR=docs QT_QPA_PLATFORM=offscreen ui_tests --gtest_filter='DialogShots.*'
#include "dialogs_support.h"
#include "ui/about_form.h"
#include "ui/help_form.h"
#include "ui/password_form.h"
#include "ui/properties_form.h"
#include "ui/translations.h"

#include <QDir>
#include <QLineEdit>
#include <QPixmap>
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
        Form.show();
        QTest::keyClicks(&test::Child<QLineEdit>(Form, "edtPhrase"), "marble ladder");
        const QString Name = Suffix.isEmpty() ? QStringLiteral("passphrase.png")
                                              : QStringLiteral("passphrase-%1.png").arg(Suffix);
        Save(Form, Name.toLatin1().constData());
        Form.WipePhrase();
    }
}

} // namespace
} // namespace haw
