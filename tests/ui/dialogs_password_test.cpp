#include "dialogs_support.h"
#include "ui/password_form.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace haw {
namespace {

using test::Child;
using test::TModalDriver;

QLineEdit& Phrase(const QWidget& Form) {
    return Child<QLineEdit>(Form, "edtPhrase");
}
QCheckBox& ShowBox(const QWidget& Form) {
    return Child<QCheckBox>(Form, "chkShow");
}
QCheckBox& ScrambleBox(const QWidget& Form) {
    return Child<QCheckBox>(Form, "chkNoPhrase");
}
QLabel& Warning(const QWidget& Form) {
    return Child<QLabel>(Form, "lblWarn");
}

// ---- How the dialog looks for each of its uses ----

struct TShowCase {
    const char* Name;
    THawPhraseKind Kind;
    QString Prompt;
    QString Caption;
    QString PromptText;
    bool ScrambleOffered;
    THawPhraseUse Use = THawPhraseUse::puOther;
};

class PasswordShow : public ::testing::TestWithParam<TShowCase> {};

TEST_P(PasswordShow, CaptionPromptAndScrambleBox) {
    const TShowCase& Case = GetParam();
    TfrmPassword Form;
    Form.SetKind(Case.Kind);
    Form.SetPrompt(Case.Prompt);
    Form.SetUse(Case.Use);
    Form.show();

    EXPECT_EQ(Form.windowTitle(), Case.Caption);
    EXPECT_EQ(Child<QLabel>(Form, "lblPrompt").text(), Case.PromptText);
    EXPECT_EQ(ScrambleBox(Form).isVisible(), Case.ScrambleOffered);
    EXPECT_FALSE(ScrambleBox(Form).isChecked());
    EXPECT_FALSE(ShowBox(Form).isChecked());
    EXPECT_FALSE(Warning(Form).isVisible());
    EXPECT_TRUE(Phrase(Form).isEnabled());
    EXPECT_TRUE(Phrase(Form).text().isEmpty());
    EXPECT_EQ(Phrase(Form).echoMode(), QLineEdit::Password);
    EXPECT_EQ(Form.focusWidget(), &Phrase(Form));
    EXPECT_TRUE(Child<QPushButton>(Form, "btnOK").isDefault());
    Form.reject();
}

INSTANTIATE_TEST_SUITE_P(
    Uses, PasswordShow,
    ::testing::Values(TShowCase{"EncryptFirst",
                                THawPhraseKind::pkEnter,
                                {},
                                "Password Protection",
                                "Enter a phrase to protect this note:",
                                true},
                      TShowCase{"EncryptConfirm",
                                THawPhraseKind::pkConfirm,
                                {},
                                "Confirm Phrase",
                                "Re-enter the phrase to confirm:",
                                false},
                      // Decrypt: a note has its phrase, so no scramble box.
                      TShowCase{
                          "Decrypt", THawPhraseKind::pkEnter,
                          "This note is password-protected.  Enter phrase:", "Password Protection",
                          "This note is password-protected.  Enter phrase:", false,
                          THawPhraseUse::puOpenNote},
                      TShowCase{"EnterWithPrompt", THawPhraseKind::pkEnter,
                                "Say it:", "Password Protection", "Say it:", true},
                      TShowCase{"ConfirmWithPrompt", THawPhraseKind::pkConfirm,
                                "Say it again:", "Password Protection", "Say it again:", false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(PasswordForm, ControlsAndFocusOrder) {
    TfrmPassword Form;
    Form.show();
    EXPECT_EQ(Form.size(), QSize(412, 212));
    EXPECT_EQ(ShowBox(Form).text(), "Show phrase");
    EXPECT_EQ(ScrambleBox(Form).text(), "Scramble without a phrase");
    EXPECT_EQ(Warning(Form).text(), "Anyone who has Hush-And-Write can read this.  It hides the "
                                    "text from casual readers and nothing more.");
    EXPECT_EQ(Child<QPushButton>(Form, "btnOK").text(), "OK");
    EXPECT_EQ(Child<QPushButton>(Form, "btnCancel").text(), "Cancel");

    std::vector<QString> Order;
    QWidget* Widget = &Phrase(Form);
    do {
        if ((Widget->focusPolicy() & Qt::TabFocus) && Widget->isVisible())
            Order.push_back(Widget->objectName());
        Widget = Widget->nextInFocusChain();
    } while (Widget != &Phrase(Form) && Order.size() < 10);
    EXPECT_EQ(Order,
              (std::vector<QString>{"edtPhrase", "chkShow", "chkNoPhrase", "btnOK", "btnCancel"}));
    Form.reject();
}

// ---- Masking, the scramble box and the length limit, on a shown dialog ----

TEST(PasswordForm, MasksWithStarsAndShowsOnRequest) {
    TfrmPassword Form;
    Form.show();
    QLineEdit& Edit = Phrase(Form);
    QTest::keyClicks(&Edit, "abc");
    EXPECT_EQ(Edit.text(), "abc");
    EXPECT_EQ(Edit.displayText(), "***");

    QTest::mouseClick(&ShowBox(Form), Qt::LeftButton);
    EXPECT_TRUE(ShowBox(Form).isChecked());
    EXPECT_EQ(Edit.displayText(), "abc");

    QTest::mouseClick(&ShowBox(Form), Qt::LeftButton);
    EXPECT_EQ(Edit.displayText(), "***");
    Form.reject();
}

TEST(PasswordForm, ScrambleBoxEmptiesGreysWarnsAndMovesFocus) {
    TfrmPassword Form;
    Form.show();
    QLineEdit& Edit = Phrase(Form);
    const QColor Window = Edit.palette().color(QPalette::Base);
    QTest::keyClicks(&Edit, "typed first");

    ScrambleBox(Form).setChecked(true);
    EXPECT_FALSE(Edit.isEnabled());
    EXPECT_TRUE(Edit.text().isEmpty());
    EXPECT_EQ(Edit.palette().color(QPalette::Base), Form.palette().color(QPalette::Button));
    EXPECT_TRUE(Warning(Form).isVisible());
    EXPECT_EQ(Form.focusWidget(), &Child<QPushButton>(Form, "btnOK"));
    EXPECT_TRUE(Form.GetNoPhrase());

    ScrambleBox(Form).setChecked(false);
    EXPECT_TRUE(Edit.isEnabled());
    EXPECT_TRUE(Edit.text().isEmpty()) << "unticking must not bring the text back";
    EXPECT_EQ(Edit.palette().color(QPalette::Base), Window);
    EXPECT_FALSE(Warning(Form).isVisible());
    EXPECT_EQ(Form.focusWidget(), &Edit);
    EXPECT_FALSE(Form.GetNoPhrase());
    Form.reject();
}

QString Pattern(int Length) {
    QString Text;
    for (int I = 0; I < Length; ++I)
        Text += QChar(u'a' + I % 26);
    return Text;
}

TEST(PasswordForm, TypingStopsAt1024Characters) {
    TfrmPassword Form;
    Form.show();
    QLineEdit& Edit = Phrase(Form);
    const QString Typed = Pattern(1030);
    QTest::keyClicks(&Edit, Typed);
    EXPECT_EQ(Edit.text(), Typed.left(1024));
    Form.reject();
}

TEST(PasswordForm, PastingKeepsTheFirst1024Characters) {
    TfrmPassword Form;
    Form.show();
    QLineEdit& Edit = Phrase(Form);
    const QString Long = Pattern(2000);
    QGuiApplication::clipboard()->setText(Long);
    QTest::keyClick(&Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit.text(), Long.left(1024));

    // Pasting into a partly typed phrase keeps what fits.
    Edit.clear();
    QTest::keyClicks(&Edit, "xyz");
    QTest::keyClick(&Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit.text(), "xyz" + Long.left(1021));
    QGuiApplication::clipboard()->clear();
    Form.reject();
}

TEST(PasswordForm, GetPhraseIsUtf8) {
    TfrmPassword Form;
    Form.show();
    Phrase(Form).setText(QString::fromUtf8("p\xC3\xA4ss \xE2\x82\xAC \xF0\x9F\x94\x91"));
    const Bytes Expected = ToBytes("p\xC3\xA4ss \xE2\x82\xAC \xF0\x9F\x94\x91");
    EXPECT_EQ(Form.GetPhrase(), Expected);
    Form.reject();
}

// The phrase is typed into one buffer that WipePhrase overwrites: a copy that shares that buffer
// (as every QString taken from the box does) reads zeros afterwards.
TEST(PasswordForm, WipePhraseOverwritesTheTypedBuffer) {
    TfrmPassword Form;
    Form.show();
    QLineEdit& Edit = Phrase(Form);
    QTest::keyClicks(&Edit, "a");
    const QChar* Buffer = Edit.text().constData();
    QTest::keyClicks(&Edit, "bcdefghijklmnopqrstuvwxyz");
    QTest::keyClick(&Edit, Qt::Key_Backspace);
    QTest::keyClicks(&Edit, "z!");
    EXPECT_EQ(Edit.text().constData(), Buffer) << "typing moved the phrase to a new buffer";

    const QString Shared = Edit.text();
    ASSERT_EQ(Shared, "abcdefghijklmnopqrstuvwxyz!");
    Form.WipePhrase();
    EXPECT_EQ(Shared, QString(27, QChar(0)));
    EXPECT_TRUE(Edit.text().isEmpty());
    EXPECT_FALSE(Edit.isUndoAvailable());
    Form.reject();
}

// A text set from a literal shares the program's read-only copy: wiping it must not write
// there (it crashed the box as it closed).
TEST(PasswordForm, ATextSetFromALiteralClosesTheBoxUnharmed) {
    auto Form = std::make_unique<TfrmPassword>();
    Phrase(*Form).setText(QStringLiteral("set by the program"));
    Form->WipePhrase();
    EXPECT_TRUE(Phrase(*Form).text().isEmpty());
    // Closing wipes what the box holds, as it did before it closed.
    Phrase(*Form).setText(QStringLiteral("again"));
    Form.reset();
}

// ---- AskPhrase, driven through the real dialog ----

struct TAskCase {
    const char* Name;
    THawPhraseKind Kind;
    QString Prompt;
    std::function<void(TfrmPassword&)> Act;
    bool Result;
    std::string Phrase;
    bool NoPhrase;
};

// Key presses carrying each character's text, so non-ASCII letters are typed too.
void Type(TfrmPassword& Form, const QString& Text) {
    for (const QChar Ch : Text)
        QTest::sendKeyEvent(QTest::Click, &Phrase(Form), Qt::Key_unknown, QString(Ch),
                            Qt::NoModifier);
}
void Press(QWidget& Widget, Qt::Key Key) {
    QTest::keyClick(&Widget, Key);
}
void Click(TfrmPassword& Form, const char* Button) {
    QTest::mouseClick(&Child<QPushButton>(Form, Button), Qt::LeftButton);
}

class AskPhraseFlow : public ::testing::TestWithParam<TAskCase> {};

TEST_P(AskPhraseFlow, ResultPhraseNoPhraseAndWipedBox) {
    const TAskCase& Case = GetParam();
    // A copy of the edit box's text taken as the dialog closed (it shares the box's buffer), and
    // every text the box took after that.
    QString AtClose;
    std::vector<QString> AfterClose;
    bool Closed = false;
    TModalDriver<TfrmPassword> Driver([&](TfrmPassword& Form) {
        QLineEdit* Edit = &Phrase(Form);
        QObject::connect(&Form, &QDialog::finished, [&, Edit] {
            Closed = true;
            AtClose = Edit->text();
        });
        QObject::connect(Edit, &QLineEdit::textChanged, [&](const QString& Text) {
            if (Closed)
                AfterClose.push_back(Text);
        });
        Case.Act(Form);
    });

    Bytes Result = ToBytes("left over from an earlier call");
    bool NoPhrase = true;
    const bool Ok = AskPhrase(Case.Kind, Result, NoPhrase, Case.Prompt);

    ASSERT_TRUE(Driver.Ran());
    EXPECT_EQ(Ok, Case.Result);
    EXPECT_EQ(ToString(Result), Case.Phrase);
    EXPECT_EQ(NoPhrase, Case.NoPhrase);
    if (NoPhrase) {
        EXPECT_TRUE(Result.empty());
    }
    ASSERT_TRUE(Closed);
    if (!AtClose.isEmpty()) {
        EXPECT_EQ(AtClose, QString(AtClose.size(), QChar(0)))
            << "the typed buffer was not overwritten";
        ASSERT_FALSE(AfterClose.empty()) << "the edit box was not emptied after the dialog closed";
    }
    if (!AfterClose.empty()) {
        EXPECT_TRUE(AfterClose.back().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Results, AskPhraseFlow,
    ::testing::Values(TAskCase{"EnterPressesOK",
                               THawPhraseKind::pkEnter,
                               {},
                               [](TfrmPassword& F) {
                                   Type(F, QString::fromUtf8("correct horse \xC3\xA9"));
                                   Press(Phrase(F), Qt::Key_Return);
                               },
                               true,
                               "correct horse \xC3\xA9",
                               false},
                      TAskCase{"OKWithNothingTyped",
                               THawPhraseKind::pkEnter,
                               {},
                               [](TfrmPassword& F) { Click(F, "btnOK"); },
                               true,
                               "",
                               false},
                      TAskCase{"BlanksAreAPhrase",
                               THawPhraseKind::pkConfirm,
                               {},
                               [](TfrmPassword& F) {
                                   Type(F, "   ");
                                   Click(F, "btnOK");
                               },
                               true,
                               "   ",
                               false},
                      TAskCase{"Cancel",
                               THawPhraseKind::pkEnter,
                               {},
                               [](TfrmPassword& F) {
                                   Type(F, "secret");
                                   Click(F, "btnCancel");
                               },
                               false,
                               "",
                               false},
                      TAskCase{"Escape",
                               THawPhraseKind::pkEnter,
                               {},
                               [](TfrmPassword& F) {
                                   Type(F, "secret");
                                   Press(Phrase(F), Qt::Key_Escape);
                               },
                               false,
                               "",
                               false},
                      TAskCase{"CloseBox",
                               THawPhraseKind::pkConfirm,
                               {},
                               [](TfrmPassword& F) {
                                   Type(F, "secret");
                                   F.close();
                               },
                               false,
                               "",
                               false},
                      TAskCase{"ShownPhraseCancelled",
                               THawPhraseKind::pkEnter,
                               {},
                               [](TfrmPassword& F) {
                                   Type(F, "secret");
                                   ShowBox(F).setChecked(true);
                                   Click(F, "btnCancel");
                               },
                               false,
                               "",
                               false},
                      TAskCase{"ScrambleThenEnter",
                               THawPhraseKind::pkEnter,
                               {},
                               [](TfrmPassword& F) {
                                   Type(F, "typed then dropped");
                                   QTest::mouseClick(&ScrambleBox(F), Qt::LeftButton);
                                   Press(*F.focusWidget(), Qt::Key_Return);
                               },
                               true,
                               "",
                               true},
                      TAskCase{"ScrambleCancelled",
                               THawPhraseKind::pkEnter,
                               {},
                               [](TfrmPassword& F) {
                                   ScrambleBox(F).setChecked(true);
                                   Click(F, "btnCancel");
                               },
                               false,
                               "",
                               false},
                      TAskCase{"DecryptPromptStillOffersScramble", THawPhraseKind::pkEnter,
                               "This note is password-protected.  Enter phrase:",
                               [](TfrmPassword& F) {
                                   EXPECT_EQ(F.windowTitle(), "Password Protection");
                                   EXPECT_EQ(Child<QLabel>(F, "lblPrompt").text(),
                                             "This note is password-protected.  Enter phrase:");
                                   ASSERT_TRUE(ScrambleBox(F).isVisible());
                                   ScrambleBox(F).setChecked(true);
                                   Click(F, "btnOK");
                               },
                               true, "", true},
                      TAskCase{"ConfirmNeverScrambles",
                               THawPhraseKind::pkConfirm,
                               {},
                               [](TfrmPassword& F) {
                                   EXPECT_FALSE(ScrambleBox(F).isVisible());
                                   Type(F, "again");
                                   ScrambleBox(F).setChecked(true); // hidden: must not count
                                   Click(F, "btnOK");
                               },
                               true,
                               "",
                               false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(AskPhrase, NothingCarriesOverToTheNextDialog) {
    {
        TModalDriver<TfrmPassword> Driver([](TfrmPassword& F) {
            Type(F, "secret");
            ShowBox(F).setChecked(true);
            ScrambleBox(F).setChecked(true);
            Click(F, "btnCancel");
        });
        Bytes Result;
        bool NoPhrase = false;
        EXPECT_FALSE(AskPhrase(THawPhraseKind::pkEnter, Result, NoPhrase));
        ASSERT_TRUE(Driver.Ran());
    }
    bool Checked = false;
    TModalDriver<TfrmPassword> Driver([&](TfrmPassword& F) {
        EXPECT_FALSE(ShowBox(F).isChecked());
        EXPECT_FALSE(ScrambleBox(F).isChecked());
        EXPECT_EQ(Phrase(F).echoMode(), QLineEdit::Password);
        EXPECT_TRUE(Phrase(F).text().isEmpty());
        EXPECT_TRUE(Phrase(F).isEnabled());
        Checked = true;
        Click(F, "btnCancel");
    });
    Bytes Result;
    bool NoPhrase = false;
    EXPECT_FALSE(AskPhrase(THawPhraseKind::pkEnter, Result, NoPhrase));
    EXPECT_TRUE(Checked);
}

} // namespace
} // namespace haw
