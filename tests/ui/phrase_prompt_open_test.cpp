// Which phrase prompts offer "Scramble without a phrase": only those that seal. The prompt that
// opens a note has a phrase to ask for, and a scrambled answer could only be told it is wrong.
#include "dialogs_support.h"
#include "session/messages.h"
#include "ui/password_form.h"
#include "ui/ui_seam.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace haw::test {
namespace {

struct TOfferRow {
    const char* Name;
    THawPhraseKind Kind;
    THawPhraseUse Use;
    bool Offered;
};

class TScrambleOfferTest : public ::testing::TestWithParam<TOfferRow> {};

// The real prompt as AskPhrase shows it: the box is there or not, and the way Tab takes from the
// phrase field passes it or not.
TEST_P(TScrambleOfferTest, OnlyAPromptThatSealsOffersIt) {
    const TOfferRow& Row = GetParam();
    bool Seen = false;
    QString AfterShow;
    TModalDriver<TfrmPassword> Driver([&](TfrmPassword& Form) {
        QApplication::setActiveWindow(&Form);
        QApplication::processEvents();
        Seen = Child<QCheckBox>(Form, "chkNoPhrase").isVisible();
        QLineEdit& Field = Child<QLineEdit>(Form, "edtPhrase");
        Field.setFocus();
        QTest::keyClick(&Field, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        AfterShow = QApplication::focusWidget()->objectName();
        Field.setFocus();
        QTest::keyClicks(&Field, QStringLiteral("open sesame"));
        QTest::keyClick(&Field, Qt::Key_Return);
    });
    Bytes Phrase;
    const TWipeGuard PhraseGuard(Phrase);
    bool NoPhrase = true;
    ASSERT_TRUE(AskPhrase(Row.Kind, Phrase, NoPhrase, QString(), Row.Use));
    ASSERT_TRUE(Driver.Ran());
    EXPECT_EQ(Seen, Row.Offered);
    EXPECT_EQ(AfterShow, Row.Offered ? "chkNoPhrase" : "btnOK");
    EXPECT_FALSE(NoPhrase);
    EXPECT_EQ(ToString(Phrase), "open sesame");
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, TScrambleOfferTest,
    ::testing::Values(
        TOfferRow{"NewNote", THawPhraseKind::pkEnter, THawPhraseUse::puNewNote, true},
        TOfferRow{"OtherFirstPrompt", THawPhraseKind::pkEnter, THawPhraseUse::puOther, true},
        TOfferRow{"OpenNote", THawPhraseKind::pkEnter, THawPhraseUse::puOpenNote, false},
        TOfferRow{"Confirmation", THawPhraseKind::pkConfirm, THawPhraseUse::puOther, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The opening prompt shows the opening words, and the window's scripted answers follow the real
// prompt: a scramble answer to it is no answer without a phrase.
TEST(OpenNotePrompt, SaysWhatItOpensAndScriptsCannotScrambleIt) {
    const QString Prompt = Msg(msg::PromptOpen);
    TModalDriver<TfrmPassword> Driver([&](TfrmPassword& Form) {
        EXPECT_EQ(Child<QLabel>(Form, "lblPrompt").text(), Prompt);
        EXPECT_FALSE(Child<QCheckBox>(Form, "chkNoPhrase").isVisible());
        Form.reject();
    });
    Bytes Phrase;
    bool NoPhrase = true;
    EXPECT_FALSE(
        AskPhrase(THawPhraseKind::pkEnter, Phrase, NoPhrase, Prompt, THawPhraseUse::puOpenNote));
    EXPECT_TRUE(Driver.Ran());
    EXPECT_FALSE(NoPhrase);

    TUiScript Script;
    Script.Scramble();
    NoPhrase = true;
    ASSERT_TRUE(
        UiAskPhrase(THawPhraseKind::pkEnter, Phrase, NoPhrase, Prompt, THawPhraseUse::puOpenNote));
    EXPECT_FALSE(NoPhrase);
    EXPECT_TRUE(Phrase.empty());
}

} // namespace
} // namespace haw::test
