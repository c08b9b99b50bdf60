#include "dialogs_support.h"
#include "ui/properties_form.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace haw {
namespace {

using test::Child;
using test::TModalDriver;

std::string Note(const std::string& Header, const std::string& Nonce = "AAECAwQFBgcICQoL") {
    const std::string Stars = std::string(22, '*');
    return Stars + " START  HUSH-AND-WRITE " + std::string(25, '*') + "\r\n" + Header +
           "\r\nsalt=AAECAwQFBgcICQoLDA0ODw== nonce=" + Nonce + "\r\n" + std::string(64, 'Q') +
           "\r\n" + Stars + "  END   HUSH-AND-WRITE " + std::string(25, '*') + "\r\n";
}

struct TFields {
    QString Size, Decrypted, Encrypted, Format, Kdf;
};

TFields Fields(const TfrmProperties& Form) {
    return {Child<QLineEdit>(Form, "edtSize").text(), Child<QLineEdit>(Form, "edtDecrypted").text(),
            Child<QLineEdit>(Form, "edtEncrypted").text(),
            Child<QLineEdit>(Form, "edtFormat").text(), Child<QLineEdit>(Form, "edtKdf").text()};
}

struct TCase {
    const char* Name;
    std::string Text;
    TFields Expected; // Size left empty: the text's length in bytes
};

class PropertiesLoad : public ::testing::TestWithParam<TCase> {};

TEST_P(PropertiesLoad, FieldsShowTheRecord) {
    const TCase& Case = GetParam();
    const THawProperties Facts = GatherProperties(Case.Text);
    TfrmProperties Form;
    Form.Load(Facts);
    TFields Expected = Case.Expected;
    if (Expected.Size.isEmpty())
        Expected.Size = QString::number(Case.Text.size()) + " bytes";
    const TFields Actual = Fields(Form);
    EXPECT_EQ(Actual.Size, Expected.Size);
    EXPECT_EQ(Actual.Decrypted, Expected.Decrypted);
    EXPECT_EQ(Actual.Encrypted, Expected.Encrypted);
    EXPECT_EQ(Actual.Format, Expected.Format);
    EXPECT_EQ(Actual.Kdf, Expected.Kdf);

    // `haw` prints the same description.
    const THawPropertyTexts Core = DescribeProperties(Facts);
    EXPECT_EQ(Actual.Size.toStdString(), Core.Size);
    EXPECT_EQ(Actual.Decrypted.toStdString(), Core.Decrypted);
    EXPECT_EQ(Actual.Encrypted.toStdString(), Core.Encrypted);
    EXPECT_EQ(Actual.Format.toStdString(), Core.Format);
    EXPECT_EQ(Actual.Kdf.toStdString(), Core.Kdf);
}

const QString Pbkdf2 = "PBKDF2-HMAC-SHA256, 600000 iterations, 256-bit key";
const QString Unknown = "unknown (needs the phrase)";
const TFields PlainFields{{}, "n/a", "No", "plain text", "n/a"};

INSTANTIATE_TEST_SUITE_P(
    Texts, PropertiesLoad,
    ::testing::Values(
        TCase{"EmptyEditor", "", {"0 bytes", "n/a", "No", "plain text", "n/a"}},
        TCase{"OneLetter", "x", {"1 bytes", "n/a", "No", "plain text", "n/a"}},
        TCase{"PlainText", "caf\xC3\xA9", {"5 bytes", "n/a", "No", "plain text", "n/a"}},
        TCase{"Gcm",
              Note("HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256"),
              {{}, Unknown, "Yes", "HAW/2, AES-256-GCM (recommended), authenticated", Pbkdf2}},
        TCase{"CbcHmac",
              Note("HAW/2/aes-256-cbc-hmac/pbkdf2-sha256/600000/512", "AAECAwQFBgcICQoLDA0ODw=="),
              {{},
               Unknown,
               "Yes",
               "HAW/2, AES-256-CBC + HMAC-SHA256, authenticated",
               "PBKDF2-HMAC-SHA256, 600000 iterations, 512-bit key"}},
        TCase{"ChaCha",
              Note("HAW/2/chacha20-poly1305/pbkdf2-sha256/600000/256"),
              {{}, Unknown, "Yes", "HAW/2, ChaCha20-Poly1305, authenticated", Pbkdf2}},
        TCase{"Scrambled",
              Note("HAW/2/aes-256-gcm/none/0/0"),
              {{},
               Unknown,
               "Yes",
               "HAW/2, AES-256-GCM (recommended), scrambled",
               "none (no passphrase; anyone with the program can read it)"}},
        TCase{"Version1",
              Note("HAW/1/pbkdf2-sha256/600000/256"),
              {{}, Unknown, "Yes", "HAW/2, AES-256-GCM (recommended), authenticated", Pbkdf2}},
        TCase{"DamagedNote",
              Note("HAW/2/aes-256-cbc-hmac/pbkdf2-sha256/600000/512"), // nonce too short
              PlainFields}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(PropertiesForm, KnownDecryptedSize) {
    THawProperties Facts;
    Facts.Size = 2048;
    Facts.DecryptedSize = 1500;
    Facts.IsNote = true;
    TfrmProperties Form;
    Form.Load(Facts);
    EXPECT_EQ(Fields(Form).Size, "2048 bytes");
    EXPECT_EQ(Fields(Form).Decrypted, "1500 bytes");
}

// The longest lines are wider than the 310-pixel fields in most fonts; the dialog grows instead
// of cutting them.
TEST(PropertiesForm, EveryLineIsShownWhole) {
    for (const std::string& Text :
         {Note("HAW/2/aes-256-gcm/none/0/0"),
          Note("HAW/2/aes-256-cbc-hmac/pbkdf2-sha256/10000000/512", "AAECAwQFBgcICQoLDA0ODw=="),
          std::string("plain")}) {
        TfrmProperties Form;
        Form.Load(GatherProperties(Text));
        Form.show();
        for (const QLineEdit* Field : Form.findChildren<QLineEdit*>()) {
            SCOPED_TRACE(Field->objectName().toStdString());
            EXPECT_GE(Field->width(), 310);
            EXPECT_LT(Field->fontMetrics().horizontalAdvance(Field->text()), Field->width() - 4);
            EXPECT_LE(Field->geometry().right() + 20, Form.width());
        }
        const QPushButton& Close = Child<QPushButton>(Form, "btnClose");
        EXPECT_EQ(Close.geometry().right(), Child<QLineEdit>(Form, "edtKdf").geometry().right());
        Form.reject();
    }
}

TEST(PropertiesForm, LabelsAndReadOnlyFields) {
    TfrmProperties Form;
    EXPECT_EQ(Form.windowTitle(), "Text Properties");
    const std::pair<const char*, QString> Labels[] = {{"lblSize", "Size:"},
                                                      {"lblDecrypted", "Decrypted size:"},
                                                      {"lblEncrypted", "Encrypted:"},
                                                      {"lblFormat", "Format:"},
                                                      {"lblKdf", "Key derivation:"}};
    for (const auto& [Name, Text] : Labels) {
        const QLabel& Label = Child<QLabel>(Form, Name);
        EXPECT_EQ(Label.text(), Text);
        ASSERT_NE(Label.buddy(), nullptr) << Name;
        EXPECT_TRUE(qobject_cast<QLineEdit*>(Label.buddy())->isReadOnly()) << Name;
    }
    EXPECT_EQ(Child<QPushButton>(Form, "btnClose").text(), "Close");
}

TEST(PropertiesForm, FieldsCanBeSelectedAndCopied) {
    TfrmProperties Form;
    Form.Load(GatherProperties(Note("HAW/2/aes-256-gcm/none/0/0")));
    Form.show();
    QLineEdit& Field = Child<QLineEdit>(Form, "edtKdf");
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "none (no passphrase; anyone with the program can read it)");
    QTest::keyClicks(&Field, "typed");
    EXPECT_EQ(Field.text(), "none (no passphrase; anyone with the program can read it)");
    Form.reject();
}

class ShowPropertiesClose : public ::testing::TestWithParam<const char*> {};

TEST_P(ShowPropertiesClose, ClosesAndIsReleased) {
    const std::string How = GetParam();
    QWidget Owner;
    TModalDriver<TfrmProperties> Driver([&](TfrmProperties& Form) {
        EXPECT_EQ(Form.parentWidget(), &Owner);
        EXPECT_EQ(Fields(Form).Size, "3 bytes");
        if (How == "Close")
            QTest::mouseClick(&Child<QPushButton>(Form, "btnClose"), Qt::LeftButton);
        else
            QTest::keyClick(&Child<QLineEdit>(Form, "edtFormat"), Qt::Key_Escape);
        EXPECT_FALSE(Form.isVisible());
    });
    ShowProperties(&Owner, GatherProperties("abc"));
    EXPECT_TRUE(Driver.Ran());
    EXPECT_TRUE(Owner.findChildren<TfrmProperties*>().isEmpty()) << "the dialog was not released";
}

INSTANTIATE_TEST_SUITE_P(Ways, ShowPropertiesClose, ::testing::Values("Close", "Escape"));

} // namespace
} // namespace haw
