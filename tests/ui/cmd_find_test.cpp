// Edit › Find and Edit › Replace through the window: the bar under the editor, the searches its
// options make, the messages beside it, and Replace All as one step of the editor's history.
#include "main_form_probe.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace haw::test {
namespace {

// Drives the real window through its named child widgets and menu actions, then checks the
// editor's selection, the message in the bar, the document's text and its history. Most tests load
// a text, set the caret or selection, fill the fields with SetSearch, and fire a menu action, a
// button or a key. Text, selection and history are read through Probe, while Script holds the
// message boxes and warnings the form asked for, so a test can require that none came up. The
// order matters: a search starts from the current selection, so text and caret must be in place
// before it is triggered.
const QString WrappedForward = QStringLiteral("Passed the end; continued at the start.");
const QString WrappedBackward = QStringLiteral("Passed the start; continued at the end.");

// Looks the widget or action up by type and object name anywhere below the form, so renaming an
// object in the window breaks these tests at run time, not when they are compiled.
template <class TWidget> TWidget& Child(TfrmMain& F, const char* Name) {
    auto* Found = F.findChild<TWidget*>(QString::fromLatin1(Name));
    // Throwing here names the missing object in the test's failure; dereferencing the null pointer
    // would end the whole run.
    if (Found == nullptr)
        throw std::logic_error(std::string("the window has no ") + Name);
    return *Found;
}

void Trigger(TfrmMain& F, const char* Action) {
    Child<QAction>(F, Action).trigger();
}

// Start and end come in ascending order whichever way the selection was made, so a backward match
// compares like a forward one. With no selection both are the caret's position.
std::pair<int, int> Selection(TfrmMain& F) {
    const QTextCursor Cursor = Probe::Editor(F).textCursor();
    return {Cursor.selectionStart(), Cursor.selectionEnd()};
}

QWidget& Bar(TfrmMain& F) {
    return Child<QWidget>(F, "panFind");
}
QString Status(TfrmMain& F) {
    return Child<QLabel>(F, "lblFindStatus").text();
}

// Sets both options on each call, so a box ticked for one table row cannot leak into the next. It
// only fills the fields; the caller starts the search.
void SetSearch(TfrmMain& F, const QString& Term, bool MatchCase = false, bool WholeWords = false) {
    Child<QLineEdit>(F, "edtFind").setText(Term);
    Child<QCheckBox>(F, "chkMatchCase").setChecked(MatchCase);
    Child<QCheckBox>(F, "chkWholeWords").setChecked(WholeWords);
}

// Fires the undo timer through its signal, as the event loop would after a pause.
void Pause(TfrmMain& F) {
    // A direct connection runs the emission before the call returns, so the caller can check the
    // history on the next line without spinning an event loop.
    QMetaObject::invokeMethod(&Probe::UndoTimer(F), "timeout", Qt::DirectConnection);
}

// ---------------------------------------------------------------------------------------------
// Find

// Positions count a line break as one character, as the editor does.
//   0         1          2         3
//   0123456789012345 6789012345678901234567
//   alpha beta Alpha|alphabet beta|ALPHA
const QString Sample = QStringLiteral("alpha beta Alpha\r\nalphabet beta\r\nALPHA");

// One search: its options, the selection it starts from, and what must be selected and shown
// afterwards. Positions are the editor's, not indexes into Sample: the last ALPHA starts at 31 in
// the editor but at 33 in the string, where each line break takes two characters.
struct TFindRow {
    const char* Name;
    QString Term;
    bool MatchCase;
    bool WholeWords;
    bool Backward;
    int From, To;           // the selection before
    int FoundFrom, FoundTo; // the selection after; -1: none found
    // A pointer, so that null can stand for no message; it refers to constants at namespace scope,
    // which outlive the table.
    const QString* Message; // beside the fields afterwards; null: none
};

const QString NotFoundGamma = QStringLiteral("\"gamma\" was not found.");

TEST_F(TMainFormTest, FindSelectsTheNextOrPreviousMatchWithItsOptions) {
    // A forward search starts at the end of the selection and a backward one at its start, so a
    // selected match is not found again: from 0-5 the next "alpha" is 11-16. With both options on
    // and the caret at 1, Alpha, alphabet and ALPHA all fail, so the search wraps to 0-5.
    const TFindRow Rows[] = {
        {"forward from the start", "alpha", false, false, false, 0, 0, 0, 5, nullptr},
        {"forward past a selected match", "alpha", false, false, false, 0, 5, 11, 16, nullptr},
        {"any case meets Alpha", "ALPHA", false, false, false, 1, 1, 11, 16, nullptr},
        {"match case skips Alpha", "alpha", true, false, false, 1, 1, 17, 22, nullptr},
        {"whole words skip alphabet", "alpha", false, true, false, 16, 16, 31, 36, nullptr},
        {"match case and whole words wrap round", "alpha", true, true, false, 1, 1, 0, 5,
         &WrappedForward},
        {"forward from the end wraps", "beta", false, false, false, 36, 36, 6, 10, &WrappedForward},
        {"backward before the caret", "alpha", false, false, true, 11, 11, 0, 5, nullptr},
        {"backward past a selected match", "beta", false, false, true, 26, 30, 6, 10, nullptr},
        {"backward from the start wraps", "alpha", false, false, true, 0, 0, 31, 36,
         &WrappedBackward},
        {"backward with whole words", "alpha", false, true, true, 30, 30, 11, 16, nullptr},
        {"not found forward", "gamma", false, false, false, 2, 4, -1, -1, &NotFoundGamma},
        {"not found backward", "gamma", false, false, true, 2, 4, -1, -1, &NotFoundGamma},
    };
    // One form serves all rows, so each row also checks that nothing is left over from the row
    // before it.
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(Sample);
    for (const TFindRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Select(F, Row.From, Row.To);
        SetSearch(F, Row.Term, Row.MatchCase, Row.WholeWords);
        Trigger(F, Row.Backward ? "mnuFindPrevious" : "mnuFindNext");
        // A failed search must leave the selection as it was, so the "gamma" rows expect 2-4
        // again.
        const std::pair<int, int> Expected =
            Row.FoundFrom < 0 ? std::pair{Row.From, Row.To} : std::pair{Row.FoundFrom, Row.FoundTo};
        EXPECT_EQ(Selection(F), Expected);
        // A row without a message expects an empty label, which also proves that the wrap message
        // of an earlier row was cleared.
        EXPECT_EQ(Status(F), Row.Message ? *Row.Message : QString());
        EXPECT_EQ(Probe::Document(F).Text(), Sample);
        EXPECT_TRUE(Script.Requests().empty()) << "no box: the bar says it";
    }
}

TEST_F(TMainFormTest, FindShowsTheSelectedCountInTheStatusBar) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QString::fromUtf8("x caf\xC3\xA9 y"));
    SetSearch(F, QString::fromUtf8("caf\xC3\xA9"));
    Trigger(F, "mnuFindNext");
    // The panel counts UTF-8 bytes, not characters: the match is four characters long, but its
    // last letter takes two bytes, giving 5.
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 5 bytes selected");
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
    EXPECT_FALSE(Probe::UndoTimer(F).isActive()) << "finding changes nothing";
}

TEST_F(TMainFormTest, FindNextWithoutATermOpensTheBar) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(Sample);
    // isHidden reads the widget's own flag, so unlike isVisible it does not depend on the window
    // being on screen.
    EXPECT_TRUE(Bar(F).isHidden()) << "hidden until asked for";
    Trigger(F, "mnuFindNext");
    EXPECT_FALSE(Bar(F).isHidden());
    EXPECT_EQ(Selection(F), std::pair(0, 0));
}

TEST_F(TMainFormTest, TheKeysOpenSearchAndLeaveTheBar) {
    // Key presses and focus checks need an active window, hence MakeActiveForm here in place of
    // MakeForm.
    TfrmMain& F = MakeActiveForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    Probe::Document(F).Load(Sample);
    Select(F, 6, 10); // beta
    QTest::keyClick(&Editor, Qt::Key_F, Qt::ControlModifier);
    QLineEdit& Field = Child<QLineEdit>(F, "edtFind");
    ASSERT_FALSE(Bar(F).isHidden());
    EXPECT_TRUE(Field.hasFocus());
    EXPECT_EQ(Field.text(), "beta") << "the selection is the first guess";
    // The guess is selected as a whole, so typing a new term replaces it.
    EXPECT_EQ(Field.selectedText(), "beta");
    EXPECT_TRUE(Child<QWidget>(F, "edtReplace").isHidden()) << "Find has no replace row";

    // Return searches forward from the selected beta at 6-10 and finds the one at 26-30. The text
    // has only these two, so F3 then wraps to the first and Shift+F3 wraps back to the second.
    QTest::keyClick(&Field, Qt::Key_Return);
    EXPECT_EQ(Selection(F), std::pair(26, 30));
    QTest::keyClick(&Field, Qt::Key_F3);
    EXPECT_EQ(Selection(F), std::pair(6, 10));
    EXPECT_EQ(Status(F), WrappedForward);
    QTest::keyClick(&Field, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Selection(F), std::pair(26, 30));
    EXPECT_EQ(Status(F), WrappedBackward);

    QTest::keyClick(&Field, Qt::Key_Escape);
    EXPECT_TRUE(Bar(F).isHidden());
    EXPECT_TRUE(Editor.hasFocus());
    EXPECT_EQ(Selection(F), std::pair(26, 30)) << "the match stays selected";

    // F3 goes on searching from the editor with the bar closed.
    QTest::keyClick(&Editor, Qt::Key_F3);
    // Closing the bar kept the term, and the search goes on from the match still selected at
    // 26-30, wrapping to 6-10.
    EXPECT_EQ(Selection(F), std::pair(6, 10));
    EXPECT_FALSE(Bar(F).isHidden()) << "back to say the search went round";
    EXPECT_EQ(Status(F), WrappedForward);
    EXPECT_TRUE(Editor.hasFocus());
    QTest::keyClick(&Editor, Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(Child<QWidget>(F, "edtReplace").isHidden()) << "Ctrl+H adds the replace row";
    EXPECT_EQ(Probe::Document(F).Text(), Sample);
    EXPECT_TRUE(Script.Requests().empty());
}

// ---------------------------------------------------------------------------------------------
// Replace

TEST_F(TMainFormTest, ReplaceChangesTheSelectedMatchOnlyAndFindsTheNext) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QStringLiteral("cat hat cat"));
    Trigger(F, "mnuReplace");
    SetSearch(F, QStringLiteral("cat"));
    Child<QLineEdit>(F, "edtReplace").setText(QStringLiteral("dog"));
    QPushButton& Replace = Child<QPushButton>(F, "btnReplace");

    Replace.click(); // nothing selected yet: finds first
    EXPECT_EQ(Probe::Document(F).Text(), "cat hat cat");
    EXPECT_EQ(Selection(F), std::pair(0, 3));
    Replace.click();
    // One click does two things: it replaces the selected 0-3, then selects the next match at
    // 8-11, ready for the following click.
    EXPECT_EQ(Probe::Document(F).Text(), "dog hat cat");
    EXPECT_EQ(Selection(F), std::pair(8, 11));
    EXPECT_TRUE(Probe::UndoTimer(F).isActive()) << "an edit like Paste's";
    Replace.click();
    EXPECT_EQ(Probe::Document(F).Text(), "dog hat dog");
    // The last match was replaced before the search for another failed, so the message appears
    // although the text did change.
    EXPECT_EQ(Status(F), "\"cat\" was not found.");

    // The timer was never fired between the two replacements, yet each undo takes back just one,
    // so quick clicks must not merge into a single step.
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Probe::Document(F).Text(), "dog hat cat");
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Probe::Document(F).Text(), "cat hat cat");
    EXPECT_TRUE(Script.Warnings().isEmpty());
}

TEST_F(TMainFormTest, ReplaceLeavesASelectionThatIsNoMatch) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QStringLiteral("concat cat"));
    SetSearch(F, QStringLiteral("cat"), false, true);
    Child<QLineEdit>(F, "edtReplace").setText(QStringLiteral("dog"));
    Select(F, 3, 6); // "cat" inside concat: not a whole word
    Child<QPushButton>(F, "btnReplace").click();
    EXPECT_EQ(Probe::Document(F).Text(), "concat cat");
    // The selected letters match the term but not the whole-words option, so the click only
    // searches on and selects the real word at 7-10.
    EXPECT_EQ(Selection(F), std::pair(7, 10));
}

// One Replace All: the starting text, the term and its replacement, the options, the text expected
// afterwards and the number of occurrences the bar must report.
struct TReplaceAllRow {
    const char* Name;
    QString Text, Term, By;
    bool MatchCase, WholeWords;
    QString After;
    int Count;
};

TEST_F(TMainFormTest, ReplaceAllIsOneStepThatASingleUndoTakesBack) {
    // Inserted text must not be searched again: "cat cat" with "cats" for "cat" ends as "cats
    // cats" with a count of 2. The last row needs case folding beyond ASCII, as its second word is
    // in capitals with an accented letter.
    const TReplaceAllRow Rows[] = {
        {"any case", "cat Cat concat cat", "cat", "dog", false, false, "dog dog condog dog", 4},
        {"match case", "cat Cat concat cat", "cat", "dog", true, false, "dog Cat condog dog", 3},
        {"whole words", "cat Cat concat cat", "cat", "dog", false, true, "dog dog concat dog", 3},
        {"one occurrence", "a cat", "cat", "dog", false, false, "a dog", 1},
        {"the replacement holds the term", "cat cat", "cat", "cats", false, false, "cats cats", 2},
        {"by nothing", "a-b-c", "-", "", false, false, "abc", 2},
        {"over several lines", "cat\r\ncat\r\n\r\ncat", "cat", "x", false, false, "x\r\nx\r\n\r\nx",
         3},
        {"non-ASCII", QString::fromUtf8("caf\xC3\xA9 CAF\xC3\x89"),
         QString::fromUtf8("caf\xC3\xA9"), "tea", false, false, "tea tea", 2},
    };
    TfrmMain& F = MakeForm();
    for (const TReplaceAllRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // A step of history, so a test sees it kept or replaced.
        Probe::Document(F).Load("earlier");
        // Leaves "earlier" in the history with the row's text as the current one. Load at the top
        // of each pass starts the history afresh, or the sizes checked below would grow from row
        // to row.
        Probe::Document(F).Replace(Row.Text);
        Trigger(F, "mnuReplace");
        SetSearch(F, Row.Term, Row.MatchCase, Row.WholeWords);
        Child<QLineEdit>(F, "edtReplace").setText(Row.By);
        Child<QPushButton>(F, "btnReplaceAll").click();
        EXPECT_EQ(Probe::Document(F).Text(), Row.After);
        EXPECT_EQ(Status(F), Row.Count == 1
                                 ? QStringLiteral("Replaced 1 occurrence.")
                                 : QStringLiteral("Replaced %1 occurrences.").arg(Row.Count));
        // Line breaks count as two bytes here, so the row over several lines ends at 9: three
        // letters and three breaks.
        EXPECT_EQ(Probe::BytesPanel(F)->text(),
                  QStringLiteral(" %1 bytes").arg(Row.After.toUtf8().size()));
        // The two entries are "earlier" and the text before Replace All. Recording each occurrence
        // separately would give 5 in the first row, with its four matches.
        EXPECT_EQ(Probe::Document(F).History().size(), 2) << "one step";
        EXPECT_FALSE(Probe::UndoTimer(F).isActive()) << "recorded already";
        Trigger(F, "mnuUndo");
        EXPECT_EQ(Probe::Document(F).Text(), Row.Text);
        EXPECT_EQ(Probe::Document(F).History(), QStringList{"earlier"});
        EXPECT_TRUE(Script.Warnings().isEmpty());
    }
}

TEST_F(TMainFormTest, TypingPendingBeforeReplaceAllStaysItsOwnStep) {
    TfrmMain& F = MakeActiveForm();
    Probe::Document(F).Load(QStringLiteral("cat"));
    // Loading leaves the caret at the start, so without this move the typed " cat" would go in
    // front of the text.
    Probe::Editor(F).moveCursor(QTextCursor::End);
    QTest::keyClicks(&Probe::Editor(F), " cat");
    // The test means something only while the typing is still unrecorded, so it stops here if the
    // timer is not running.
    ASSERT_TRUE(Probe::UndoTimer(F).isActive());
    Trigger(F, "mnuReplace");
    SetSearch(F, QStringLiteral("cat"));
    Child<QLineEdit>(F, "edtReplace").setText(QStringLiteral("dog"));
    Child<QPushButton>(F, "btnReplaceAll").click();
    EXPECT_EQ(Probe::Document(F).Text(), "dog dog");
    Trigger(F, "mnuUndo");
    // Replace All has to record the pending typing before its own change. Otherwise the first undo
    // would skip "cat cat" and land on "cat".
    EXPECT_EQ(Probe::Document(F).Text(), "cat cat");
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Probe::Document(F).Text(), "cat");
}

TEST_F(TMainFormTest, ReplaceAllWithoutAMatchChangesNothing) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QStringLiteral("abc"));
    SetSearch(F, QStringLiteral("gamma"));
    Child<QLineEdit>(F, "edtReplace").setText(QStringLiteral("x"));
    // click() works on a button that is not on screen as long as it is enabled, so this test need
    // not open the bar first.
    Child<QPushButton>(F, "btnReplaceAll").click();
    EXPECT_EQ(Probe::Document(F).Text(), "abc");
    EXPECT_EQ(Status(F), NotFoundGamma);
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
    EXPECT_FALSE(Probe::UndoTimer(F).isActive());
    Pause(F); // a stray tick records nothing either
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
}

} // namespace
} // namespace haw::test
