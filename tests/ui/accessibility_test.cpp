// What a screen reader and a keyboard-only user meet: the accessible tree of the window and of
// every dialog (names, roles, the phrase field and its verdict), Enter on a focused button, and
// the keys that move the focus out of the text and between the window's regions.
#include "dialogs_support.h"
#include "main_form_probe.h"
#include "notes/properties.h"
#include "ui/about_form.h"
#include "ui/find_bar.h"
#include "ui/font_dialog.h"
#include "ui/help_form.h"
#include "ui/password_form.h"
#include "ui/properties_form.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace haw::test {
namespace {

// Throws instead of using ASSERT, which gtest allows only in functions returning void, so callers
// can use the reference straight away. Qt owns the interface: don't delete it, and don't keep it
// past the life of Object.
QAccessibleInterface& Accessible(QObject& Object) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(&Object);
    if (!Interface)
        throw std::runtime_error("no accessible interface for " +
                                 Object.objectName().toStdString());
    return *Interface;
}

// Interface is borrowed from Qt and is good only while the widget behind it lives. Where is a
// copy, so it can still be printed in a failure trace.
struct TNode {
    QAccessibleInterface* Interface;
    std::string Where; // the object's name, or its class when unnamed
};

// Every node a screen reader can reach from Root, as it walks the tree: hidden ones and the
// closed drop-down lists are left out, as the reader leaves them out.
void Walk(QAccessibleInterface* Node, std::vector<TNode>& Out) {
    // Returning before the loop drops the whole subtree of an invisible node, not just the node.
    // The null test also covers a child() that yields nothing.
    if (!Node || Node->state().invisible)
        return;
    // A node need not have a QObject behind it, as with the items of a view. Those get "?", so
    // Find can't tell one from another.
    const QObject* Object = Node->object();
    Out.push_back({Node, Object ? (Object->objectName().isEmpty()
                                       ? std::string(Object->metaObject()->className())
                                       : Object->objectName().toStdString())
                                : std::string("?")});
    // A parent is stored before its children and siblings keep their order, so Out reads in the
    // order of the walk.
    for (int I = 0; I < Node->childCount(); ++I)
        Walk(Node->child(I), Out);
}

// A snapshot of what is visible at the call. A window that hasn't been shown gives an empty list,
// because Walk stops at an invisible root; show it and process events first.
std::vector<TNode> Tree(QWidget& Window) {
    std::vector<TNode> Nodes;
    Walk(&Accessible(Window), Nodes);
    return Nodes;
}

// Every control the keyboard can reach has a name, and nothing is exposed as a bare frame.
void ExpectEveryControlNamed(QWidget& Window) {
    // The size check keeps an empty or nearly empty tree from passing with nothing examined. A
    // failed ASSERT here ends only this helper; the calling test goes on.
    const std::vector<TNode> Nodes = Tree(Window);
    ASSERT_GT(Nodes.size(), 2U);
    for (const TNode& Node : Nodes) {
        SCOPED_TRACE(Node.Where);
        if (Node.Interface->state().focusable) {
            EXPECT_FALSE(Node.Interface->text(QAccessible::Name).trimmed().isEmpty())
                << "a focusable control without a name";
        }
        // Qt reports a plain QFrame with the role Border, so a dividing line left in the
        // accessible tree shows up here.
        EXPECT_NE(Node.Interface->role(), QAccessible::Border) << "decoration exposed";
    }
}

// Gives the first match in walk order, or null. The result points into Nodes, so the vector must
// be a named one that outlives it; a call such as Find(Tree(F), ...) would leave a dangling
// pointer.
const TNode* Find(const std::vector<TNode>& Nodes, const std::string& Name) {
    for (const TNode& Node : Nodes)
        if (Node.Where == Name)
            return &Node;
    return nullptr;
}

class TAccessibleWindowTest : public TMainFormTest {};

TEST_F(TAccessibleWindowTest, EveryControlOfTheWindowAndFindBarIsNamed) {
    TfrmMain& F = MakeActiveForm();
    Trigger(F, "mnuReplace");
    F.findChild<QLineEdit*>("edtFind")->setText(QStringLiteral("word")); // shows its clear button
    // Lets pending show and layout events run first, since the walk leaves out whatever isn't
    // visible yet.
    QApplication::processEvents();
    ExpectEveryControlNamed(F);

    const std::vector<TNode> Nodes = Tree(F);
    struct TRow {
        const char* Object;
        QAccessible::Role Role;
        const char* Name;
    };
    // Names are compared whole, so the shortcut in "Encrypt (Ctrl+E)" is part of what the reader
    // must announce.
    const TRow Rows[] = {
        {"txtNote", QAccessible::EditableText, "Text"},
        {"cbCipher", QAccessible::ComboBox, "Cipher"},
        {"panToolbar", QAccessible::ToolBar, "Toolbar"},
        {"btnEncrypt", QAccessible::Button, "Encrypt (Ctrl+E)"},
        {"edtFind", QAccessible::EditableText, "Find"},
        {"edtReplace", QAccessible::EditableText, "Replace with"},
        {"btnFindClose", QAccessible::Button, "Close"},
        {"chkMatchCase", QAccessible::CheckBox, "Match case"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Object);
        const TNode* Node = Find(Nodes, Row.Object);
        // ASSERT rather than EXPECT, because the next lines dereference Node.
        ASSERT_NE(Node, nullptr) << "not in the tree";
        EXPECT_EQ(Node->Interface->role(), Row.Role);
        EXPECT_EQ(Node->Interface->text(QAccessible::Name), QString::fromUtf8(Row.Name));
    }
    // The picker says what it is and, as its value, what it holds.
    const TNode* Picker = Find(Nodes, "cbCipher");
    ASSERT_NE(Picker, nullptr);
    EXPECT_EQ(Picker->Interface->text(QAccessible::Value), Probe::Picker(F).currentText());
    // Without this, an empty value and an empty current text would agree and pass.
    EXPECT_FALSE(Picker->Interface->text(QAccessible::Value).isEmpty());

    // The field's own clear button is reachable by a reader and says what it does.
    bool ClearFound = false;
    // Walk records a class name only for an unnamed object, and that is how Qt's internal button
    // is recognised. The loop goes on past the first match, so each such button in the tree must
    // be called "Clear".
    for (const TNode& Node : Nodes)
        if (Node.Where == "QLineEditIconButton" && Node.Interface->role() == QAccessible::Button) {
            ClearFound = true;
            EXPECT_EQ(Node.Interface->text(QAccessible::Name), "Clear");
        }
    EXPECT_TRUE(ClearFound);

    // The separators stay in the window, drawn, but out of the toolbar's children.
    for (const char* Line : {"sep1", "sep2", "sep3"}) {
        // Two trees are compared: findChild looks through the widgets, where the line must exist,
        // and Find looks through the accessible nodes, where it must not.
        EXPECT_NE(F.findChild<QWidget*>(Line), nullptr) << Line;
        EXPECT_EQ(Find(Nodes, Line), nullptr) << Line;
    }
    // Leaving children out means renumbering the rest. child() and indexOfChild() have to agree on
    // the new numbers, or a reader stepping from one button to its neighbour would land on the
    // wrong one.
    QAccessibleInterface& Toolbar = Accessible(*F.findChild<QWidget*>("panToolbar"));
    for (int I = 0; I < Toolbar.childCount(); ++I)
        EXPECT_EQ(Toolbar.indexOfChild(Toolbar.child(I)), I);
}

// The dialogs, each shown as the window shows it.
struct TDialogCase {
    const char* Name;
    // A factory rather than a dialog, because a test may need several fresh instances of one case.
    // The caller owns what it returns.
    std::function<std::unique_ptr<QDialog>()> Make;
};

// Builds only the table; no widget exists until Make is called, so state left by one test can't
// reach the next.
std::vector<TDialogCase> Dialogs() {
    return {
        {"new note's phrase",
         [] {
             auto Form = std::make_unique<TfrmPassword>();
             Form->SetUse(THawPhraseUse::puNewNote);
             return std::unique_ptr<QDialog>(std::move(Form));
         }},
        {"confirm phrase",
         [] {
             auto Form = std::make_unique<TfrmPassword>();
             Form->SetKind(THawPhraseKind::pkConfirm);
             return std::unique_ptr<QDialog>(std::move(Form));
         }},
        {"text properties",
         [] {
             auto Form = std::make_unique<TfrmProperties>();
             Form->Load(GatherProperties("plain words"));
             return std::unique_ptr<QDialog>(std::move(Form));
         }},
        {"help", [] { return std::unique_ptr<QDialog>(std::make_unique<TfrmHelp>()); }},
        {"about", [] { return std::unique_ptr<QDialog>(std::make_unique<TfrmAbout>()); }},
        {"font",
         [] { return std::unique_ptr<QDialog>(std::make_unique<THawFontDialog>(nullptr, 6, 32)); }},
    };
}

TEST(AccessibleDialogs, EveryControlIsNamed) {
    for (const TDialogCase& Case : Dialogs()) {
        SCOPED_TRACE(Case.Name);
        const std::unique_ptr<QDialog> Dialog = Case.Make();
        // show() returns at once, where exec() would block; the walk needs a visible dialog but no
        // modal loop.
        Dialog->show();
        QApplication::processEvents();
        ExpectEveryControlNamed(*Dialog);
        Dialog->reject();
    }
}

TEST(AccessiblePhrase, IsAPasswordFieldThatCarriesTheVerdict) {
    TfrmPassword Form;
    Form.SetUse(THawPhraseUse::puNewNote);
    Form.show();
    auto& Field = Child<QLineEdit>(Form, "edtPhrase");
    // Fetched once and queried after every change below, so the description has to follow the
    // field as it is now.
    QAccessibleInterface& Phrase = Accessible(Field);
    EXPECT_EQ(Phrase.role(), QAccessible::EditableText);
    EXPECT_TRUE(Phrase.state().passwordEdit);
    EXPECT_EQ(Phrase.text(QAccessible::Name), "Phrase");
    EXPECT_TRUE(Phrase.text(QAccessible::Description).contains(QStringLiteral("phrase")))
        << "the prompt, before anything is typed";

    // Each verdict the eye sees reaches the field as the user types, and typing on changes it.
    const auto& Verdict = Child<QLabel>(Form, "lblStrength");
    // Holds the verdict of the previous round. It starts empty, so "pw" only has to produce some
    // verdict, and the long phrase must then produce a different one.
    QString Seen;
    for (const char* Typed : {"pw", "correct horse battery staple sunrise"}) {
        SCOPED_TRACE(Typed);
        // Otherwise the second round would rate "pwcorrect horse ..." instead of the phrase in the
        // table.
        Field.clear();
        QTest::keyClicks(&Field, QString::fromLatin1(Typed));
        // Every string contains the empty string, so an empty verdict would make the next check
        // pass for nothing.
        ASSERT_FALSE(Verdict.text().isEmpty());
        EXPECT_TRUE(Phrase.text(QAccessible::Description).contains(Verdict.text()))
            << Phrase.text(QAccessible::Description).toStdString();
        EXPECT_NE(Verdict.text(), Seen);
        Seen = Verdict.text();
    }
    // Scrambling rates nothing, and the field no longer carries a verdict.
    Child<QCheckBox>(Form, "chkNoPhrase").setChecked(true);
    // Looks for the last verdict kept in Seen, not for the label's present text, which may have
    // changed with the check box.
    EXPECT_FALSE(Phrase.text(QAccessible::Description).contains(Seen));
    Form.reject();
}

// --- Enter on a focused button

TEST(DialogKeys, EnterPressesTheFocusedButtonInEveryDialog) {
    for (const TDialogCase& Case : Dialogs()) {
        // This first instance only tells which buttons there are; the presses happen on later
        // ones. Inside this loop the local name hides the Probe helpers used elsewhere in the
        // tests.
        const std::unique_ptr<QDialog> Probe = Case.Make();
        Probe->show();
        QApplication::processEvents();
        std::vector<std::string> Names;
        for (const QPushButton* Button : Probe->findChildren<QPushButton*>())
            if (Button->isVisible() && Button->isEnabled())
                Names.push_back(Button->objectName().isEmpty()
                                    ? Button->text().toStdString()
                                    : Button->objectName().toStdString());
        Probe->reject();
        ASSERT_FALSE(Names.empty()) << Case.Name;

        // Pressing a button may close or change a dialog, so each button gets a new one: a dialog
        // with two buttons is built three times, once for the names and twice for the presses.
        for (std::size_t I = 0; I < Names.size(); ++I) {
            SCOPED_TRACE(std::string(Case.Name) + ": " + Names[I]);
            const std::unique_ptr<QDialog> Dialog = Case.Make();
            Dialog->show();
            // A widget has the keyboard focus only in the active window; without this the
            // hasFocus() check below would fail.
            QApplication::setActiveWindow(Dialog.get());
            QApplication::processEvents();
            std::vector<QPushButton*> Buttons;
            for (QPushButton* Button : Dialog->findChildren<QPushButton*>())
                if (Button->isVisible() && Button->isEnabled())
                    Buttons.push_back(Button);
            // Buttons are matched by index between instances, which holds only while both list the
            // same number in the same order.
            ASSERT_EQ(Buttons.size(), Names.size());
            // Held by pointer because a QSignalSpy is a QObject and can't be copied or moved into
            // the vector.
            std::vector<std::unique_ptr<QSignalSpy>> Spies;
            for (QPushButton* Button : Buttons)
                Spies.push_back(std::make_unique<QSignalSpy>(Button, &QAbstractButton::clicked));
            Buttons[I]->setFocus();
            ASSERT_TRUE(Buttons[I]->hasFocus());
            QTest::keyClick(Buttons[I], Qt::Key_Return);
            // Spying on all the buttons catches both mistakes: the focused one staying silent, and
            // the default one being clicked in its place or as well.
            for (std::size_t J = 0; J < Buttons.size(); ++J)
                EXPECT_EQ(Spies[J]->count(), J == I ? 1 : 0) << "button " << J;
            Dialog->reject();
        }
    }
}

TEST(DialogKeys, EnterOnSuggestSuggestsAndLeavesThePromptOpen) {
    TfrmPassword Form;
    Form.SetUse(THawPhraseUse::puNewNote);
    Form.show();
    QApplication::setActiveWindow(&Form);
    auto& Suggest = Child<QPushButton>(Form, "btnSuggest");
    Suggest.setFocus();
    QTest::keyClick(&Suggest, Qt::Key_Return);
    EXPECT_TRUE(Form.isVisible()) << "Enter pressed OK instead";
    const QString Words = Child<QLineEdit>(Form, "edtPhrase").text();
    // split keeps empty parts, so six means six words with single spaces between them; a doubled
    // or trailing space would make seven.
    EXPECT_EQ(Words.split(u' ').size(), 6) << Words.toStdString();
    // Back in the field, Enter is OK again.
    QTest::keyClick(&Child<QLineEdit>(Form, "edtPhrase"), Qt::Key_Return);
    // A QDialog's result starts at 0, which is Rejected, so only a real acceptance gives this
    // value.
    EXPECT_EQ(Form.result(), QDialog::Accepted);
}

TEST_F(TMainFormTest, EnterOnAFocusedFindBarButtonPressesIt) {
    TfrmMain& F = MakeActiveForm();
    Probe::Document(F).Load(QStringLiteral("one two one"));
    Trigger(F, "mnuReplace");
    F.findChild<QLineEdit*>("edtFind")->setText(QStringLiteral("one"));
    F.findChild<QLineEdit*>("edtReplace")->setText(QStringLiteral("1"));
    auto* ReplaceAll = F.findChild<QPushButton*>("btnReplaceAll");
    ReplaceAll->setFocus();
    // Outside a QDialog a QPushButton has autoDefault off and by itself ignores Return, so the
    // find bar has to provide for the key.
    QTest::keyClick(ReplaceAll, Qt::Key_Return);
    // Both matches changed, so it was Replace All that ran; a single replacement would leave "1
    // two one".
    EXPECT_EQ(Probe::Document(F).Text(), "1 two 1");
}

// --- Leaving the text, and F6

class TFocusKeysTest : public TMainFormTest {
protected:
    // Gives "(none)" when nothing has the focus, which keeps that case apart from a focused widget
    // without a name.
    static QString FocusName() {
        const QWidget* Focus = QApplication::focusWidget();
        return Focus ? Focus->objectName() : QStringLiteral("(none)");
    }
    // Sends the key to whatever has the focus now, as the desktop would, then lets the resulting
    // focus changes settle. Its ASSERT leaves only Press, not the calling test.
    static void Press(QKeyCombination Keys) {
        QWidget* Focus = QApplication::focusWidget();
        ASSERT_NE(Focus, nullptr);
        QTest::keyClick(Focus, Keys.key(), Keys.keyboardModifiers());
        QApplication::processEvents();
    }
};

TEST_F(TFocusKeysTest, TabTypesButCtrlTabLeavesTheText) {
    TfrmMain& F = MakeActiveForm();
    Press(Qt::Key_A);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Probe::Document(F).Text(), "a\t");
    EXPECT_EQ(FocusName(), "txtNote");

    Press(Qt::CTRL | Qt::Key_Tab);
    EXPECT_NE(FocusName(), "txtNote");
    EXPECT_EQ(Probe::Document(F).Text(), "a\t") << "nothing typed on the way out";

    Probe::Editor(F).setFocus();
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so the test sends
    // that pair.
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_NE(FocusName(), "txtNote");
    Probe::Editor(F).setFocus();
    Press(Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_NE(FocusName(), "txtNote");
    EXPECT_EQ(Probe::Document(F).Text(), "a\t");
}

TEST_F(TFocusKeysTest, F6GoesRoundTheTextTheFindBarAndTheCipherPicker) {
    TfrmMain& F = MakeActiveForm();
    // With the find bar closed there are two stops. Starting in the text, the third press returns
    // to the picker, which shows that the round closes.
    const QStringList Closed{"cbCipher", "txtNote", "cbCipher"};
    for (const QString& Expected : Closed) {
        Press(Qt::Key_F6);
        EXPECT_EQ(FocusName(), Expected);
    }
    Trigger(F, "mnuFind");
    // The earlier presses and the Find command moved the focus; both rounds below count from the
    // text.
    Probe::Editor(F).setFocus();
    for (const char* Expected : {"edtFind", "cbCipher", "txtNote"}) {
        Press(Qt::Key_F6);
        EXPECT_EQ(FocusName(), Expected);
    }
    // The round above ended in the text, so this one starts there and must visit the same stops in
    // reverse.
    for (const char* Expected : {"cbCipher", "edtFind", "txtNote"}) {
        Press(Qt::SHIFT | Qt::Key_F6);
        EXPECT_EQ(FocusName(), Expected);
    }
    // From a toolbar button, F6 comes back to the text.
    F.findChild<QWidget*>("btnEncrypt")->setFocus();
    Press(Qt::Key_F6);
    EXPECT_EQ(FocusName(), "txtNote");
}

// Alt+O, Esc leaves the menu bar in keyboard mode; a command run from there, and its dialogs,
// must hand the keys back to the text, or the next letter opens a menu.
TEST_F(TFocusKeysTest, AfterACommandTheKeysGoToTheTextAgain) {
    struct TRow {
        // The pointer to void hides the type of the helper but still destroys it properly; rows
        // that need no helper return null.
        const char* Name;
        // Answers the command's questions; what it returns lives until the command is done.
        std::function<std::shared_ptr<void>(TUiScript&)> Answers;
        QKeyCombination Keys;
    };
    const TRow Rows[] = {
        {"Encrypt",
         [](TUiScript& S) {
             S.Scramble();
             return nullptr;
         },
         Qt::CTRL | Qt::Key_E},
        {"Text Properties, closed with Escape",
         [](TUiScript&) {
             return std::make_shared<TModalDriver<TfrmProperties>>(
                 [](TfrmProperties& Form) { QTest::keyClick(&Form, Qt::Key_Escape); });
         },
         Qt::CTRL | Qt::Key_T},
        {"Undo with nothing to undo", [](TUiScript&) { return nullptr; }, Qt::CTRL | Qt::Key_Z},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Drops answers and requests left by the row before.
        Script.Clear();
        TfrmMain& F = MakeActiveForm();
        Press(Qt::Key_A);
        Press(Qt::ALT | Qt::Key_O);
        // Escape goes to the popup if one opened; either way the check below requires that no menu
        // is left open.
        if (QWidget* Menu = QApplication::activePopupWidget())
            QTest::keyClick(Menu, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        // Confirms the starting point: with the focus still in the text, the checks after the
        // command would prove nothing.
        ASSERT_NE(FocusName(), "txtNote") << "the menu bar has the keys now";
        {
            // Must exist before the key is pressed, since a modal dialog holds up Press until
            // something closes it. The block ends its life before the focus is checked.
            const std::shared_ptr<void> Answering = Row.Answers(Script);
            Press(Row.Keys);
        }
        // As the desktop does when a dialog closes (offscreen, nothing else would).
        QApplication::setActiveWindow(&F);
        QApplication::processEvents();
        EXPECT_EQ(FocusName(), "txtNote");
        // Taken after the command, which may itself have changed the text; the typed letter must
        // then add exactly one character.
        const QString Before = Probe::Editor(F).toPlainText();
        Press(Qt::Key_H);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
        EXPECT_EQ(Probe::Editor(F).toPlainText().size(), Before.size() + 1) << "h was typed";
        FForm.reset();
    }
}

} // namespace
} // namespace haw::test
