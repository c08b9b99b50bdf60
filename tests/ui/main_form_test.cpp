// The editor window as it starts: preferences, controls, menus, the cipher picker, closing.
#include "common/atomic_file.h"
#include "crypto/crypto.h"
#include "main_form_probe.h"
#include "settings/settings.h"
#include "support/seams.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace haw::test {
namespace {

// Scope guard that makes file operations fail for as long as it lives. Its destructor installs an
// empty handler and does not restore an earlier one, so two of these must not overlap: the end of
// the inner one would also end the outer one's fault.
class TFileFault {
public:
    explicit TFileFault(int Errno) {
        // Errno is captured by value because the handler runs long after the constructor's
        // parameter is gone. The step is ignored, so whichever file step asks first gets the
        // error.
        SetFileFaultForTesting([Errno](TFileStep) { return Errno; });
    }
    ~TFileFault() { SetFileFaultForTesting({}); }
    // A copy would clear the handler when it was destroyed, ending the fault while the original
    // was still in scope.
    TFileFault(const TFileFault&) = delete;
    TFileFault& operator=(const TFileFault&) = delete;
};

// Reads the visible captions by index, so comparing the result with a list checks the order as
// well as the contents. The ids behind the captions are checked separately through
// Probe::CipherIds.
QStringList PickerItems(TfrmMain& F) {
    QStringList Items;
    QComboBox& Picker = Probe::Picker(F);
    for (int I = 0; I < Picker.count(); ++I)
        Items << Picker.itemText(I);
    return Items;
}

// ---------------------------------------------------------------------------------------------
// Start-up

TEST_F(TMainFormTest, StartsWithDefaultsWhenThereIsNoSettingsFile) {
    TfrmMain& F = MakeForm();

    EXPECT_EQ(Probe::Data(F), THawSettings::Defaults());
    EXPECT_FALSE(IniExists()) << "start-up must not create the settings file";
    EXPECT_EQ(F.windowTitle(), "Hush-And-Write");
    EXPECT_EQ(F.size(), QSize(736, 519));
    EXPECT_EQ(F.minimumSize(), QSize(736, 380));
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 0 bytes");
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Normal Text");
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
    EXPECT_TRUE(Probe::Document(F).BaseText().isEmpty());
    EXPECT_FALSE(Probe::Document(F).Busy());

    QTimer& Timer = Probe::UndoTimer(F);
    // In milliseconds. The timer is single-shot, so each start gives one timeout, and it must be
    // idle here because nothing has been typed yet.
    EXPECT_EQ(Timer.interval(), 800);
    EXPECT_TRUE(Timer.isSingleShot());
    EXPECT_FALSE(Timer.isActive());

    THawNoteEdit& Editor = Probe::Editor(F);
    // focusWidget() names the child that will get the focus once the window is active, so this
    // holds although the form has not been shown.
    EXPECT_EQ(F.focusWidget(), &Editor);
    EXPECT_EQ(Editor.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // With wrapping at the widget's width no line runs past the edge, so the horizontal bar is
    // off; the NoWrap case in the next test expects it on.
    EXPECT_EQ(Editor.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Editor.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(F.findChild<QAction*>("mnuWordWrap")->isChecked());
    EXPECT_EQ(Editor.font().pointSize(), 10);
    EXPECT_FALSE(Editor.font().bold());
    EXPECT_FALSE(Editor.font().italic());
    // System colours follow the desktop's palette.
    EXPECT_EQ(Editor.palette().color(QPalette::Text),
              QApplication::palette().color(QPalette::Text));
    EXPECT_EQ(Editor.palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
    // No message or dialog may have been requested during start-up.
    EXPECT_TRUE(Script.Requests().empty());
}

TEST_F(TMainFormTest, StartsWithTheStoredPreferences) {
    // Colours are stored as one number with red in the lowest byte, either decimal or as hex after
    // "$". So 255 is red 255 with green and blue 0, and $00FFFF is blue 00, green FF, red FF,
    // which is the yellow QColor(255, 255, 0) expected below.
    WriteIni("[Editor]\r\nFontName=DejaVu Sans Mono\r\nFontSize=14\r\nFontColor=255\r\n"
             "FontBold=1\r\nFontItalic=1\r\nWordWrap=0\r\nBackColor=$00FFFF\r\n"
             "[Window]\r\nWidth=900\r\nHeight=600\r\n[Crypto]\r\nCipher=aes-256-cbc-hmac\r\n");
    TfrmMain& F = MakeForm();

    THawNoteEdit& Editor = Probe::Editor(F);
    EXPECT_EQ(Editor.font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(Editor.font().pointSize(), 14);
    EXPECT_TRUE(Editor.font().bold());
    EXPECT_TRUE(Editor.font().italic());
    EXPECT_FALSE(Editor.font().underline());
    EXPECT_FALSE(Editor.font().strikeOut());
    EXPECT_EQ(Editor.palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(Editor.palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(Editor.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Editor.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Editor.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(F.findChild<QAction*>("mnuWordWrap")->isChecked());
    EXPECT_EQ(F.size(), QSize(900, 600));
    // The picker's rows count from 0 in catalogue order, so aes-256-cbc-hmac, the second cipher,
    // is row 1.
    EXPECT_EQ(Probe::Picker(F).currentIndex(), 1);
    EXPECT_EQ(Probe::SelectedCipher(F), "aes-256-cbc-hmac");
}

// ---------------------------------------------------------------------------------------------
// Controls

struct TButtonRow {
    // The Qt object name: findChild looks the button up by it, and it also picks out the one
    // button with the smaller font.
    const char* Name;
    // x, y, width and height relative to panToolbar, the buttons' parent.
    QRect Geometry;
    bool Flat;
    const char* Caption;
    const char* Hint;
};

TEST_F(TMainFormTest, ToolbarButtonsHaveTheirPlacesCaptionsAndHints) {
    const TButtonRow Rows[] = {
        {"btnNew", {8, 8, 28, 28}, true, "", "New (Ctrl+N)"},
        {"btnOpen", {40, 8, 28, 28}, true, "", "Open file (Ctrl+O)"},
        {"btnSave", {72, 8, 28, 28}, true, "", "Save file as (Ctrl+S)"},
        {"btnCut", {116, 8, 28, 28}, true, "", "Cut (Ctrl+X)"},
        {"btnCopy", {148, 8, 28, 28}, true, "", "Copy (Ctrl+C)"},
        {"btnPaste", {180, 8, 28, 28}, true, "", "Paste (Ctrl+V)"},
        {"btnSelectAll", {212, 8, 28, 28}, true, "All", "Select all"},
        {"btnDelete", {244, 8, 28, 28}, true, "", "Delete selection (Ctrl+Del)"},
        {"btnUndo", {276, 8, 28, 28}, true, "", "Undo (Ctrl+Z)"},
        {"btnEncrypt", {320, 6, 84, 32}, false, "Encrypt", "Encrypt (Ctrl+E)"},
        {"btnDecrypt", {408, 6, 84, 32}, false, "Decrypt", "Decrypt (Ctrl+D)"},
    };
    TfrmMain& F = MakeForm();
    // The buttons as the eye meets them, left to right, are the rows in their order.
    QList<THawSpeedButton*> Seen = F.findChildren<THawSpeedButton*>();
    // findChildren follows the object tree, not the screen, so the buttons are sorted by x. Their
    // x values can be compared because all of them have the same parent, which the loop checks.
    std::sort(Seen.begin(), Seen.end(),
              [](const QWidget* A, const QWidget* B) { return A->x() < B->x(); });
    // This must stop the test on a mismatch, since the loop indexes Seen by row number. It also
    // catches a button that was added to the toolbar but not to the table.
    ASSERT_EQ(Seen.size(), static_cast<qsizetype>(std::size(Rows)));
    for (std::size_t I = 0; I < std::size(Rows); ++I) {
        const TButtonRow& Row = Rows[I];
        SCOPED_TRACE(Row.Name);
        auto* Button = F.findChild<THawSpeedButton*>(Row.Name);
        ASSERT_NE(Button, nullptr);
        EXPECT_EQ(Seen[static_cast<qsizetype>(I)], Button) << "the toolbar's order";
        EXPECT_EQ(Button->geometry(), Row.Geometry);
        EXPECT_EQ(Button->parentWidget()->objectName(), "panToolbar");
        EXPECT_EQ(Button->Flat(), Row.Flat);
        EXPECT_EQ(Button->text(), Row.Caption);
        EXPECT_EQ(Button->toolTip(), Row.Hint);
        EXPECT_FALSE(Button->isCheckable());
        // A click must leave the focus where it was, so that Cut, Copy or Delete still act on the
        // editor's selection.
        EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus);
        // The name is turned into a std::string because == on two const char* would compare
        // addresses, not text.
        EXPECT_EQ(Button->font().pointSize(), std::string(Row.Name) == "btnSelectAll" ? 8 : 9);
    }
    // Each line stands midway in a 16-pixel gap between groups. btnSave ends at 72 + 28 = 100 and
    // btnCut starts at 116, so sep1 is at 108; btnDecrypt ends at 408 + 84 = 492 and the picker
    // starts at 508, so sep3 is at 500.
    for (const auto& [Name, Left] : {std::pair{"sep1", 108}, {"sep2", 312}, {"sep3", 500}}) {
        auto* Line = F.findChild<QFrame*>(Name);
        ASSERT_NE(Line, nullptr) << Name;
        EXPECT_EQ(Line->geometry(), QRect(Left, 10, 1, 24)) << Name;
        EXPECT_EQ(Line->backgroundRole(), QPalette::Dark) << Name;
    }
    QComboBox& Picker = Probe::Picker(F);
    EXPECT_EQ(Picker.objectName(), "cbCipher");
    EXPECT_EQ(Picker.pos(), QPoint(508, 10));
    EXPECT_GE(Picker.width(), 200);
    // The width depends on the font in use. At exactly 200 the hint may be smaller and is not
    // compared; above 200 the width must equal the hint, so a hint of 230 has to give 230.
    if (Picker.width() > 200) {
        EXPECT_EQ(Picker.width(), Picker.sizeHint().width()) << "grown just enough for the names";
    }
    EXPECT_FALSE(Picker.isEditable());
    EXPECT_EQ(F.findChild<QWidget*>("panToolbar")->height(), 44);
}

TEST_F(TMainFormTest, EditorAndStatusBarAreLaidOutAsDesigned) {
    TfrmMain& F = MakeForm();
    F.show();
    F.resize(1000, 700);
    // Qt lays out a window once it is shown and its events are handled, so the geometry is read
    // only after this call.
    QApplication::processEvents();

    THawNoteEdit& Editor = Probe::Editor(F);
    const QWidget* Area = Editor.parentWidget();
    EXPECT_EQ(Editor.geometry(), Area->rect().adjusted(6, 6, -6, -6));
    EXPECT_EQ(Editor.frameShape(), QFrame::NoFrame);
    // Qt's built-in undo stays off, because the form has an undo command, a history and a timer of
    // its own.
    EXPECT_FALSE(Editor.isUndoRedoEnabled());
    EXPECT_FALSE(Editor.tabChangesFocus());

    auto* Bar = F.findChild<QStatusBar*>("StatusBar");
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(Bar->height(), 26);
    EXPECT_TRUE(Bar->isSizeGripEnabled());
    QLabel* Bytes = Probe::BytesPanel(F);
    QLabel* Kind = Probe::TypePanel(F);
    auto* Rest = F.findChild<QLabel*>("panStatusRest");
    ASSERT_NE(Rest, nullptr);
    EXPECT_EQ(Bytes->width(), 260);
    EXPECT_EQ(Kind->width(), 180);
    EXPECT_LT(Bytes->x(), Kind->x());
    EXPECT_LT(Kind->x(), Rest->x());
    const int RestWidth = Rest->width();
    F.resize(800, 500);
    QApplication::processEvents();
    EXPECT_EQ(Bytes->width(), 260);
    EXPECT_EQ(Kind->width(), 180);
    // The window shrinks from 1000 to 800 and the first two panels keep 260 and 180, so the whole
    // 200 comes out of the third.
    EXPECT_EQ(Rest->width(), RestWidth - 200) << "the third panel takes what the window loses";
    EXPECT_TRUE(Rest->text().isEmpty());
}

// A menu as its user reads it: each item's caption (the underlined letter after "&"), its
// shortcut as the menu shows it, a tick box where it has one, a line for a separator.
QString AsShown(const QMenu& Menu) {
    QString Shown = Menu.title() + u'\n';
    for (const QAction* Item : Menu.actions()) {
        // A separator is an action too, so it is handled before its caption, tick or shortcut is
        // read.
        if (Item->isSeparator()) {
            Shown += QStringLiteral("  ----\n");
            continue;
        }
        QString Line = QStringLiteral("  ") +
                       (Item->isCheckable() ? (Item->isChecked() ? "[x] " : "[ ] ") : "") +
                       Item->text();
        // The two spaces are added only along with a shortcut, so an item without one, such as "
        // [x] Word Wrap", has no trailing blanks to upset the comparison.
        if (!Item->shortcut().isEmpty())
            Line += QStringLiteral("  ") + Item->shortcut().toString(QKeySequence::NativeText);
        Shown += Line + u'\n';
    }
    return Shown;
}

TEST_F(TMainFormTest, MenusShowTheirItemsInOrder) {
    // One string per menu: neighbouring literals join up, and only the comma after a menu's last
    // line ends it. A forgotten comma would merge two menus, which the size check below would
    // catch.
    const char* Expected[] = {
        "&Action\n"
        "  &New  Ctrl+N\n"
        "  &Open File...  Ctrl+O\n"
        "  &Save File As...  Ctrl+S\n"
        "  ----\n"
        "  &Encrypt  Ctrl+E\n"
        "  &Decrypt  Ctrl+D\n"
        "  ----\n"
        "  Text &Properties...  Ctrl+T\n"
        "  ----\n"
        "  E&xit\n",
        // Find and Replace follow the original items, in a group of their own.
        "&Edit\n"
        "  &Undo  Ctrl+Z\n"
        "  ----\n"
        "  Cu&t  Ctrl+X\n"
        "  &Copy  Ctrl+C\n"
        "  &Paste  Ctrl+V\n"
        "  &Delete  Ctrl+Del\n"
        "  Se&lect All\n"
        "  ----\n"
        "  &Find...  Ctrl+F\n"
        "  Find &Next  F3\n"
        "  Find Pre&vious  Shift+F3\n"
        "  &Replace...  Ctrl+H\n",
        "&Options\n"
        "  &Font...\n"
        "  &Text Color...\n"
        "  &Background Color...\n"
        "  ----\n"
        "  [x] Word Wrap\n"
        "  ----\n"
        "  [ ] &Clear Copied Text After 30 Seconds\n"
        "  [x] &Seal When the Screen Locks\n",
        "&Help\n"
        "  &Contents  F1\n"
        "  ----\n"
        "  &About...\n",
    };
    TfrmMain& F = MakeForm();
    const QList<QAction*> BarItems = F.menuBar()->actions();
    ASSERT_EQ(BarItems.size(), static_cast<qsizetype>(std::size(Expected)));
    for (qsizetype M = 0; M < BarItems.size(); ++M) {
        const QMenu* Menu = BarItems[M]->menu();
        ASSERT_NE(Menu, nullptr);
        EXPECT_EQ(AsShown(*Menu).toStdString(), Expected[M]);
    }
}

TEST_F(TMainFormTest, NoTwoItemsShareAShortcut) {
    TfrmMain& F = MakeForm();
    QList<QKeySequence> Seen;
    for (const QAction* Item : F.actions()) {
        if (Item->shortcut().isEmpty())
            continue;
        // Qt treats a key sequence shared by two enabled actions as ambiguous and triggers
        // neither, so a duplicate would disable both commands.
        EXPECT_FALSE(Seen.contains(Item->shortcut()))
            << Item->objectName().toStdString() << " " << Item->shortcut().toString().toStdString();
        Seen.push_back(Item->shortcut());
    }
    // Six come from Action (N, O, S, E, D, T), five from Edit (Z, X, C, V, Del) and F1 from Help,
    // making twelve; Ctrl+F, F3, Shift+F3 and Ctrl+H make sixteen. The count also keeps the test
    // from passing on an empty list of actions.
    EXPECT_EQ(Seen.size(), 16) << "the twelve menu shortcuts and the four of Find";
}

TEST_F(TMainFormTest, UndoButtonAndMenuItemRunTheUndoCommand) {
    TfrmMain& F = MakeForm();
    F.findChild<THawSpeedButton*>("btnUndo")->click();
    F.findChild<QAction*>("mnuUndo")->trigger();
    // A new form has nothing to undo, so each route ends in this warning; two copies show that the
    // button and the menu item each ran the command once.
    EXPECT_EQ(Script.Warnings(), QStringList({"No action can be undone at this time.",
                                              "No action can be undone at this time."}));
}

TEST_F(TMainFormTest, ShowErrorIsAWarningWithTheApplicationTitle) {
    TfrmMain& F = MakeForm();
    Probe::ShowError(F, "Something went wrong.");
    ASSERT_EQ(Script.Requests().size(), 1u);
    const TUiRequest& R = Script.Requests().front();
    EXPECT_EQ(R.Kind, TUiAsk::uaWarning);
    EXPECT_EQ(R.Caption, "Hush-And-Write");
    EXPECT_EQ(R.Text, "Something went wrong.");
}

// ---------------------------------------------------------------------------------------------
// Cipher picker

TEST_F(TMainFormTest, PickerListsEveryAvailableCipherInCatalogueOrder) {
    TfrmMain& F = MakeForm();
    EXPECT_EQ(PickerItems(F), QStringList({"AES-256-GCM (recommended)", "AES-256-CBC + HMAC-SHA256",
                                           "ChaCha20-Poly1305"}));
    EXPECT_EQ(Probe::CipherIds(F),
              std::vector<std::string>({"aes-256-gcm", "aes-256-cbc-hmac", "chacha20-poly1305"}));
    EXPECT_EQ(Probe::Picker(F).toolTip(),
              "Cipher used when encrypting.  Decrypting reads the cipher from the note, so any of "
              "these opens any note.");
}

TEST_F(TMainFormTest, PickerLeavesOutACipherTheMachineLacks) {
    // Created before the form and alive until the test ends, so the provider is missing for the
    // form's whole construction.
    const TMissingProviders NoChaCha({"CHACHA20_POLY1305"});
    WriteIni("[Crypto]\r\nCipher=chacha20-poly1305\r\n");
    TfrmMain& F = MakeForm();
    EXPECT_EQ(PickerItems(F),
              QStringList({"AES-256-GCM (recommended)", "AES-256-CBC + HMAC-SHA256"}));
    EXPECT_EQ(Probe::CipherIds(F), std::vector<std::string>({"aes-256-gcm", "aes-256-cbc-hmac"}));
    EXPECT_EQ(Probe::Picker(F).currentIndex(), 0);
    // The stored cipher is not on offer, so the form takes the first row and changes its settings
    // in memory to match.
    EXPECT_EQ(Probe::Data(F).Cipher, "aes-256-gcm");
}

TEST_F(TMainFormTest, PickerStaysEmptyWhenNoCipherIsAvailable) {
    // Without "AES" both AES ciphers go, and without the other provider the third goes too,
    // leaving no row to select.
    const TMissingProviders Nothing({"AES", "CHACHA20_POLY1305"});
    WriteIni("[Crypto]\r\nCipher=Chacha20-Poly1305\r\n");
    TfrmMain& F = MakeForm();
    EXPECT_EQ(Probe::Picker(F).count(), 0);
    EXPECT_EQ(Probe::Picker(F).currentIndex(), -1);
    EXPECT_TRUE(Probe::CipherIds(F).empty());
    // With no current row the selection still yields the default id instead of an empty string.
    EXPECT_EQ(Probe::SelectedCipher(F), "aes-256-gcm");
    // The mixed case shows that the value was neither replaced nor rewritten in catalogue form,
    // unlike when at least one cipher is available.
    EXPECT_EQ(Probe::Data(F).Cipher, "Chacha20-Poly1305") << "the loaded value is kept";
}

// Stored is the text put in the settings file, Index the row it must select, and Written the id
// expected in the file after closing. Unknown and empty values fall back to row 0.
struct TPreferenceRow {
    const char* Stored;
    int Index;
    const char* Written;
};

TEST_F(TMainFormTest, StoredCipherIsMatchedWithoutRegardToCaseAndWrittenInCatalogueForm) {
    const TPreferenceRow Rows[] = {
        {"aes-256-gcm", 0, "aes-256-gcm"},
        {"AES-256-GCM", 0, "aes-256-gcm"},
        {"aes-256-CBC-hmac", 1, "aes-256-cbc-hmac"},
        {"CHACHA20-POLY1305", 2, "chacha20-poly1305"},
        {"rot13", 0, "aes-256-gcm"},
        {"", 0, "aes-256-gcm"},
    };
    for (const TPreferenceRow& Row : Rows) {
        SCOPED_TRACE(Row.Stored);
        WriteIni(std::string("[Crypto]\r\nCipher=") + Row.Stored + "\r\n");
        TfrmMain& F = MakeForm();
        EXPECT_EQ(Probe::Picker(F).currentIndex(), Row.Index);
        EXPECT_EQ(Probe::SelectedCipher(F), Row.Written);
        // Checked before closing, because the close below saves the settings and replaces the
        // stored spelling.
        EXPECT_EQ(StoredSettings().Cipher, Row.Stored) << "selecting by program writes nothing";
        F.close();
        EXPECT_EQ(StoredSettings().Cipher, Row.Written);
        // The old form goes before the next row writes its file, so each row is tested on a form
        // built from its own settings.
        FForm.reset();
    }
}

TEST_F(TMainFormTest, PickingACipherStoresItAtOnce) {
    TfrmMain& F = MakeForm();
    QComboBox& Picker = Probe::Picker(F);
    Picker.setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it by hand once the row is in place.
    emit Picker.activated(2);
    EXPECT_EQ(Probe::Data(F).Cipher, "chacha20-poly1305");
    ASSERT_TRUE(IniExists());
    EXPECT_EQ(StoredSettings().Cipher, "chacha20-poly1305");
    // The save writes the other preferences too: the file did not exist before, and now holds the
    // default width.
    EXPECT_EQ(StoredSettings().WindowWidth, 736);
}

// ---------------------------------------------------------------------------------------------
// Closing

TEST_F(TMainFormTest, ClosingStoresTheNormalSizeWithoutAskingAnything) {
    TfrmMain& F = MakeForm();
    F.show();
    Probe::Editor(F).setPlainText("unsaved text");
    F.resize(900, 650);
    EXPECT_TRUE(F.close());
    EXPECT_FALSE(F.isVisible());
    const THawSettingsData Stored = StoredSettings();
    EXPECT_EQ(Stored.WindowWidth, 900);
    EXPECT_EQ(Stored.WindowHeight, 650);
    EXPECT_TRUE(Script.Requests().empty());
}

TEST_F(TMainFormTest, ClosingWhileMaximisedKeepsTheLastNormalSize) {
    // 740 by 500 differs from the default 736 by 519, so a kept size cannot be mistaken for a
    // fallback to the defaults.
    WriteIni("[Window]\r\nWidth=740\r\nHeight=500\r\n");
    TfrmMain& F = MakeForm();
    F.show();
    F.setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    // If the window did not become maximised, the checks below would pass without testing
    // anything, so the test stops here.
    ASSERT_TRUE(F.isMaximized());
    EXPECT_TRUE(F.close());
    EXPECT_EQ(StoredSettings().WindowWidth, 740);
    EXPECT_EQ(StoredSettings().WindowHeight, 500);
}

TEST_F(TMainFormTest, ClosingWhileMinimisedKeepsTheLastNormalSize) {
    TfrmMain& F = MakeForm();
    F.show();
    F.resize(800, 560);
    // Stores 800 by 560 while the window is still normal; this is the size that must survive.
    Probe::SaveSettings(F);
    F.setWindowState(Qt::WindowMinimized);
    // Gives the minimised window a different size, so a close that stored the current size would
    // write 1000 by 700 and fail the checks.
    F.resize(1000, 700);
    EXPECT_TRUE(F.close());
    EXPECT_EQ(StoredSettings().WindowWidth, 800);
    EXPECT_EQ(StoredSettings().WindowHeight, 560);
}

TEST_F(TMainFormTest, ASettingsFileThatCannotBeWrittenIsIgnored) {
    TfrmMain& F = MakeForm();
    {
        // The inner block limits the fault to the two saves, the direct one and the one made by
        // closing. Neither may throw, ask anything or keep the window open.
        const TFileFault DiskFull(ENOSPC);
        EXPECT_NO_THROW(Probe::SaveSettings(F));
        EXPECT_TRUE(F.close());
    }
    EXPECT_FALSE(IniExists());
    EXPECT_TRUE(Script.Requests().empty());
}

TEST_F(TMainFormTest, ExitClosesTheWindowAndStoresThePreferences) {
    TfrmMain& F = MakeForm();
    F.show();
    F.findChild<QAction*>("mnuExit")->trigger();
    EXPECT_FALSE(F.isVisible());
    // Start-up creates no settings file, so its presence here shows that Exit went through the
    // same saving as an ordinary close.
    EXPECT_TRUE(IniExists());
}

} // namespace
} // namespace haw::test
