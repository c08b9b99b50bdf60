#include "common/version.h"
#include "dialogs_support.h"
#include "ui/about_form.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace haw {
namespace {

using test::Child;
using test::TModalDriver;

TEST(AboutBox, Texts) {
    TfrmAbout Form;
    EXPECT_EQ(Form.windowTitle(), "About Hush-And-Write");
    const std::pair<const char*, QString> Rows[] = {
        {"lblTitle", "Hush-And-Write"},
        {"lblVersion", "Version " + QString::fromLatin1(HawVersion.data(),
                                                        static_cast<qsizetype>(HawVersion.size()))},
        {"lblTagLine", "Passphrase-protected notes for e-mail and chat."},
        {"lblCrypto", "AES-256-GCM, AES-256-CBC + HMAC-SHA256 or ChaCha20-Poly1305, keyed by "
                      "PBKDF2-HMAC-SHA256 (600,000 iterations, 16-byte salt).  All three are "
                      "authenticated: a wrong phrase or an altered note fails instead of producing "
                      "garbage."},
    };
    for (const auto& [Name, Text] : Rows)
        EXPECT_EQ(Child<QLabel>(Form, Name).text(), Text) << Name;
    EXPECT_EQ(Child<QPushButton>(Form, "btnOK").text(), "OK");
    EXPECT_TRUE(Child<QPushButton>(Form, "btnOK").isDefault());
}

TEST(AboutBox, CryptographySummaryWrapsInsideItsArea) {
    TfrmAbout Form;
    Form.show();
    const QLabel& Summary = Child<QLabel>(Form, "lblCrypto");
    EXPECT_TRUE(Summary.wordWrap());
    EXPECT_EQ(Summary.size(), QSize(414, 64));
    EXPECT_LE(Summary.heightForWidth(414), 64) << "the summary is cut off at the bottom";
    const QLabel& Title = Child<QLabel>(Form, "lblTitle");
    EXPECT_LE(Title.sizeHint().width(), Title.width());
    EXPECT_LE(Title.sizeHint().height(), Title.height());
    Form.reject();
}

TEST(ShowAbout, EscapeLeavesItOpenAndEnterClosesIt) {
    QWidget Owner;
    bool EscapeKeptItOpen = false;
    TModalDriver<TfrmAbout> Driver([&](TfrmAbout& Form) {
        EXPECT_EQ(Form.parentWidget(), &Owner);
        QTest::keyClick(&Form, Qt::Key_Escape);
        EscapeKeptItOpen = Form.isVisible();
        QTest::keyClick(&Child<QPushButton>(Form, "btnOK"), Qt::Key_Return);
        EXPECT_FALSE(Form.isVisible());
    });
    ShowAbout(&Owner);
    EXPECT_TRUE(Driver.Ran());
    EXPECT_TRUE(EscapeKeptItOpen);
    EXPECT_TRUE(Owner.findChildren<TfrmAbout*>().isEmpty()) << "the box was not released";
}

TEST(ShowAbout, CloseBoxClosesIt) {
    TModalDriver<TfrmAbout> Driver([](TfrmAbout& Form) { EXPECT_TRUE(Form.close()); });
    ShowAbout(nullptr);
    EXPECT_TRUE(Driver.Ran());
}

} // namespace
} // namespace haw
