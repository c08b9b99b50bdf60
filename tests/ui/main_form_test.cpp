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
#include <cerrno>
#include <vector>

namespace haw::test {
namespace {

class TFileFault {
public:
    explicit TFileFault(int Errno) {
        SetFileFaultForTesting([Errno](TFileStep) { return Errno; });
    }
    ~TFileFault() { SetFileFaultForTesting({}); }
    TFileFault(const TFileFault&) = delete;
    TFileFault& operator=(const TFileFault&) = delete;
};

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
    EXPECT_EQ(Timer.interval(), 800);
    EXPECT_TRUE(Timer.isSingleShot());
    EXPECT_FALSE(Timer.isActive());

    THawNoteEdit& Editor = Probe::Editor(F);
    EXPECT_EQ(F.focusWidget(), &Editor);
    EXPECT_EQ(Editor.lineWrapMode(), QPlainTextEdit::WidgetWidth);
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
    EXPECT_TRUE(Script.Requests().empty());
}

TEST_F(TMainFormTest, StartsWithTheStoredPreferences) {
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
    EXPECT_EQ(Probe::Picker(F).currentIndex(), 1);
    EXPECT_EQ(Probe::SelectedCipher(F), "aes-256-cbc-hmac");
}

// ---------------------------------------------------------------------------------------------
// Controls

struct TButtonRow {
    const char* Name;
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
    const auto& Buttons = Probe::IconButtons(F);
    for (std::size_t I = 0; I < std::size(Rows); ++I) {
        const TButtonRow& Row = Rows[I];
        SCOPED_TRACE(Row.Name);
        auto* Button = F.findChild<THawSpeedButton*>(Row.Name);
        ASSERT_NE(Button, nullptr);
        EXPECT_EQ(Buttons[I], Button) << "FIconButtons keeps the toolbar's order";
        EXPECT_EQ(Button->geometry(), Row.Geometry);
        EXPECT_EQ(Button->parentWidget()->objectName(), "panToolbar");
        EXPECT_EQ(Button->Flat(), Row.Flat);
        EXPECT_EQ(Button->text(), Row.Caption);
        EXPECT_EQ(Button->toolTip(), Row.Hint);
        EXPECT_FALSE(Button->isCheckable());
        EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(Button->font().pointSize(), std::string(Row.Name) == "btnSelectAll" ? 8 : 9);
    }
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
    QApplication::processEvents();

    THawNoteEdit& Editor = Probe::Editor(F);
    const QWidget* Area = Editor.parentWidget();
    EXPECT_EQ(Editor.geometry(), Area->rect().adjusted(6, 6, -6, -6));
    EXPECT_EQ(Editor.frameShape(), QFrame::NoFrame);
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
    EXPECT_EQ(Rest->width(), RestWidth - 200) << "the third panel takes what the window loses";
    EXPECT_TRUE(Rest->text().isEmpty());
}

struct TItemRow {
    const char* Name; // an item or a separator
    const char* Caption;
    QKeySequence Shortcut;
};

TEST_F(TMainFormTest, MenusHoldTheirItemsInOrder) {
    const std::vector<std::pair<const char*, std::vector<TItemRow>>> Menus = {
        {"mnuAction",
         {{"mnuNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
          {"mnuOpen", "&Open File...", QKeySequence(Qt::CTRL | Qt::Key_O)},
          {"mnuSaveAs", "&Save File As...", QKeySequence(Qt::CTRL | Qt::Key_S)},
          {"mnuSepA1", "", {}},
          {"mnuEncrypt", "&Encrypt", QKeySequence(Qt::CTRL | Qt::Key_E)},
          {"mnuDecrypt", "&Decrypt", QKeySequence(Qt::CTRL | Qt::Key_D)},
          {"mnuSepA2", "", {}},
          {"mnuProperties", "Text &Properties...", QKeySequence(Qt::CTRL | Qt::Key_T)},
          {"mnuSepA3", "", {}},
          {"mnuExit", "E&xit", {}}}},
        {"mnuEdit",
         {{"mnuUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
          {"mnuSepE1", "", {}},
          {"mnuCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
          {"mnuCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
          {"mnuPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
          {"mnuDelete", "&Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
          {"mnuSelectAll", "Se&lect All", {}},
          // Added after the items above, in a group of their own.
          {"mnuSepE2", "", {}},
          {"mnuFind", "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F)},
          {"mnuFindNext", "Find &Next", QKeySequence(Qt::Key_F3)},
          {"mnuFindPrevious", "Find Pre&vious", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
          {"mnuReplace", "&Replace...", QKeySequence(Qt::CTRL | Qt::Key_H)}}},
        {"mnuOptions",
         {{"mnuFont", "&Font...", {}},
          {"mnuTextColor", "&Text Color...", {}},
          {"mnuBackColor", "&Background Color...", {}},
          {"mnuSepO1", "", {}},
          {"mnuWordWrap", "Word Wrap", {}},
          {"mnuSepO2", "", {}},
          {"mnuClearClipboard", "&Clear Copied Text After 30 Seconds", {}},
          {"mnuSealOnLock", "&Seal When the Screen Locks", {}}}},
        {"mnuHelp",
         {{"mnuContents", "&Contents", QKeySequence(Qt::Key_F1)},
          {"mnuSepH1", "", {}},
          {"mnuAbout", "&About...", {}}}},
    };
    const char* Titles[] = {"&Action", "&Edit", "&Options", "&Help"};
    TfrmMain& F = MakeForm();
    const QList<QAction*> BarItems = F.menuBar()->actions();
    ASSERT_EQ(BarItems.size(), 4);
    for (std::size_t M = 0; M < Menus.size(); ++M) {
        const auto& [MenuName, Items] = Menus[M];
        SCOPED_TRACE(MenuName);
        QMenu* Menu = BarItems[static_cast<int>(M)]->menu();
        ASSERT_NE(Menu, nullptr);
        EXPECT_EQ(Menu->objectName(), MenuName);
        EXPECT_EQ(Menu->title(), Titles[M]);
        const QList<QAction*> Actions = Menu->actions();
        ASSERT_EQ(Actions.size(), static_cast<qsizetype>(Items.size()));
        for (std::size_t I = 0; I < Items.size(); ++I) {
            const TItemRow& Row = Items[I];
            const QAction* Item = Actions[static_cast<int>(I)];
            EXPECT_EQ(Item->objectName(), Row.Name);
            EXPECT_EQ(Item->isSeparator(), *Row.Caption == '\0') << Row.Name;
            if (!Item->isSeparator()) {
                EXPECT_EQ(Item->text(), Row.Caption) << Row.Name;
            }
            EXPECT_EQ(Item->shortcut(), Row.Shortcut) << Row.Name;
        }
    }
    EXPECT_TRUE(F.findChild<QAction*>("mnuWordWrap")->isCheckable());
    EXPECT_TRUE(F.findChild<QAction*>("mnuClearClipboard")->isCheckable());
}

TEST_F(TMainFormTest, NoTwoItemsShareAShortcut) {
    TfrmMain& F = MakeForm();
    QList<QKeySequence> Seen;
    for (const QAction* Item : F.actions()) {
        if (Item->shortcut().isEmpty())
            continue;
        EXPECT_FALSE(Seen.contains(Item->shortcut()))
            << Item->objectName().toStdString() << " " << Item->shortcut().toString().toStdString();
        Seen.push_back(Item->shortcut());
    }
    EXPECT_EQ(Seen.size(), 16) << "the twelve menu shortcuts and the four of Find";
}

TEST_F(TMainFormTest, UndoButtonAndMenuItemRunTheUndoCommand) {
    TfrmMain& F = MakeForm();
    F.findChild<THawSpeedButton*>("btnUndo")->click();
    F.findChild<QAction*>("mnuUndo")->trigger();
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
    const TMissingProviders NoChaCha({"CHACHA20_POLY1305"});
    WriteIni("[Crypto]\r\nCipher=chacha20-poly1305\r\n");
    TfrmMain& F = MakeForm();
    EXPECT_EQ(PickerItems(F),
              QStringList({"AES-256-GCM (recommended)", "AES-256-CBC + HMAC-SHA256"}));
    EXPECT_EQ(Probe::CipherIds(F), std::vector<std::string>({"aes-256-gcm", "aes-256-cbc-hmac"}));
    EXPECT_EQ(Probe::Picker(F).currentIndex(), 0);
    EXPECT_EQ(Probe::Data(F).Cipher, "aes-256-gcm");
}

TEST_F(TMainFormTest, PickerStaysEmptyWhenNoCipherIsAvailable) {
    const TMissingProviders Nothing({"AES", "CHACHA20_POLY1305"});
    WriteIni("[Crypto]\r\nCipher=Chacha20-Poly1305\r\n");
    TfrmMain& F = MakeForm();
    EXPECT_EQ(Probe::Picker(F).count(), 0);
    EXPECT_EQ(Probe::Picker(F).currentIndex(), -1);
    EXPECT_TRUE(Probe::CipherIds(F).empty());
    EXPECT_EQ(Probe::SelectedCipher(F), "aes-256-gcm");
    EXPECT_EQ(Probe::Data(F).Cipher, "Chacha20-Poly1305") << "the loaded value is kept";
}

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
        EXPECT_EQ(StoredSettings().Cipher, Row.Stored) << "selecting by program writes nothing";
        F.close();
        EXPECT_EQ(StoredSettings().Cipher, Row.Written);
        FForm.reset();
    }
}

TEST_F(TMainFormTest, PickingACipherStoresItAtOnce) {
    TfrmMain& F = MakeForm();
    QComboBox& Picker = Probe::Picker(F);
    Picker.setCurrentIndex(2);
    emit Picker.activated(2);
    EXPECT_EQ(Probe::Data(F).Cipher, "chacha20-poly1305");
    ASSERT_TRUE(IniExists());
    EXPECT_EQ(StoredSettings().Cipher, "chacha20-poly1305");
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
    WriteIni("[Window]\r\nWidth=740\r\nHeight=500\r\n");
    TfrmMain& F = MakeForm();
    F.show();
    F.setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    ASSERT_TRUE(F.isMaximized());
    EXPECT_TRUE(F.close());
    EXPECT_EQ(StoredSettings().WindowWidth, 740);
    EXPECT_EQ(StoredSettings().WindowHeight, 500);
}

TEST_F(TMainFormTest, ClosingWhileMinimisedKeepsTheLastNormalSize) {
    TfrmMain& F = MakeForm();
    F.show();
    F.resize(800, 560);
    Probe::SaveSettings(F);
    F.setWindowState(Qt::WindowMinimized);
    F.resize(1000, 700);
    EXPECT_TRUE(F.close());
    EXPECT_EQ(StoredSettings().WindowWidth, 800);
    EXPECT_EQ(StoredSettings().WindowHeight, 560);
}

TEST_F(TMainFormTest, ASettingsFileThatCannotBeWrittenIsIgnored) {
    TfrmMain& F = MakeForm();
    {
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
    EXPECT_TRUE(IniExists());
}

} // namespace
} // namespace haw::test
