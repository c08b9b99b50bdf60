// The ways through the window and the phrase prompt with the keyboard alone, key by key: Tab
// meets the controls in the order the eye does, and the keys that leave the text (Ctrl+Tab,
// Ctrl+Shift+Tab, Escape) leave every other control of the window as well.
#include "dialogs_support.h"
#include "main_form_probe.h"
#include "ui/password_form.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <vector>

namespace haw::test {
namespace {

QString FocusName() {
    const QWidget* Focus = QApplication::focusWidget();
    return Focus ? Focus->objectName() : QStringLiteral("(none)");
}

// Presses Keys where the keyboard focus is, as a person does.
void Press(QKeyCombination Keys) {
    QWidget* Focus = QApplication::focusWidget();
    ASSERT_NE(Focus, nullptr);
    QTest::keyClick(Focus, Keys.key(), Keys.keyboardModifiers());
    QApplication::processEvents();
}

// Where the focus goes from the widget named From, one press of Keys at a time.
std::vector<QString> Walk(QWidget& Window, const char* From, QKeyCombination Keys, int Presses) {
    Child<QWidget>(Window, From).setFocus(Qt::OtherFocusReason);
    std::vector<QString> Seen;
    for (int I = 0; I < Presses; ++I) {
        Press(Keys);
        Seen.push_back(FocusName());
    }
    return Seen;
}

using TKeyboardPathTest = TMainFormTest;

TEST_F(TKeyboardPathTest, TabGoesFromFindStraightToReplaceWith) {
    TfrmMain& F = MakeActiveForm();
    Trigger(F, "mnuReplace");
    ASSERT_EQ(FocusName(), "edtFind");
    EXPECT_EQ(Walk(F, "edtFind", Qt::Key_Tab, 2),
              (std::vector<QString>{"edtReplace", "btnFindPrevious"}));
    EXPECT_EQ(Walk(F, "btnFindPrevious", Qt::SHIFT | Qt::Key_Backtab, 2),
              (std::vector<QString>{"edtReplace", "edtFind"}));
    // The rest of the bar follows, every control once.
    const std::vector<QString> Rest = Walk(F, "edtReplace", Qt::Key_Tab, 8);
    EXPECT_EQ(Rest, (std::vector<QString>{"btnFindPrevious", "btnFindNext", "chkMatchCase",
                                          "chkWholeWords", "btnFindClose", "btnReplace",
                                          "btnReplaceAll", "cbCipher"}));

    // Without the replace row, Tab goes on to the find row's buttons.
    Trigger(F, "mnuFind");
    EXPECT_EQ(Walk(F, "edtFind", Qt::Key_Tab, 1), (std::vector<QString>{"btnFindPrevious"}));
}

TEST(PhrasePromptKeys, TabMeetsTheButtonsFromTheLeft) {
    TfrmPassword Form;
    Form.SetUse(THawPhraseUse::puNewNote);
    Form.show();
    QApplication::setActiveWindow(&Form);
    QApplication::processEvents();
    ASSERT_EQ(FocusName(), "edtPhrase");
    const std::vector<QString> Forward = Walk(Form, "edtPhrase", Qt::Key_Tab, 6);
    EXPECT_EQ(Forward, (std::vector<QString>{"chkShow", "chkNoPhrase", "btnSuggest", "btnOK",
                                             "btnCancel", "edtPhrase"}));
    // The buttons stand in that order from left to right.
    const auto X = [&](const char* Name) { return Child<QWidget>(Form, Name).x(); };
    EXPECT_LT(X("btnSuggest"), X("btnOK"));
    EXPECT_LT(X("btnOK"), X("btnCancel"));
    EXPECT_EQ(Walk(Form, "btnOK", Qt::SHIFT | Qt::Key_Backtab, 1),
              (std::vector<QString>{"btnSuggest"}));
    Form.reject();
}

// Ctrl+Tab and Ctrl+Shift+Tab go where Tab and Shift+Tab go from the same control, which the
// text (where Tab types) cannot offer; Escape gives the keys back to the text.
TEST_F(TKeyboardPathTest, CtrlTabAndEscapeLeaveTheCipherPickerAsTheyLeaveTheText) {
    TfrmMain& F = MakeActiveForm();
    QComboBox& Picker = Probe::Picker(F);
    ASSERT_GT(Picker.count(), 1);
    const int Chosen = Picker.currentIndex();
    struct TRow {
        QKeyCombination Keys;
        QKeyCombination Plain; // goes to the same place; Key_unknown: back to the text
    };
    const TRow Rows[] = {
        {Qt::CTRL | Qt::Key_Tab, Qt::Key_Tab},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, Qt::SHIFT | Qt::Key_Backtab},
        {Qt::Key_Escape, Qt::Key_unknown},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(QKeySequence(Row.Keys).toString().toStdString());
        QString Expected = QStringLiteral("txtNote");
        if (Row.Plain.key() != Qt::Key_unknown) {
            Expected = Walk(F, "cbCipher", Row.Plain, 1).front();
            ASSERT_NE(Expected, "cbCipher");
        } else {
            Probe::Editor(F).setFocus(); // so that the picker's going is seen
        }
        EXPECT_EQ(Walk(F, "cbCipher", Row.Keys, 1).front(), Expected);
        EXPECT_EQ(Picker.currentIndex(), Chosen) << "the key picked a cipher";
    }

    // With its list open, Escape closes the list and the picker keeps the keys.
    Picker.setFocus();
    Picker.showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(Picker.view()->isVisible());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Picker.view()->isVisible());
    EXPECT_EQ(FocusName(), "cbCipher");
    EXPECT_EQ(Picker.currentIndex(), Chosen);
}

TEST_F(TKeyboardPathTest, CtrlTabLeavesTheFindBarsControlsAsTabDoes) {
    TfrmMain& F = MakeActiveForm();
    Trigger(F, "mnuReplace");
    for (const char* From : {"edtFind", "edtReplace", "chkMatchCase", "btnFindNext"}) {
        SCOPED_TRACE(From);
        const QString Next = Walk(F, From, Qt::Key_Tab, 1).front();
        EXPECT_EQ(Walk(F, From, Qt::CTRL | Qt::Key_Tab, 1).front(), Next);
        const QString Previous = Walk(F, From, Qt::SHIFT | Qt::Key_Backtab, 1).front();
        EXPECT_EQ(Walk(F, From, Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 1).front(), Previous);
    }
}

} // namespace
} // namespace haw::test
