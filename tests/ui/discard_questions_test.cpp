// The questions the window asks before it goes on, in the real message box a person answers:
// where Yes would throw the text and its history away, Enter answers No; where nothing is lost,
// Enter goes on.
#include "dialogs_support.h"
#include "main_form_probe.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace haw::test {
namespace {

struct TQuestionRow {
    const char* Name;
    const char* Command; // the menu item, as its shortcut runs it
    const char* Question;
    bool EnterGoesOn; // the default button is Yes
};

class TDiscardQuestionTest : public TMainFormTest,
                             public ::testing::WithParamInterface<TQuestionRow> {
protected:
    // The editor's text after typing, with a finished step of the history behind it.
    TfrmMain& FormWithHistory() {
        TfrmMain& F = MakeActiveForm();
        Probe::Document(F).Load(QStringLiteral("first"));
        QTextCursor End = Probe::Editor(F).textCursor();
        End.movePosition(QTextCursor::End);
        Probe::Editor(F).setTextCursor(End);
        QTest::keyClicks(&Probe::Editor(F), QStringLiteral(" more"));
        // The pause after typing, as the undo timer ends it.
        QMetaObject::invokeMethod(&Probe::UndoTimer(F), "timeout", Qt::DirectConnection);
        return F;
    }
};

TEST_P(TDiscardQuestionTest, EnterAnswersWhatTheQuestionRisks) {
    const TQuestionRow& Row = GetParam();
    TfrmMain& F = FormWithHistory();
    if (!Row.EnterGoesOn) {
        ASSERT_EQ(Probe::Editor(F).toPlainText(), "first more");
    } else { // the question comes for a note only
        Script.Scramble();
        Trigger(F, "mnuEncrypt");
        ASSERT_TRUE(Probe::Document(F).IsNote());
    }
    const QString Before = Probe::Editor(F).toPlainText();

    Script.Clear();
    const TUiRealQuestions Real;
    QString Asked;
    QString DefaultButton;
    TModalDriver<QMessageBox> Box([&](QMessageBox& Shown) {
        Asked = Shown.text();
        if (QPushButton* Default = Shown.defaultButton())
            DefaultButton = Default->text().remove(u'&');
        // Enter where the keyboard is, as a person presses it.
        QApplication::setActiveWindow(&Shown);
        QWidget* Keys = QApplication::focusWidget();
        QTest::keyClick(Keys && Shown.isAncestorOf(Keys) ? Keys : &Shown, Qt::Key_Return);
    });
    Trigger(F, Row.Command);

    ASSERT_TRUE(Box.Ran()) << "no question";
    EXPECT_EQ(Asked, QString::fromUtf8(Row.Question));
    EXPECT_EQ(DefaultButton, Row.EnterGoesOn ? "Yes" : "No");
    // Going on leads to the command's next dialog, which the script refuses.
    EXPECT_EQ(Script.Requests().size(), Row.EnterGoesOn ? 1U : 0U);
    EXPECT_EQ(Probe::Editor(F).toPlainText(), Before) << "Enter threw the text away";
    if (!Row.EnterGoesOn) {
        Trigger(F, "mnuUndo");
        EXPECT_EQ(Probe::Editor(F).toPlainText(), "first") << "the history went";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Questions, TDiscardQuestionTest,
    ::testing::Values(TQuestionRow{"New", "mnuNew", "Clear text for new document?", false},
                      TQuestionRow{"Open", "mnuOpen",
                                   "Replace existing text with the contents of the selected file?",
                                   false},
                      // The note stays whole inside the new one, and Decrypt gives it back.
                      TQuestionRow{"EncryptANoteAgain", "mnuEncrypt",
                                   "This text is already encrypted.  Are you sure you want to "
                                   "encrypt it again?",
                                   true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Escape leaves the text as well; Yes still does what it says.
TEST_F(TDiscardQuestionTest, EscapeKeepsTheTextAndYesClearsIt) {
    struct TAnswerRow {
        const char* Name;
        std::function<void(QMessageBox&)> Answer;
        bool Kept;
    };
    const TAnswerRow Rows[] = {
        {"Escape", [](QMessageBox& Box) { QTest::keyClick(&Box, Qt::Key_Escape); }, true},
        {"Yes", [](QMessageBox& Box) { Box.button(QMessageBox::Yes)->click(); }, false},
    };
    TfrmMain& F = FormWithHistory();
    const TUiRealQuestions Real;
    for (const TAnswerRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TModalDriver<QMessageBox> Box(Row.Answer);
        Trigger(F, "mnuNew");
        ASSERT_TRUE(Box.Ran());
        EXPECT_EQ(Probe::Editor(F).toPlainText(), Row.Kept ? "first more" : "");
    }
}

} // namespace
} // namespace haw::test
