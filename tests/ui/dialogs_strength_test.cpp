// The phrase dialog's strength line and Suggest button, offered on a new note's first prompt.
#include "dialogs_support.h"
#include "phrase/words.h"
#include "support/seams.h"
#include "ui/password_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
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
QLabel& Strength(const QWidget& Form) {
    return Child<QLabel>(Form, "lblStrength");
}
QPushButton& Suggest(const QWidget& Form) {
    return Child<QPushButton>(Form, "btnSuggest");
}

// ---- Only the first prompt of a new note rates the phrase ----

struct TUseCase {
    const char* Name;
    THawPhraseKind Kind;
    THawPhraseUse Use;
    QString Prompt;
    bool Offered;
};

class StrengthOffered : public ::testing::TestWithParam<TUseCase> {};

TEST_P(StrengthOffered, LineAndSuggestOnlyForTheNewNotesFirstPrompt) {
    const TUseCase& Case = GetParam();
    TfrmPassword Form;
    Form.SetKind(Case.Kind);
    Form.SetUse(Case.Use);
    Form.SetPrompt(Case.Prompt);
    Form.show();
    EXPECT_FALSE(Strength(Form).isVisible()) << "nothing typed yet";
    EXPECT_EQ(Suggest(Form).isVisible(), Case.Offered);

    QTest::keyClicks(&Phrase(Form), "password");
    EXPECT_EQ(Strength(Form).isVisible(), Case.Offered);
    if (!Case.Offered) {
        EXPECT_EQ(Strength(Form).text(), "");
    }
    // The rest of the dialog is as it always was.
    EXPECT_EQ(Form.size(), QSize(412, 212));
    EXPECT_EQ(Phrase(Form).displayText(), "********");
    Form.WipePhrase();
    Form.reject();
}

INSTANTIATE_TEST_SUITE_P(
    Uses, StrengthOffered,
    ::testing::Values(
        TUseCase{"EncryptFirst", THawPhraseKind::pkEnter, THawPhraseUse::puNewNote, {}, true},
        TUseCase{"EncryptConfirm", THawPhraseKind::pkConfirm, THawPhraseUse::puOther, {}, false},
        TUseCase{
            "ConfirmMarkedNew", THawPhraseKind::pkConfirm, THawPhraseUse::puNewNote, {}, false},
        TUseCase{"Decrypt", THawPhraseKind::pkEnter, THawPhraseUse::puOther,
                 "This note is password-protected.  Enter phrase:", false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

class NewNotePrompt : public ::testing::Test {
protected:
    void SetUp() override {
        FForm.SetUse(THawPhraseUse::puNewNote);
        FForm.show();
    }
    void TearDown() override {
        FForm.WipePhrase();
        FForm.reject();
    }
    TfrmPassword FForm;
};

TEST_F(NewNotePrompt, TheLineFollowsTheTyping) {
    QTest::keyClicks(&Phrase(FForm), "pass");
    EXPECT_EQ(Strength(FForm).text(), "Weak — less than a second for an attacker with 100 GPUs");
    QTest::keyClicks(&Phrase(FForm), "8#Vz!r2Lk@9wP$tQ");
    EXPECT_TRUE(Strength(FForm).text().startsWith("Very strong — "))
        << Strength(FForm).text().toStdString();
    Phrase(FForm).selectAll();
    QTest::keyClick(&Phrase(FForm), Qt::Key_Backspace);
    EXPECT_FALSE(Strength(FForm).isVisible()) << "an empty box is not rated";
    QTest::keyClicks(&Phrase(FForm), "x");
    EXPECT_TRUE(Strength(FForm).isVisible());
}

TEST_F(NewNotePrompt, TheLineTakesTheScrambleWarningsPlaceAndGivesWayToIt) {
    QLabel& Warning = Child<QLabel>(FForm, "lblWarn");
    EXPECT_EQ(Strength(FForm).geometry(), Warning.geometry());
    EXPECT_EQ(Strength(FForm).font(), Warning.font());
    QTest::keyClicks(&Phrase(FForm), "password");
    ASSERT_TRUE(Strength(FForm).isVisible());

    auto& Scramble = Child<QCheckBox>(FForm, "chkNoPhrase");
    QTest::mouseClick(&Scramble, Qt::LeftButton);
    EXPECT_TRUE(Warning.isVisible());
    EXPECT_FALSE(Strength(FForm).isVisible());
    EXPECT_FALSE(Suggest(FForm).isEnabled()) << "no phrase to suggest when scrambling";
    QTest::mouseClick(&Scramble, Qt::LeftButton);
    EXPECT_FALSE(Warning.isVisible());
    EXPECT_TRUE(Suggest(FForm).isEnabled());
    EXPECT_FALSE(Strength(FForm).isVisible()) << "the box was emptied";
    QTest::keyClicks(&Phrase(FForm), "password");
    EXPECT_TRUE(Strength(FForm).isVisible());
}

TEST_F(NewNotePrompt, SuggestFillsTheBoxWithListWordsAndShowsThem) {
    QTest::keyClicks(&Phrase(FForm), "old");
    QTest::mouseClick(&Suggest(FForm), Qt::LeftButton);
    const std::string Filled = Phrase(FForm).text().toStdString();
    std::vector<std::string> Words;
    for (std::size_t At = 0; At <= Filled.size();) {
        const std::size_t Blank = std::min(Filled.find(' ', At), Filled.size());
        Words.push_back(Filled.substr(At, Blank - At));
        At = Blank + 1;
    }
    ASSERT_EQ(Words.size(), 6u) << Filled;
    for (const std::string& W : Words)
        EXPECT_TRUE(std::binary_search(SuggestionList.begin(), SuggestionList.end(), W)) << W;
    EXPECT_TRUE(Child<QCheckBox>(FForm, "chkShow").isChecked());
    EXPECT_EQ(Phrase(FForm).echoMode(), QLineEdit::Normal);
    EXPECT_EQ(Phrase(FForm).displayText(), Phrase(FForm).text());
    EXPECT_TRUE(Strength(FForm).text().contains("strong")) << Strength(FForm).text().toStdString();

    // Another click, another phrase.
    QTest::mouseClick(&Suggest(FForm), Qt::LeftButton);
    EXPECT_NE(Phrase(FForm).text().toStdString(), Filled);
}

// Tab meets the buttons as the eye does, from Suggest on the left.
TEST_F(NewNotePrompt, SuggestLeadsTheButtonsInTheFocusOrderAndIsNoDefault) {
    std::vector<QString> Order;
    QWidget* Widget = &Phrase(FForm);
    do {
        if ((Widget->focusPolicy() & Qt::TabFocus) && Widget->isVisible())
            Order.push_back(Widget->objectName());
        Widget = Widget->nextInFocusChain();
    } while (Widget != &Phrase(FForm) && Order.size() < 10);
    EXPECT_EQ(Order, (std::vector<QString>{"edtPhrase", "chkShow", "chkNoPhrase", "btnSuggest",
                                           "btnOK", "btnCancel"}));
    EXPECT_FALSE(Suggest(FForm).isDefault());
    EXPECT_TRUE(Child<QPushButton>(FForm, "btnOK").isDefault());
    // Bottom left, clear of OK and Cancel.
    EXPECT_FALSE(
        Suggest(FForm).geometry().intersects(Child<QPushButton>(FForm, "btnOK").geometry()));
    EXPECT_TRUE(FForm.rect().contains(Suggest(FForm).geometry()));
}

// A weak phrase is only rated: OK takes it as typed.
TEST(NewNoteAskPhrase, AWeakPhraseIsStillAccepted) {
    TModalDriver<TfrmPassword> Driver([](TfrmPassword& Form) {
        QTest::keyClicks(&Phrase(Form), "abc");
        EXPECT_TRUE(Strength(Form).text().startsWith("Weak"));
        QTest::mouseClick(&Child<QPushButton>(Form, "btnOK"), Qt::LeftButton);
    });
    Bytes Typed;
    bool NoPhrase = true;
    ASSERT_TRUE(
        AskPhrase(THawPhraseKind::pkEnter, Typed, NoPhrase, QString(), THawPhraseUse::puNewNote));
    EXPECT_TRUE(Driver.Ran());
    EXPECT_FALSE(NoPhrase);
    EXPECT_EQ(std::string(Typed.begin(), Typed.end()), "abc");
    WipeBytes(Typed);
}

TEST(NewNoteAskPhrase, ASuggestionComesBackAsThePhrase) {
    std::string Shown;
    TModalDriver<TfrmPassword> Driver([&Shown](TfrmPassword& Form) {
        QTest::mouseClick(&Suggest(Form), Qt::LeftButton);
        Shown = Phrase(Form).text().toStdString();
        QTest::mouseClick(&Child<QPushButton>(Form, "btnOK"), Qt::LeftButton);
    });
    Bytes Typed;
    bool NoPhrase = true;
    ASSERT_TRUE(
        AskPhrase(THawPhraseKind::pkEnter, Typed, NoPhrase, QString(), THawPhraseUse::puNewNote));
    EXPECT_FALSE(Shown.empty());
    EXPECT_EQ(std::string(Typed.begin(), Typed.end()), Shown);
    WipeBytes(Typed);
}

} // namespace
} // namespace haw
